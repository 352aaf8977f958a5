// The keypad shortcuts: which keys are which shortcut, which controls pass their key-downs to
// the shortcuts, and that the key still reaches the control afterwards.
#include "form.h"
#include "form_keys.h"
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

    // Every key as xcb reports it (Qt's keypad flag and the XKB key symbol), as Qt 6.4's
    // Wayland platform does (the symbol without the flag), and as the offscreen platform and
    // synthesized events do (the flag without a symbol). -1: no shortcut.
    void shortcuts_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<quint32>("symbol");
        QTest::addColumn<int>("shortcut");
        const int none = -1, answer = static_cast<int>(Operation::Answer),
                  override_ = static_cast<int>(Operation::Override),
                  random = static_cast<int>(Operation::NextRandom);
        struct Key {
            const char* name;
            Qt::Key key;
            quint32 symbol; // XKB
            Qt::KeyboardModifiers extra;
            int shortcut;
        };
        const Qt::KeyboardModifiers kp = Qt::KeypadModifier;
        // Keypad keys, Num Lock on and off.
        const Key keypad[] = {
            {"keypad 1", Qt::Key_1, 0xffb1, {}, answer},
            {"keypad 2", Qt::Key_2, 0xffb2, {}, override_},
            {"keypad 3", Qt::Key_3, 0xffb3, {}, random},
            {"keypad 0", Qt::Key_0, 0xffb0, {}, none},
            {"keypad 4", Qt::Key_4, 0xffb4, {}, none},
            {"keypad 9", Qt::Key_9, 0xffb9, {}, none},
            {"keypad Enter", Qt::Key_Enter, 0xff8d, {}, none},
            {"keypad +", Qt::Key_Plus, 0xffab, {}, none},
            {"keypad 1, Num Lock off", Qt::Key_End, 0xff9c, {}, none},
            {"keypad 2, Num Lock off", Qt::Key_Down, 0xff99, {}, none},
            {"keypad 3, Num Lock off", Qt::Key_PageDown, 0xff9b, {}, none},
            {"Ctrl+keypad 1", Qt::Key_1, 0xffb1, Qt::ControlModifier, answer},
            {"Alt+keypad 2", Qt::Key_2, 0xffb2, Qt::AltModifier, override_},
            {"Ctrl+Alt+keypad 3", Qt::Key_3, 0xffb3, Qt::ControlModifier | Qt::AltModifier, random},
        };
        for (const Key& k : keypad) {
            QTest::addRow("%s, xcb", k.name) << k.key << (k.extra | kp) << k.symbol << k.shortcut;
            QTest::addRow("%s, Wayland", k.name) << k.key << k.extra << k.symbol << k.shortcut;
            QTest::addRow("%s, offscreen", k.name) << k.key << (k.extra | kp) << 0u << k.shortcut;
        }
        // Keys of the main keyboard never are, on any platform.
        const Key main[] = {
            {"main 1", Qt::Key_1, 0x31, {}, none},
            {"main 2", Qt::Key_2, 0x32, {}, none},
            {"main 3", Qt::Key_3, 0x33, {}, none},
            {"Ctrl+main 1", Qt::Key_1, 0x31, Qt::ControlModifier, none},
            {"Shift+main 1", Qt::Key_Exclam, 0x21, Qt::ShiftModifier, none},
            {"End", Qt::Key_End, 0xff57, {}, none},
            {"Return", Qt::Key_Return, 0xff0d, {}, none},
            {"F1", Qt::Key_F1, 0xffbe, {}, none}, // the symbol right after the keypad's
            {"Page Down", Qt::Key_PageDown, 0xff56, {}, none},
        };
        for (const Key& k : main) {
            QTest::addRow("%s, native", k.name) << k.key << k.extra << k.symbol << k.shortcut;
            QTest::addRow("%s, offscreen", k.name) << k.key << k.extra << 0u << k.shortcut;
        }
    }

    void shortcuts() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint32, symbol);
        QFETCH(int, shortcut);
        const auto found = keypadShortcutOf(key, modifiers, symbol, keypadKeys());
        QCOMPARE(found ? static_cast<int>(*found) : -1, shortcut);
    }

    // A keypad key as Qt 6.4's Wayland platform delivers it, without the keypad flag: still the
    // shortcut, from the answer box and from the window itself; the main-row 1 is not.
    void keypadKnownBySymbol() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        f.c().Ans->setText("Paris");
        auto send = [](QWidget* to, Qt::Key key, quint32 symbol, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, 0, symbol, 0, text);
            QApplication::sendEvent(to, &press);
        };
        send(f.c().Ans, Qt::Key_1, 0x31, "1"); // main row
        QCOMPARE(f.window->drill().quizState().attempted, 0);
        send(f.c().Ans, Qt::Key_1, 0xffb1, "1");
        QCOMPARE(f.window->drill().quizState().attempted, 1);
        QCOMPARE(f.c().Ans->text(), QString("Paris11"));
        f.window->setFocus();
        send(f.window.get(), Qt::Key_2, 0xffb2, "2");
        QCOMPARE(f.reports.notices.size(), 0u); // overridden: the answer was wrong
        QCOMPARE(f.window->drill().quizState().correct, 1);
        send(f.window.get(), Qt::Key_2, 0xffb2, "2");
        QCOMPARE(f.reports.notices.size(), 1u); // nothing left to override
    }

    // Keypad 2 with nothing to override shows one notice: a count of how often it ran. Every
    // control of the form that can hold the focus, and the window itself.
    void whereTheShortcutsRun_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("runs");
        for (const ControlForm& entry : windowForm()) {
            // (A frame with controls in it hands the focus on to them, so Group never keeps it;
            // Start and Open Quiz File are hidden in the drill: see startAndOpenQuizFile.)
            if (entry.tabOrder < 0 || entry.slot == ControlSlot(&Components::Group) ||
                entry.slot == ControlSlot(&Components::Start) ||
                entry.slot == ControlSlot(&Components::openButton))
                continue;
            QTest::newRow(entry.name)
                << QString(entry.name) << bool(entry.flags & form::KeysToShortcuts);
        }
        QTest::newRow("Test") << QString("Test") << true;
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
        f.c().openButton->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.c().openButton, Qt::Key_2, Qt::KeypadModifier);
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
        QCOMPARE(f.window->drill().quizState().attempted, 0);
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
        QCOMPARE(f.window->drill().quizState().correct, 1);
        QCOMPARE(f.c().Ans->text(), QString("Paris1"));

        // Typing 1 and 3 into Skip checks the answer, then moves on at random.
        f.window->drill().seedRandom(11);
        f.c().Skip->setFocus(Qt::MouseFocusReason);
        f.c().Skip->clear();
        f.c().Ans->setText("wrong");
        f.window->run(Operation::Next);
        QTest::keyClick(f.c().Skip, Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(f.window->drill().quizState().answerState, static_cast<int>(asWrong));
        QTest::keyClick(f.c().Skip, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(f.c().Skip->text(), QString("13"));
        QCOMPARE(f.c().QNum->text(), QString("Question 3"));
    }
};

QTEST_MAIN(KeypadTest)
#include "test_keypad.moc"
