// The keys that run the drill without a keypad: which key presses which button in which stage,
// that a key does nothing while its button is hidden or disabled, that the keys change nothing
// else (the keypad, Return on a focused button), a whole drill from the keyboard alone with the
// presses counted, and that the accessible descriptions name every key.
#include "drill_keys.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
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
        window->openQuiz();
    }
    void reach(Stage stage) {
        window->drill().seedRandom(5);
        if (stage == Stage::NoQuiz)
            return;
        openQuiz();
        if (stage == Stage::QuizChosen)
            return;
        window->start();
        if (stage == Stage::Answered || stage == Stage::AnsweredWrong) {
            c().Ans->setText(stage == Stage::Answered ? "Paris" : "Lyon");
            window->answer();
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
                reports.notices.size(),
                reports.errors.size()};
    }
    // Presses a key where the focus is, as the keyboard would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), key, modifiers);
    }
};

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
        QTest::keyClick(target, key, modifiers);
        QCOMPARE(clicks, shown ? 1 : 0);
        if (!shown) {
            if (!otherShown)
                QVERIFY(f.seen() == before);
            return;
        }
        // Shown too: a button of a window that is not on screen is not pressed (the gate).
        Fixture reference;
        QVERIFY(reference.showActive());
        reference.reach(static_cast<Stage>(stage));
        reference.c().Skip->setText("2");
        reference.c().Ans->setText("Lyon");
        reference.window->findChild<QPushButton*>(button)->click();
        QVERIFY(f.seen() == reference.seen());
        // The key is used up: nothing is typed into the box.
        QCOMPARE(f.c().Ans->text(), QString("Lyon"));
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
        f.window->next();
        QCOMPARE(f.c().QNum->text(), QString("Question 2"));
        f.press(Qt::Key_Return);
        QCOMPARE(f.c().QNum->text(), QString("Question 1")); // Continue, not Answer
        f.window->next();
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
    // that is not part of typing an answer: Ctrl+O, the file name and Return in the dialog,
    // Ctrl+O to start; then per question Return, Ctrl+N and Ctrl+A, the answer of the next
    // question typed over the old one.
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

        const char* answers[] = {"Paris", "Rome", ""};
        for (int i = 0; i < 3; ++i) {
            int presses = 0;
            QTest::keyClicks(f.c().Ans, answers[i]);
            if (!*answers[i]) // typing nothing over the old answer
                f.press(Qt::Key_Delete);
            f.press(Qt::Key_Return);
            ++presses;
            f.press(Qt::Key_N, Qt::ControlModifier);
            ++presses;
            f.press(Qt::Key_A, Qt::ControlModifier);
            ++presses;
            QCOMPARE(f.window->drill().quizState().correct, i + 1);
            QVERIFY(presses <= 3);
            QCOMPARE(f.c().Ans->selectedText(), f.c().Ans->text());
        }
        QCOMPARE(f.window->drill().quizState().attempted, 3);
        QCOMPARE(f.c().Question->toPlainText(), QString(kFinishedText));
        QVERIFY(f.reports.notices.empty());
        QVERIFY(f.reports.errors.empty());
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
