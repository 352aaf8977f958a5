// The keypad shortcuts: which keys become which codes, which controls pass their key-downs to
// the shortcuts, and that the key still reaches the control afterwards.
#include "keypad.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace marbelin;
using namespace marbelin::test;

Q_DECLARE_METATYPE(Qt::Key)

class KeypadTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void codes_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
        const Qt::KeyboardModifiers none;
        QTest::newRow("keypad 1, Num Lock on") << Qt::Key_1 << kp << 97;
        QTest::newRow("keypad 2, Num Lock on") << Qt::Key_2 << kp << 98;
        QTest::newRow("keypad 3, Num Lock on") << Qt::Key_3 << kp << 99;
        QTest::newRow("keypad 0") << Qt::Key_0 << kp << 96;
        QTest::newRow("keypad 4") << Qt::Key_4 << kp << 100;
        QTest::newRow("keypad 9") << Qt::Key_9 << kp << 105;
        QTest::newRow("keypad 1, Num Lock off") << Qt::Key_End << kp << 35;
        QTest::newRow("keypad 2, Num Lock off") << Qt::Key_Down << kp << 40;
        QTest::newRow("keypad 3, Num Lock off") << Qt::Key_PageDown << kp << 34;
        QTest::newRow("main 1") << Qt::Key_1 << none << 49;
        QTest::newRow("main 2") << Qt::Key_2 << none << 50;
        QTest::newRow("main 3") << Qt::Key_3 << none << 51;
        QTest::newRow("Ctrl+keypad 1") << Qt::Key_1 << (kp | Qt::ControlModifier) << 97;
        QTest::newRow("Alt+keypad 2") << Qt::Key_2 << (kp | Qt::AltModifier) << 98;
        QTest::newRow("Ctrl+Alt+keypad 3")
            << Qt::Key_3 << (kp | Qt::ControlModifier | Qt::AltModifier) << 99;
        QTest::newRow("Shift+main 1")
            << Qt::Key_Exclam << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        // Letters have the codes of capitals: 'a', 'b', 'c' are no shortcut.
        QTest::newRow("A") << Qt::Key_A << none << 65;
        QTest::newRow("C") << Qt::Key_C << none << 67;
        QTest::newRow("F12") << Qt::Key_F12 << none << 123;
        QTest::newRow("Return") << Qt::Key_Return << none << 13;
    }

    void codes() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        QCOMPARE(static_cast<int>(virtualKeyOf(key, modifiers)), code);
    }

    // Keypad 2 with nothing to override shows one notice: a count of how often it ran.
    void whereTheShortcutsRun_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("runs");
        for (const char* name :
             {"ListWrong", "Score", "Question", "Ans", "AnsBox", "QNum", "Button2", "Next",
              "Override", "Answer", "Wrong", "DoWrong", "Continue", "Button1", "Skip", "Test"})
            QTest::newRow(name) << QString(name) << true;
        // (A frame with controls in it hands the focus on to them, so Group never keeps it.)
        for (const char* name : {"GroupBox1", "GroupBox2", "GroupBox3"})
            QTest::newRow(name) << QString(name) << false;
    }

    void whereTheShortcutsRun() {
        QFETCH(QString, control);
        QFETCH(bool, runs);
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        QWidget* target =
            control == "Test" ? f.window.get() : f.window->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(f.reports.notices.size(), runs ? 1u : 0u);
    }

    void startAndOpenQuizFile() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.c().Button3->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.c().Button3, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(f.reports.notices.size(), 1u);
        f.open(kSixLines);
        // Start carries no key handler: a key while it has the focus runs nothing.
        f.c().Start->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.c().Start, Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(f.reports.notices.size(), 1u);
    }

    void onlyTheShortcutKeysRun() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.window->setFocus();
        for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
            QTest::keyClick(f.window.get(), key); // main keyboard
        for (Qt::Key key :
             {Qt::Key_0, Qt::Key_4, Qt::Key_9, Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown})
            QTest::keyClick(f.window.get(), key, Qt::KeypadModifier);
        QVERIFY(f.reports.notices.empty());
        QCOMPARE(f.window->drill().QuizState().Attempted, 0);
        QCOMPARE(f.c().QNum->text(), QString("Question 1"));

        QTest::keyClick(f.window.get(), Qt::Key_2, Qt::KeypadModifier | Qt::ControlModifier);
        QTest::keyClick(f.window.get(), Qt::Key_2, Qt::KeypadModifier | Qt::AltModifier);
        QCOMPARE(f.reports.notices.size(), 2u);
        // Each auto-repeat of a held key is one more key-down.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_2, Qt::KeypadModifier, "2", true);
        QApplication::sendEvent(f.window.get(), &repeat);
        QCOMPARE(f.reports.notices.size(), 3u);
    }

    void theKeyStillReachesTheEditBox() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.c().Ans->setFocus(Qt::MouseFocusReason);
        f.c().Ans->setText("Paris");
        QTest::keyClick(f.c().Ans, Qt::Key_1, Qt::KeypadModifier);
        // Checked as it stood before the key: right; then the digit is typed.
        QCOMPARE(f.window->drill().QuizState().Correct, 1);
        QCOMPARE(f.c().Ans->text(), QString("Paris1"));

        // Typing 1 and 3 into Skip checks the answer, then moves on at random.
        f.window->drill().seedRandom(11);
        f.c().Skip->setFocus(Qt::MouseFocusReason);
        f.c().Skip->clear();
        f.c().Ans->setText("wrong");
        f.window->NextClick();
        QTest::keyClick(f.c().Skip, Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(f.window->drill().QuizState().AnswerState, static_cast<int>(asWrong));
        QTest::keyClick(f.c().Skip, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(f.c().Skip->text(), QString("13"));
        QCOMPARE(f.c().QNum->text(), QString("Question 3"));
    }
};

QTEST_MAIN(KeypadTest)
#include "test_keypad.moc"
