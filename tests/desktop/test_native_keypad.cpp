// The keypad shortcuts as a desktop delivers them: the real window on the platform the test is
// started on (xcb under tests/support/x_session.sh, or Wayland under Weston through
// tests/support/wayland_session.sh), with every key sent through the X server by xdotool. Under
// Weston the X server's key events reach the window as Wayland key events, which Qt 6.4 gives
// without its keypad flag. The same cases must come out the same on both platforms.
#include "controls/error_report.h"
#include "startup/app_setup.h"
#include "window/main_window.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// The X display the keys are sent through: the window's own under xcb, the compositor's under
// Wayland (where the program itself has no DISPLAY).
QString xDisplay() {
    const QByteArray compositor = qgetenv("MARBELIN_X_DISPLAY");
    return QString::fromLocal8Bit(compositor.isEmpty() ? qgetenv("DISPLAY") : compositor);
}

bool xdotool(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", xDisplay());
    process.setProcessEnvironment(environment);
    process.start("xdotool", arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The X key codes of the standard PC keyboard (evdev): what xdotool presses. The program itself
// knows none of them; it reads the key symbols the platform reports.
constexpr const char* kKeypad1 = "87";
constexpr const char* kKeypad2 = "88";
constexpr const char* kKeypad3 = "89";
constexpr const char* kMain1 = "10";
constexpr const char* kNumLock = "Num_Lock";

// Types a probe character until one reaches the box, which has the focus. Under Weston the
// keys go to its output window, which must hold the X keyboard focus and the pointer (without
// it Weston's X11 backend passes no key on); and a freshly shown client gets keys only some time
// after its window is up. Key events arrive in order, so once one probe is in, none is left.
bool keysArrive(QLineEdit* box) {
    if (QApplication::platformName() == "wayland" &&
        !xdotool({"search", "--sync", "--class", "weston", "windowactivate", "--sync", "mousemove",
                  "--window", "%1", "100", "100"}))
        return false;
    box->clear();
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (!xdotool({"type", "#"}))
            return false;
        if (QTest::qWaitFor([box] { return box->text().contains('#'); }, 200))
            return true;
    }
    return false;
}

} // namespace

class NativeKeypadTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        const QByteArray platform = qgetenv("MARBELIN_EXPECTED_PLATFORM");
        QCOMPARE(QApplication::platformName(), QString::fromLatin1(platform));
        if (platform == "wayland")
            QVERIFY2(qEnvironmentVariableIsEmpty("DISPLAY"), "a native Wayland client");
        setupApplication(*qApp);
        QVERIFY(xdotool({"key", kNumLock})); // off on a fresh X server
    }

    // Each row: the keys pressed (X key codes, or key names) with the focus in the answer box,
    // which holds the right answer to question 1; then what was typed there (null: not looked
    // at), and the count of
    // answers checked, of notices (keypad 2 with nothing to override) and the question shown.
    void keypadInTheAnswerBox_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("notices");
        QTest::addColumn<QString>("question");
        QTest::newRow("keypad 1 checks the answer, then types 1")
            << QStringList{kKeypad1} << "Paris1" << 1 << 0 << "Question 1";
        QTest::newRow("keypad 2 overrides: nothing to override")
            << QStringList{kKeypad2} << "Paris2" << 0 << 1 << "Question 1";
        QTest::newRow("keypad 3 moves on at random")
            << QStringList{kKeypad3} << "Paris3" << 0 << 0 << "Question 2";
        QTest::newRow("main-row 1 only types")
            << QStringList{kMain1} << "Paris1" << 0 << 0 << "Question 1";
        // Whether the digit typed with Ctrl held lands in the box is the line edit's business:
        // Qt 6.4 types it on xcb and not on Wayland. The shortcut runs on both.
        QTest::newRow("Ctrl+keypad 1 checks the answer")
            << QStringList{"ctrl+" + QString(kKeypad1)} << QString() << 1 << 0 << "Question 1";
        // With Num Lock off keypad 1 is End and keypad 2 Down: no shortcut, nothing typed.
        QTest::newRow("Num Lock off: keypad 1 and 2 run nothing")
            << QStringList{kNumLock, kKeypad1, kKeypad2, kNumLock} << "Paris" << 0 << 0
            << "Question 1";
    }

    void keypadInTheAnswerBox() {
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QFETCH(int, attempted);
        QFETCH(int, notices);
        QFETCH(QString, question);
        WindowFixture f;
        f.start(kSixLines);
        f.window->drill().seedRandom(5); // Next Rand from question 1 then draws question 2
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get())); // Wayland has no activation call
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        QVERIFY(keysArrive(f.c().Ans));
        f.c().Ans->setText("Paris");
        for (const QString& key : keys)
            QVERIFY(xdotool({"key", key}));
        // A sentinel key typed last: once it has arrived, so have all the keys before it.
        QVERIFY(xdotool({"type", "#"}));
        QTRY_VERIFY_WITH_TIMEOUT(f.c().Ans->text().endsWith('#'), 10000);
        if (!typed.isNull())
            QCOMPARE(f.c().Ans->text().chopped(1), typed);
        QCOMPARE(f.window->drill().quizState().attempted, attempted);
        QCOMPARE(static_cast<int>(f.reports.notices.size()), notices);
        QCOMPARE(f.c().QNum->text(), question);
    }
};

QTEST_MAIN(NativeKeypadTest)
#include "test_native_keypad.moc"
