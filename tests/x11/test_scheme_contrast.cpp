// Every text of the window against what it is drawn on, measured from the pixels the X server
// holds, under the colour scheme that tests/x11/with_scheme.sh applies through qt6ct (named in
// MARBELIN_SCHEME): the default scheme and high-contrast ones, light and dark. The window is in
// the drill stage with a wrong answer checked and listed, so that every text has content.
#include "controls/widgets.h"
#include "qt6ct_scheme.h"
#include "startup/app_setup.h"
#include "window/contrast.h"
#include "window_fixture.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace marbelin;
using marbelin::test::WindowFixture;

namespace {

struct Measure {
    QColor fill;      // the colour most of the area has
    QColor text;      // the pixel that stands out most from it: the core of a glyph
    double ratio = 1; // contrast between the two
    int inked = 0;    // pixels clearly apart from the fill
};

Measure measure(const QImage& image, const QRect& area) {
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[image.pixel(x, y) | 0xff000000];
    QRgb fill = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            fill = it.key();
        }
    Measure m;
    m.fill = QColor(fill);
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        const double ratio = contrastRatio(QColor(it.key()), m.fill);
        if (ratio > 1.5)
            m.inked += it.value();
        if (ratio > m.ratio) {
            m.ratio = ratio;
            m.text = QColor(it.key());
        }
    }
    return m;
}

} // namespace

class SchemeContrastTest : public QObject {
    Q_OBJECT

    QString scheme_ = qEnvironmentVariable("MARBELIN_SCHEME");

  private slots:
    void initTestCase() {
        QVERIFY2(!scheme_.isEmpty(), "run under tests/x11/with_scheme.sh");
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        setupApplication(*qApp);
        if (scheme_ != "default") {
            // The scheme must really have reached the program's palette, or nothing is tested.
            const QPalette expected = test::schemePalette(scheme_);
            for (QPalette::ColorRole role :
                 {QPalette::Window, QPalette::Highlight, QPalette::HighlightedText, QPalette::Text,
                  QPalette::Base, QPalette::ButtonText})
                QCOMPARE(QApplication::palette().color(QPalette::Active, role),
                         expected.color(QPalette::Active, role));
        }
    }

    void everyTextStandsOut() {
        WindowFixture f;
        const Components& c = f.c();
        f.start(test::kSixLines);
        c.Ans->setText("Lyon");
        f.window->run(Operation::Answer);    // wrong: the verdict, the stored answer "Paris"
        f.window->run(Operation::ListWrong); // the wrong answer listed
        f.window->refreshScore();            // the score line
        QVERIFY(f.showActive());
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus(); // no selection and no focus drawn over a text
        QTest::qWait(300);
        QApplication::processEvents();
        const QImage shot = f.window->screen()
                                ->grabWindow(f.window->winId())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), f.window->size());

        const auto inWindow = [&](QWidget* w, int inset) {
            return QRect(w->mapTo(f.window.get(), QPoint(0, 0)), w->size())
                .adjusted(inset, inset, -inset, -inset);
        };
        struct Text {
            const char* what;
            QRect area;
            bool onSelection; // drawn on the scheme's selection colour, in white by design
        };
        QRect score = inWindow(c.Score, 2);
        score.setRight(inWindow(c.QNum, 0).left() - 1); // QNum lies over the score's end
        QRect caption = static_cast<Frame*>(c.answerFrame)->captionRect();
        caption.translate(c.answerFrame->mapTo(f.window.get(), QPoint(0, 0)));
        caption.setTop(inWindow(c.Group, 0).bottom() + 1); // the bar covers its top rows
        std::vector<Text> texts = {
            {"Score", score, false},
            {"QNum", inWindow(c.QNum, 2), false},
            {"Question", inWindow(c.Question, 3), false},
            {"AnsBox", inWindow(c.AnsBox, 2), false},
            {"ListWrong", inWindow(c.ListWrong->viewport(), 1), false},
            {"Answer caption", caption, true},
            {"Ans", inWindow(c.Ans, 3), false},
            {"Skip", inWindow(c.Skip, 3), false},
        };
        for (QPushButton* b : {c.Next, c.Override, c.Answer, c.Wrong, c.DoWrong, c.Continue,
                               c.skipToButton, c.nextRandomButton})
            texts.push_back({"button", inWindow(b, 4), false});

        const QPalette palette = QApplication::palette();
        const QColor selection = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor selected = palette.color(QPalette::Active, QPalette::HighlightedText);
        QStringList faults;
        for (const Text& t : texts) {
            const Measure m = measure(shot, t.area);
            // White on the selection colour stays where the scheme itself pairs the two, as
            // the default scheme does: no less legible than any selected item of the desktop.
            const double needed = t.onSelection && selected == Qt::white
                                      ? std::min(kTextContrast, contrastRatio(selected, selection))
                                      : kTextContrast;
            qInfo("%-15s %s on %s: %.2f:1", t.what, qPrintable(m.text.name()),
                  qPrintable(m.fill.name()), m.ratio);
            if (m.inked < 20)
                faults << QStringLiteral("%1 shows no text").arg(t.what);
            else if (m.ratio < needed - 0.01)
                faults << QStringLiteral("%1: %2 on %3 is %4:1")
                              .arg(t.what, m.text.name(), m.fill.name())
                              .arg(m.ratio, 0, 'f', 2);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(scheme_ + ": " + faults.join("; ")));
    }
};

QTEST_MAIN(SchemeContrastTest)
#include "test_scheme_contrast.moc"
