// Every caption and every text the window is designed to show fits its control, measured in the
// installed fonts the window's two faces map to (fontconfig serves the real fonts offscreen too)
// with the margins the widget style keeps around them.
#include "button_chrome.h"
#include "controls/widgets.h"
#include "window_fixture.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace marbelin;

namespace {

QString describe(const QWidget* control, const QString& text, int needed, int room) {
    return QString("%1 \"%2\" needs %3 pixels, has %4")
        .arg(control->objectName(), text)
        .arg(needed)
        .arg(room);
}

// Where an edit box draws its caret.
int caretX(const QLineEdit* edit) {
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    // The measurements below mean something only in the fonts a user gets.
    void measuredInTheInstalledFonts() {
        MainWindow window;
        QCOMPARE(QFontInfo(window.components().Next->font()).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(window.components().Score->font()).family(), QString("DejaVu Sans"));
    }

    void captions_data() {
        QTest::addColumn<QString>("name");
        MainWindow window;
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            QTest::newRow(qPrintable(button->objectName())) << button->objectName();
        for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
            if (!frame->title().isEmpty())
                QTest::newRow(qPrintable(frame->objectName())) << frame->objectName();
    }

    // A button's caption with the style's button margin and the frame on either side; a
    // frame's caption set into its top edge as far from the right end as from the left.
    void captions() {
        QFETCH(QString, name);
        MainWindow window;
        const auto* control = window.findChild<QWidget*>(name);
        QVERIFY(control);
        const QFontMetrics metrics(control->font());
        if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            const test::ButtonChrome chrome = test::buttonChrome(button);
            const int width = metrics.horizontalAdvance(button->text()) + chrome.width;
            QVERIFY2(width <= button->width(),
                     qPrintable(describe(button, button->text(), width, button->width())));
            QVERIFY(metrics.height() + 2 * chrome.frame <= button->height());
        } else {
            const auto* frame = dynamic_cast<const Frame*>(control);
            QVERIFY(frame);
            const QRect caption = frame->captionRect();
            QVERIFY(caption.width() >= metrics.horizontalAdvance(frame->title()));
            const int width = caption.right() + 1 + caption.left();
            QVERIFY2(width <= frame->width(),
                     qPrintable(describe(frame, frame->title(), width, frame->width())));
            QVERIFY(caption.height() <= frame->height());
        }
    }

    void designedTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("the highest score") << "Score"
                                           << "Score: 999/999";
        QTest::newRow("the highest question number") << "QNum"
                                                     << "Question 999";
        QTest::newRow("the Skip box's prompt") << "Skip"
                                               << "Question #";
        QTest::newRow("the answer box's prompt") << "Ans"
                                                 << "Ans";
    }

    // Shown whole without scrolling: with the caret at its end, the edit box still draws the
    // text from its first pixel, so the caret lies the text's full width from where it starts.
    void designedTexts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindow window;
        auto* edit = window.findChild<QLineEdit*>(name);
        QVERIFY(edit);
        edit->setText(text);
        edit->setCursorPosition(0);
        (void)edit->grab(); // the edit box works out its scrolling as it paints
        const int start = caretX(edit);
        edit->setCursorPosition(static_cast<int>(text.size()));
        (void)edit->grab();
        const int end = caretX(edit);
        const int width = QFontMetrics(edit->font()).horizontalAdvance(text);
        QVERIFY2(end - start >= width - 1,
                 qPrintable(describe(edit, text, width, end - start) + " (scrolled)"));
    }
};

QTEST_MAIN(FitTest)
#include "test_fit.moc"
