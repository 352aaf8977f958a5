// The keys that run the drill without a keypad: which key presses which button in which stage,
// that a key does nothing while its button is hidden or disabled, that after a key the next
// letter typed lands in the answer box (over the old answer when the key showed a question),
// that the keys change nothing else (the keypad, the mouse, Return on a focused button, the
// line edit's own keys), a whole drill and a whole review round from the keyboard alone with
// the presses counted, and that the accessible descriptions name every key.
#include "window/form_keys.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace marbelin;
using namespace marbelin::test;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

enum class Stage { NoQuiz, QuizChosen, Drill, Answered, AnsweredWrong };

// What a user sees of the drill, to compare before and after a key.
struct Seen {
    int attempted, correct;
    QString question, qnum, ansBox;
    bool button3, start, group;
    int dialogRuns;
    int wrongRows;
    std::size_t notices, errors;
    bool operator==(const Seen&) const = default;
};

struct Fixture : WindowFixture {
    FakeOpenDialog counting; // counts its runs
    Fixture() {
        window->setOpenDialog(&counting);
        // The load reseeds from the clock: a fixed one, so that a fixture and its reference
        // draw the same random questions whenever each is made.
        window->drill().setClock([] { return std::int64_t{1000}; });
    }
    void openQuiz() {
        counting.name = writeQuiz(kSixLines);
        window->run(Operation::OpenQuiz);
    }
    void reach(Stage stage) {
        window->drill().seedRandom(5);
        if (stage == Stage::NoQuiz)
            return;
        openQuiz();
        if (stage == Stage::QuizChosen)
            return;
        window->run(Operation::Start);
        if (stage == Stage::Answered || stage == Stage::AnsweredWrong) {
            c().Ans->setText(stage == Stage::Answered ? "Paris" : "Lyon");
            window->run(Operation::Answer);
        }
    }
    Seen seen() const {
        const auto& s = window->drill().quizState();
        return {s.attempted,
                s.correct,
                c().Question->toPlainText(),
                c().QNum->text(),
                c().AnsBox->text(),
                c().openButton->isVisibleTo(window.get()),
                c().Start->isVisibleTo(window.get()),
                c().Group->isVisibleTo(window.get()),
                counting.runs,
                c().ListWrong->model()->rowCount(),
                reports.notices.size(),
                reports.errors.size()};
    }
    // Presses a key where the focus is, as the keyboard would, and counts it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        ++presses;
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), key, modifiers);
    }
    // Types text where the focus is; not counted.
    void type(const QString& text) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClicks(target ? target : window.get(), text);
    }
    int presses = 0;
};

// Under the desktop tests, the keyboard scheme named in MARBELIN_KEYBOARD_SCHEME must be the one
// in force, told by a binding that only it has; elsewhere the platform's scheme is taken as is.
void checkScheme() {
    const QByteArray scheme = qgetenv("MARBELIN_KEYBOARD_SCHEME");
    if (scheme.isEmpty())
        return;
    const auto has = [](QKeySequence::StandardKey key, QKeyCombination keys) {
        return QKeySequence::keyBindings(key).contains(QKeySequence(keys));
    };
    const bool x11 = has(QKeySequence::DeleteCompleteLine, Qt::CTRL | Qt::Key_U);
    const bool kde = has(QKeySequence::AddTab, Qt::CTRL | Qt::SHIFT | Qt::Key_N);
    const bool gnome = has(QKeySequence::Refresh, Qt::CTRL | Qt::Key_R) && !kde;
    if (scheme == "x11")
        QVERIFY(x11 && !kde && !gnome);
    else if (scheme == "kde")
        QVERIFY(x11 && kde);
    else if (scheme == "gnome")
        QVERIFY(x11 && gnome);
    else
        QFAIL("unknown keyboard scheme");
}

// Whether a key that shows a question leaves the old answer selected.
bool showsQuestion(const QString& button) {
    for (const DrillKey& key : drillKeys())
        if (button == key.button)
            return key.showsQuestion;
    return button == "Button1"; // Return in the number box
}

} // namespace

class LaptopKeysTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    // Each key, from each stage, with the focus in the answer box (or the number box for its
    // own Return): it does what a click on its button does where that button is shown, and
    // nothing at all where it is hidden.
    void keyPressesItsButton_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("shown");
        const Qt::KeyboardModifiers none, ctrl = Qt::ControlModifier, kp = Qt::KeypadModifier;
        struct Key {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* focus;
            const char* button;
        };
        const Key keys[] = {
            {"Return", Qt::Key_Return, none, "Ans", "Answer"},
            {"keypad Enter", Qt::Key_Enter, kp, "Ans", "Answer"},
            {"Return in Skip", Qt::Key_Return, none, "Skip", "Button1"},
            {"Ctrl+Return", Qt::Key_Return, ctrl, "Ans", "Override"},
            {"Ctrl+Return in Skip", Qt::Key_Return, ctrl, "Skip", "Button1"},
            {"Ctrl+keypad Enter", Qt::Key_Enter, ctrl | kp, "Ans", "Override"},
            {"Ctrl+N", Qt::Key_N, ctrl, "Ans", "Next"},
            {"Ctrl+N in Skip", Qt::Key_N, ctrl, "Skip", "Next"},
            {"Ctrl+R", Qt::Key_R, ctrl, "Ans", "Button2"},
            {"Ctrl+L", Qt::Key_L, ctrl, "Ans", "Wrong"},
            {"Ctrl+L in Skip", Qt::Key_L, ctrl, "Skip", "Wrong"},
            {"Ctrl+Shift+L", Qt::Key_L, ctrl | Qt::ShiftModifier, "Ans", "DoWrong"},
            {"Ctrl+Shift+N", Qt::Key_N, ctrl | Qt::ShiftModifier, "Ans", "Continue"},
            {"Ctrl+Shift+N in Skip", Qt::Key_N, ctrl | Qt::ShiftModifier, "Skip", "Continue"},
            {"Ctrl+O", Qt::Key_O, ctrl, "Ans", "Button3"},
            {"Ctrl+O", Qt::Key_O, ctrl, "Ans", "Start"},
        };
        const std::pair<Stage, const char*> stages[] = {
            {Stage::NoQuiz, "no quiz"},
            {Stage::QuizChosen, "quiz chosen"},
            {Stage::Drill, "drill"},
            {Stage::Answered, "answered right"},
            {Stage::AnsweredWrong, "answered wrong"},
        };
        for (const auto& [stage, stageName] : stages)
            for (const Key& k : keys) {
                const bool shown = std::string(k.button) == "Button3" ? stage == Stage::NoQuiz
                                   : std::string(k.button) == "Start" ? stage == Stage::QuizChosen
                                                                      : stage >= Stage::Drill;
                QTest::addRow("%s, %s (%s)", stageName, k.name, k.button)
                    << static_cast<int>(stage) << k.key << k.modifiers << QString(k.focus)
                    << QString(k.button) << shown;
            }
    }

    void keyPressesItsButton() {
        QFETCH(int, stage);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, button);
        QFETCH(bool, shown);
        Fixture f;
        QVERIFY(f.showActive());
        f.reach(static_cast<Stage>(stage));
        QCOMPARE(f.window->findChild<QPushButton*>(button)->isVisible(), shown);
        // A number for Skip To, and an answer whose check makes a difference.
        f.c().Skip->setText("2");
        f.c().Ans->setText("Lyon");
        const Seen before = f.seen();
        // Ctrl+O is also the key of the other of Open Quiz File and Start, which may be up.
        const bool otherShown = (button == "Start" && f.c().openButton->isVisible()) ||
                                (button == "Button3" && f.c().Start->isVisible());
        QPushButton* pressed = f.window->findChild<QPushButton*>(button);
        int clicks = 0;
        QObject::connect(pressed, &QPushButton::clicked, [&] { ++clicks; });
        QWidget* target = f.window->findChild<QWidget*>(focus);
        target->setFocus(Qt::OtherFocusReason);
        f.c().Ans->deselect(); // the caret after the answer, as typing it leaves it
        QTest::keyClick(target, key, modifiers);
        QCOMPARE(clicks, shown ? 1 : 0);
        if (!shown) {
            if (!otherShown) {
                QVERIFY(f.seen() == before);
                QCOMPARE(QApplication::focusWidget(), target);
                QVERIFY(!f.c().Ans->hasSelectedText());
            }
            return;
        }
        // The focus is in the answer box. A key that showed a question left the old answer
        // selected; another left the box as it was if the box had the focus, and entering it
        // from the number box selected it, as any entry by the keyboard does.
        QCOMPARE(QApplication::focusWidget(), f.c().Ans);
        const bool selected = showsQuestion(button) || focus != "Ans";
        QCOMPARE(f.c().Ans->selectedText(), selected ? QString("Lyon") : QString());
        // The key is used up: nothing is typed into the box. The next letter lands there.
        QCOMPARE(f.c().Ans->text(), QString("Lyon"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
        QCOMPARE(f.c().Ans->text(), selected ? QString("z") : QString("Lyonz"));
        // Shown too: a button of a window that is not on screen is not pressed (the gate).
        Fixture reference;
        QVERIFY(reference.showActive());
        reference.reach(static_cast<Stage>(stage));
        reference.c().Skip->setText("2");
        reference.c().Ans->setText("Lyon");
        reference.window->findChild<QPushButton*>(button)->click();
        QVERIFY(f.seen() == reference.seen());
    }

    // A disabled button's key does nothing either, and the keys go through the click.
    void disabledButtonIgnoresItsKey() {
        Fixture f;
        QVERIFY(f.showActive());
        f.reach(Stage::Drill);
        int clicks = 0;
        QObject::connect(f.c().Next, &QPushButton::clicked, [&] { ++clicks; });
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        f.press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(clicks, 1);
        QCOMPARE(f.c().QNum->text(), QString("Question 2"));
        f.c().Next->setEnabled(false);
        f.press(Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(clicks, 1);
        QCOMPARE(f.c().QNum->text(), QString("Question 2"));
    }

    // The keys take nothing from what keys did before: Return and Ctrl+Return on a focused
    // button still click that button, keypad 1 still checks and types its digit, and Ctrl+A
    // still selects the answer.
    void otherKeysUnchanged() {
        Fixture f;
        QVERIFY(f.showActive());
        f.reach(Stage::Drill);
        f.c().Continue->setFocus(Qt::OtherFocusReason);
        f.window->run(Operation::Next);
        QCOMPARE(f.c().QNum->text(), QString("Question 2"));
        f.press(Qt::Key_Return);
        QCOMPARE(f.c().QNum->text(), QString("Question 1")); // Continue, not Answer
        f.window->run(Operation::Next);
        f.press(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.c().QNum->text(), QString("Question 1")); // Continue, not Override
        QVERIFY(f.reports.notices.empty());
        QCOMPARE(f.window->drill().quizState().attempted, 0);

        f.c().Ans->setFocus(Qt::OtherFocusReason);
        f.c().Ans->setText("Paris");
        f.press(Qt::Key_1, Qt::KeypadModifier);
        QCOMPARE(f.window->drill().quizState().correct, 1);
        QCOMPARE(f.c().Ans->text(), QString("Paris1"));
        f.press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.c().Ans->selectedText(), QString("Paris1"));
    }

    // From the first key to the end of the quiz with the keyboard alone, counting every press
    // that is not part of typing an answer: Ctrl+O, the file name and Return in the dialog (the
    // dialog is the test's own here), Ctrl+O to start; then per question Return and Ctrl+N, the
    // answer of the next question typed over the old one.
    void wholeDrillFromTheKeyboard() {
        Fixture f;
        QVERIFY(f.showActive());
        f.counting.name = f.writeQuiz(kSixLines);
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        f.press(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(f.c().Start->isVisible());
        f.press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(f.c().QNum->text(), QString("Question 1"));
        QCOMPARE(QApplication::focusWidget(), f.c().Ans);
        QCOMPARE(f.presses, 2);

        const char* answers[] = {"Paris", "Rome", ""};
        for (int i = 0; i < 3; ++i) {
            f.presses = 0;
            if (*answers[i])
                f.type(answers[i]);
            else // the empty answer is typed by deleting the old one
                QTest::keyClick(f.c().Ans, Qt::Key_Delete);
            QCOMPARE(f.c().Ans->text(), QString(answers[i]));
            f.press(Qt::Key_Return);
            f.press(Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(f.presses, 2);
            QCOMPARE(f.window->drill().quizState().correct, i + 1);
            QCOMPARE(QApplication::focusWidget(), f.c().Ans);
            QCOMPARE(f.c().Ans->selectedText(), QString(answers[i]));
        }
        QCOMPARE(f.window->drill().quizState().attempted, 3);
        QCOMPARE(f.c().Question->toPlainText(), QString(kFinishedText));
        QVERIFY(f.reports.notices.empty());
        QVERIFY(f.reports.errors.empty());
    }

    // A review round with the keyboard alone: a question answered wrongly and one rightly,
    // List Wrong, Do Wrong, the right answer typed over the old one, List Wrong again, and
    // Continue to the first question never attempted. Every key leaves the focus in the answer
    // box, and the letters typed after each one land there.
    void wholeReviewRoundFromTheKeyboard() {
        Fixture f;
        QVERIFY(f.showActive());
        f.reach(Stage::Drill);
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        const auto wrongRows = [&f] { return f.c().ListWrong->model()->rowCount(); };

        f.type("Lyon");
        f.press(Qt::Key_Return);
        f.press(Qt::Key_N, ctrl);
        f.type("Rome");
        QCOMPARE(f.c().Ans->text(), QString("Rome"));
        f.press(Qt::Key_Return);
        QCOMPARE(f.window->drill().quizState().correct, 1);

        f.press(Qt::Key_L, ctrl);
        QCOMPARE(wrongRows(), 1);
        QCOMPARE(QApplication::focusWidget(), f.c().Ans);
        QVERIFY(!f.c().Ans->hasSelectedText());
        f.press(Qt::Key_L, ctrl | shift);
        QCOMPARE(f.c().QNum->text(), QString("Question 1"));
        QCOMPARE(QApplication::focusWidget(), f.c().Ans);
        f.type("Paris");
        QCOMPARE(f.c().Ans->text(), QString("Paris"));
        f.press(Qt::Key_Return);
        QCOMPARE(f.window->drill().quizState().correct, 2);
        QCOMPARE(f.window->drill().quizState().attempted, 2);
        f.press(Qt::Key_L, ctrl);
        QCOMPARE(wrongRows(), 0);
        f.press(Qt::Key_N, ctrl | shift);
        QCOMPARE(f.c().QNum->text(), QString("Question 3"));
        QCOMPARE(QApplication::focusWidget(), f.c().Ans);
        f.press(Qt::Key_Delete);
        f.press(Qt::Key_Return);
        QCOMPARE(f.window->drill().quizState().correct, 3);
        // Besides the answers: Return and Ctrl+N for the first question, Return for each of the
        // other three answers, 1 for each list, 1 for Do Wrong, 1 for Continue, and the empty
        // answer's Delete.
        QCOMPARE(f.presses, 2 + 3 + 2 + 1 + 1 + 1);
        QVERIFY(f.reports.notices.empty());
        QVERIFY(f.reports.errors.empty());
    }

    // The mouse and the keypad leave the focus where they always did: a click on a button
    // gives that button the focus, a keypad key leaves it where it is, and neither selects the
    // answer or changes it (but for the keypad's digit typed into the box that has the focus).
    void clicksAndKeypadKeepTheirFocus_data() {
        QTest::addColumn<QString>("button");
        for (const char* name :
             {"Next", "Button2", "Answer", "Override", "Wrong", "DoWrong", "Continue", "Button1"})
            QTest::newRow(name) << QString(name);
    }
    void clicksAndKeypadKeepTheirFocus() {
        QFETCH(QString, button);
        Fixture f;
        QVERIFY(f.showActive());
        f.reach(Stage::AnsweredWrong);
        f.c().Skip->setText("2");
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        f.c().Ans->deselect();
        QPushButton* pressed = f.window->findChild<QPushButton*>(button);
        int clicks = 0;
        QObject::connect(pressed, &QPushButton::clicked, [&] { ++clicks; });
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(QApplication::focusWidget(), pressed);
        QCOMPARE(f.c().Ans->text(), QString("Lyon"));
        QVERIFY(!f.c().Ans->hasSelectedText());

        // Keypad 3 (Next Rand) from the button and from the answer box.
        QTest::keyClick(pressed, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), pressed);
        QVERIFY(!f.c().Ans->hasSelectedText());
        f.c().Ans->setFocus(Qt::MouseFocusReason);
        f.c().Ans->end(false);
        QTest::keyClick(f.c().Ans, Qt::Key_3, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), f.c().Ans);
        QCOMPARE(f.c().Ans->text(), QString("Lyon3"));
        QVERIFY(!f.c().Ans->hasSelectedText());
        QVERIFY(f.reports.errors.empty());
    }

    // None of the keys is one the line edit acts on: a plain line edit claims none of them
    // ahead of the window's shortcuts, and pressed in it, none changes its text, caret or
    // selection. Run under the platform's own keyboard scheme (the X11 desktops' too, by the
    // desktop tests).
    void lineEditLeavesTheKeys_data() {
        QTest::addColumn<QKeySequence>("keys");
        for (const DrillKey& key : drillKeys())
            QTest::newRow(qPrintable(key.keys.toString())) << key.keys;
    }
    void lineEditLeavesTheKeys() {
        QFETCH(QKeySequence, keys);
        checkScheme();
        QLineEdit edit("one two three");
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setCursorPosition(5);
        const QKeyCombination combination = keys[0];
        QKeyEvent override(QEvent::ShortcutOverride, combination.key(),
                           combination.keyboardModifiers());
        override.ignore();
        QApplication::sendEvent(&edit, &override);
        QVERIFY(!override.isAccepted());
        QTest::keyClick(&edit, combination.key(), combination.keyboardModifiers());
        QCOMPARE(edit.text(), QString("one two three"));
        QCOMPARE(edit.cursorPosition(), 5);
        QVERIFY(!edit.hasSelectedText());
    }

    // Screen readers read each key with the control it belongs to.
    void accessibleDescriptionsNameTheKeys() {
        Fixture f;
        for (const DrillKey& key : drillKeys()) {
            const QString description =
                f.window->findChild<QPushButton*>(key.button)->accessibleDescription();
            QVERIFY2(description.contains(key.keys.toString(QKeySequence::NativeText)),
                     qPrintable(QString(key.button) + ": " + description));
        }
        QVERIFY(f.c().Ans->accessibleDescription().contains("Return"));
        QVERIFY(f.c().Skip->accessibleDescription().contains("Return"));
        QVERIFY(f.c().Answer->accessibleDescription().contains("Return"));
    }
};

QTEST_MAIN(LaptopKeysTest)
#include "test_laptop_keys.moc"
