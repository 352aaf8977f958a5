// A whole drill in every language of po/ written from the right (Arabic, Hebrew) on a real X server
// with a window manager (run under tests/support/x_session.sh on the xcb platform), once by the
// laptop keys and once by the mouse. Every key and click goes through the X server (xdotool),
// and every click lands where the control is drawn, so the drill goes on only if the mirrored
// places are where the server and Qt route the pointer. With MARBELIN_SCREENSHOT_DIR set, the
// screen is kept (`import -window root`) after each step, for a person to look at.
#include "engine/drill.h"
#include "engine/messages.h"
#include "startup/app_setup.h"
#include "startup/language.h"
#include "window/main_window.h"
#include "window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace marbelin;
using marbelin::test::WindowFixture;

namespace {

bool xdotool(const QStringList& arguments) {
    return QProcess::execute("xdotool", arguments) == 0;
}

bool keys(const QString& key) {
    return xdotool({"key", "--clearmodifiers", key});
}

bool type(const QString& text) {
    return xdotool({"type", "--delay", "20", text});
}

// A left click at the middle of a control, as the pointer gives it.
bool click(const QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    return xdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

QString translated(const char* english) {
    return QString::fromUtf8(messages::tr(english));
}

QString score(int right, int answered) {
    return QString::fromStdString(messages::format(
        messages::tr("Score: %1/%2"), {std::to_string(right), std::to_string(answered)}));
}

// The screen as the user sees it, kept as <dir>/<language>-<way>-<step>.png.
void keepScreen(const QString& language, const QString& way, const QString& step) {
    const QString dir = qEnvironmentVariable("MARBELIN_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    QTest::qWait(200);
    QProcess::execute(
        "import", {"-window", "root", QString("%1/%2-%3-%4.png").arg(dir, language, way, step)});
}

constexpr const char* kQuiz =
    "European capitals\nParis:Capital of France?\nRome:Capital of Italy?\n";

} // namespace

class MirroredDrillX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(QApplication::platformName() == "xcb",
                 "run this test on the xcb platform under tests/support/x_session.sh");
        setupApplication(*qApp);
    }

    void cleanupTestCase() { useLanguage({}); }

    void drill_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("byMouse");
        const QStringList languages = QString(MARBELIN_LANGUAGES).split(',', Qt::SkipEmptyParts);
        QVERIFY(languages.contains("ar"));
        QVERIFY(languages.contains("he"));
        for (const QString& language : languages) {
            if (QLocale(language).textDirection() != Qt::RightToLeft)
                continue;
            QTest::newRow(qPrintable(language + " by keys")) << language << false;
            QTest::newRow(qPrintable(language + " by mouse")) << language << true;
        }
    }

    // Open, Start, a right answer, Next, a wrong one, List Wrong, Do Wrong, the right answer,
    // Next to the end of the quiz. A question asked again counts once, as the last answer has it.
    void drill() {
        QFETCH(QString, language);
        QFETCH(bool, byMouse);
        useLanguage(language.toStdString());
        QCOMPARE(QString::fromStdString(messages::currentLanguage()), language);
        WindowFixture w;
        const Components& c = w.c();
        c.scoreTimer->start(); // the score catches up as the user sees it, within a second
        w.dialog.name = w.writeQuiz(kQuiz);
        QVERIFY(w.window->isRightToLeft());
        QVERIFY(w.showActive());
        const QString way = byMouse ? "mouse" : "keys";

        // Where a right-to-left reader looks: the banner at the top right, the score left of
        // it; the drill's buttons read from the right.
        const auto left = [](const QWidget* control) { return control->mapToGlobal(QPoint()).x(); };
        QVERIFY(left(c.banner) > left(c.scoreFrame));
        QVERIFY(left(c.Next) > left(c.Override));
        QVERIFY(left(c.Override) > left(c.Answer));
        QCOMPARE(c.banner->geometry().right(), c.canvas->width() - 1);
        keepScreen(language, way, "1-open");

        const auto press = [&](QPushButton* button, const QString& key) {
            return byMouse ? click(button) : keys(key);
        };
        // The answer typed over whatever the answer box holds.
        const auto answer = [&](const QString& text) {
            if (byMouse && !(click(c.Ans) && keys("ctrl+a")))
                return false;
            return type(text) && press(c.Answer, "Return");
        };

        QVERIFY(press(c.openButton, "ctrl+o"));
        QTRY_VERIFY(c.Start->isVisible());
        QVERIFY(press(c.Start, "ctrl+o"));
        QTRY_VERIFY(c.Group->isVisible());
        QCOMPARE(c.Question->toPlainText(), QString("Capital of France?"));
        QCOMPARE(c.QNum->text(), QString::fromStdString(questionNumberText(1)));
        keepScreen(language, way, "2-start");

        QVERIFY(answer("Paris"));
        QTRY_COMPARE(c.AnsBox->text(), QString("Paris"));
        QTRY_VERIFY2(c.Question->toPlainText().startsWith(translated(kCorrectText)),
                     qPrintable(c.Question->toPlainText()));
        QTRY_COMPARE(c.Score->text(), score(1, 1));
        keepScreen(language, way, "3-right");

        QVERIFY(press(c.Next, "ctrl+n"));
        QTRY_COMPARE(c.QNum->text(), QString::fromStdString(questionNumberText(2)));
        QVERIFY(answer("Milan"));
        QTRY_VERIFY2(c.Question->toPlainText().startsWith(translated(kIncorrectText)),
                     qPrintable(c.Question->toPlainText()));
        QTRY_COMPARE(c.Score->text(), score(1, 2));
        keepScreen(language, way, "4-wrong");

        QVERIFY(press(c.Wrong, "ctrl+l"));
        QTRY_COMPARE(c.ListWrong->model()->rowCount(), 1);
        QCOMPARE(c.ListWrong->model()->index(0, 0).data().toString(),
                 QString::fromStdString(messages::format(messages::tr("#%1 %2"), {"2", "Rome"})));
        keepScreen(language, way, "5-list");

        QVERIFY(press(c.DoWrong, "ctrl+shift+l"));
        QTRY_COMPARE(c.ListWrong->model()->rowCount(), 0);
        QCOMPARE(c.Question->toPlainText(), QString("Capital of Italy?"));
        QVERIFY(answer("Rome"));
        QTRY_VERIFY2(c.Question->toPlainText().startsWith(translated(kCorrectText)),
                     qPrintable(c.Question->toPlainText()));
        QTRY_COMPARE(c.Score->text(), score(2, 2));

        QVERIFY(press(c.Next, "ctrl+n"));
        QTRY_VERIFY2(c.Question->toPlainText().endsWith(translated(kFinishedText)),
                     qPrintable(c.Question->toPlainText()));
        QVERIFY(w.reports.notices.empty());
        QVERIFY(w.reports.errors.empty());
        keepScreen(language, way, "6-end");
    }
};

QTEST_MAIN(MirroredDrillX11Test)
#include "test_mirrored_drill.moc"
