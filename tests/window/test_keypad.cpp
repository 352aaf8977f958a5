// The keypad shortcuts: which keys are which shortcut, which controls pass their key-downs to
// them (pressed as a user presses them, and told by what the window then shows), and that the
// key still reaches the control afterwards.
#include "keys/keypad.h"
#include "window/form_keys.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>
#include <vector>

using namespace marbelin;
using namespace marbelin::test;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Two questions, so that Next Rand from the first can only go to the second.
const std::string kTwoCapitals = "Paris:Capital of France?\nRome:Capital of Italy?\n";

// What the user sees of the drill: the question number, the question area, the stored answer
// under "Answer", the score line as its next tick shows it, and every notice shown so far.
struct View {
    QString number, question, stored, score;
    std::vector<std::string> notices;
    bool operator==(const View&) const = default;
};

View viewOf(WindowFixture& f) {
    f.window->refreshScore(); // the score line's tick, which its timer would run within a second
    const auto text = [&f](const char* name) {
        return f.window->findChild<QLineEdit*>(name)->text();
    };
    return {text("QNum"), f.window->findChild<QPlainTextEdit*>("Question")->toPlainText(),
            text("AnsBox"), text("Score"), f.reports.notices};
}

// What one keypad key does in the drill, from the first question of kTwoCapitals: keypad 1 is
// Answer (with "Paris" typed), keypad 2 Override (after "Lyon" was answered with the Answer
// button), keypad 3 Next Rand.
struct KeyEffect {
    bool wrongAnswerFirst;
    View before, after;
};

constexpr const char* kIncorrect =
    "Incorrect. Spelling or missing a word may be the issue. Click Override if you made a "
    "mistake on one of these and spelling doesn't matter.";

const KeyEffect kEffects[] = {
    {.wrongAnswerFirst = false,
     .before = {"Question 1", "Capital of France?", "", "Score: 0/0", {}},
     .after = {"Question 1",
               "Correct. Click Next to continue or Continue if you were using: Do Wrong.",
               "Paris",
               "Score: 1/1",
               {}}},
    {.wrongAnswerFirst = true,
     .before = {"Question 1", kIncorrect, "Paris", "Score: 0/1", {}},
     .after = {"Question 1", kIncorrect, "Paris", "Score: 1/1", {}}},
    {.wrongAnswerFirst = false,
     .before = {"Question 1", "Capital of France?", "", "Score: 0/0", {}},
     .after = {"Question 2", "Capital of Italy?", "", "Score: 0/0", {}}},
};

// How QCOMPARE prints a view.
char* toString(const View& view) {
    QString notices;
    for (const std::string& n : view.notices)
        notices += " [" + QString::fromStdString(n) + "]";
    return qstrdup(qPrintable(QString("number \"%1\", question \"%2\", stored \"%3\", score "
                                      "\"%4\", notices:%5")
                                  .arg(view.number, view.question, view.stored, view.score,
                                       notices.isEmpty() ? " none" : notices)));
}

// How a keypad key reaches the window: as xcb reports it (Qt's keypad flag and the XKB key
// symbol), as Qt 6.4's Wayland platform does (the symbol alone), and as the offscreen platform
// does (the flag alone).
enum class Delivery { Xcb, Wayland, Offscreen };
constexpr struct {
    const char* name;
    Delivery delivery;
} kDeliveries[] = {
    {"xcb", Delivery::Xcb}, {"Wayland", Delivery::Wayland}, {"offscreen", Delivery::Offscreen}};

// Presses and releases keypad digit 1 to 9 at the control that has the focus, as the platform
// hands the window a key.
void pressKeypad(QWidget* focused, int digit, Delivery delivery) {
    const auto key = Qt::Key(Qt::Key_0 + digit);
    const quint32 symbol = delivery == Delivery::Offscreen ? 0 : 0xffb0 + digit; // XKB_KEY_KP_n
    const Qt::KeyboardModifiers flag =
        delivery == Delivery::Wayland ? Qt::NoModifier : Qt::KeypadModifier;
    const QString text = QString::number(digit);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, flag, 0, symbol, 0, text);
        QApplication::sendEvent(focused, &event);
    }
}

} // namespace

Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(Delivery)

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

    // Every control that can hold the focus in the drill, and the window itself, with each of
    // the three keys as each platform delivers it: where the key runs, its button's effect
    // shows; elsewhere nothing changes. The controls and the keys are this test's own list, as
    // the user meets them, so that a control that stopped passing its keys on, or a key that
    // came to run another button, fails here.
    void whereEachKeyRuns_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("digit");
        QTest::addColumn<Delivery>("delivery");
        QTest::addColumn<bool>("runs");
        // By object name; the button bar Group hands the focus on to its buttons and never
        // keeps it.
        const struct {
            const char* control;
            bool runs;
        } controls[] = {
            // clang-format off
            {"Test", true},       // the window itself
            {"Score", true},      // the score line
            {"QNum", true},       // the question number
            {"Question", true},   // the question area
            {"Ans", true},        // the answer box
            {"AnsBox", true},     // the stored answer
            {"ListWrong", true},  // the wrong-answers list
            {"Button2", true},    // Next Rand
            {"Next", true},
            {"Override", true},
            {"Answer", true},
            {"Wrong", true},      // List Wrong
            {"DoWrong", true},    // Do Wrong
            {"Continue", true},
            {"Button1", true},    // Skip To:
            {"Skip", true},       // the number box beside it
            {"GroupBox1", false}, // the score panel
            {"GroupBox2", false}, // the Answer frame
            {"GroupBox3", false}, // the command strip behind the button bar
            // clang-format on
        };
        for (const auto& c : controls)
            for (int digit : {1, 2, 3})
                for (const auto& d : kDeliveries)
                    QTest::addRow("%s, keypad %d, %s", c.control, digit, d.name)
                        << QString(c.control) << digit << d.delivery << c.runs;
    }

    void whereEachKeyRuns() {
        QFETCH(QString, control);
        QFETCH(int, digit);
        QFETCH(Delivery, delivery);
        QFETCH(bool, runs);
        const KeyEffect& effect = kEffects[digit - 1];
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kTwoCapitals);
        if (effect.wrongAnswerFirst) {
            f.window->findChild<QLineEdit*>("Ans")->setText("Lyon");
            QTest::mouseClick(f.window->findChild<QPushButton*>("Answer"), Qt::LeftButton);
        } else {
            f.window->findChild<QLineEdit*>("Ans")->setText("Paris");
        }
        QWidget* target =
            control == "Test" ? f.window.get() : f.window->findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        const View before = viewOf(f);
        QCOMPARE(before, effect.before);
        pressKeypad(target, digit, delivery);
        QCOMPARE(viewOf(f), runs ? effect.after : effect.before);
        QCOMPARE(QApplication::focusWidget(), target); // the key leaves the focus where it was
    }

    // Before the drill: the open button passes the keys on, Start and the direction choice do
    // not. Before any file keypad 1 has nothing to check, keypad 2 nothing to override, and
    // keypad 3 no question left; once a file is open, keypad 2 would still say so.
    void beforeTheDrill_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opened"); // the file open before the key: none, a quiz, a deck
        QTest::addColumn<int>("digit");
        QTest::addColumn<View>("after");
        QTest::addColumn<Delivery>("delivery");
        // The window as it first comes up, and after a quiz or deck is opened.
        const View nothing{"Question 1", "Question", "", "Score: 0/0", {}};
        const View nothingToOverride{
            "Question 1", "Question", "", "Score: 0/0", {"There is nothing to override!"}};
        const View noQuestionLeft{
            "Question 1", "You have finished the quiz!", "", "Score: 0/0", {}};
        const struct {
            const char* name;
            const char* control;
            const char* opened;
            int digit;
            const View& after;
        } cases[] = {
            // clang-format off
            {"Open Quiz File, keypad 1", "Button3", "", 1, nothing},
            {"Open Quiz File, keypad 2", "Button3", "", 2, nothingToOverride},
            {"Open Quiz File, keypad 3", "Button3", "", 3, noQuestionLeft},
            {"Start, keypad 1", "Start", ".txt", 1, nothing},
            {"Start, keypad 2", "Start", ".txt", 2, nothing},
            {"Start, keypad 3", "Start", ".txt", 3, nothing},
            {"Direction, keypad 1", "Direction", ".csv", 1, nothing},
            {"Direction, keypad 2", "Direction", ".csv", 2, nothing},
            {"Direction, keypad 3", "Direction", ".csv", 3, nothing},
            // clang-format on
        };
        for (const auto& c : cases)
            for (const auto& d : kDeliveries)
                QTest::addRow("%s, %s", c.name, d.name)
                    << QString(c.control) << QString(c.opened) << c.digit << c.after << d.delivery;
    }

    void beforeTheDrill() {
        QFETCH(QString, control);
        QFETCH(QString, opened);
        QFETCH(int, digit);
        QFETCH(View, after);
        QFETCH(Delivery, delivery);
        WindowFixture f;
        QVERIFY(f.showActive());
        if (!opened.isEmpty()) {
            f.dialog.name =
                f.writeQuiz(opened == ".csv" ? "Hund;chien\nKatze;chat\n" : kTwoCapitals, opened);
            f.window->run(Operation::OpenQuiz);
        }
        auto* target = f.window->findChild<QWidget*>(control);
        QVERIFY(target);
        QVERIFY(target->isVisible());
        target->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        pressKeypad(target, digit, delivery);
        QCOMPARE(viewOf(f), after);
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
