// The drill's rules hold whatever delivers a press: assistive technology presses a button
// through its accessible action even when the button is hidden or its window is blocked by a
// modal box, and a press made while an operation's dialog or box is up would otherwise start a
// second operation inside the first. The window's own gate is tried on every way in (a click,
// a laptop key, the accessible action, the keypad), on what the operation would have changed.
#include "window/form.h"
#include "window/form_keys.h"
#include "window_fixture.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// Presses a control the way an AT-SPI client does: its accessible Press action. Qt's action
// clicks on a timer, so the events are let through afterwards.
void pressAccessibly(QWidget* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(300);
}

// Records errors, and on the first one presses a control again while the "box" is up.
class PressingReporter : public RecordingReporter {
  public:
    QWidget* again = nullptr;
    int depth = 0;
    int deepest = 0;
    void showError(const std::string& text) override {
        RecordingReporter::showError(text);
        ++depth;
        deepest = std::max(deepest, depth);
        if (again && errors.size() < 50)
            pressAccessibly(again);
        --depth;
    }
};

// How a press arrives, and what stands in its way.
enum class Way { Click, LaptopKey, Accessible, Keypad };
enum class Condition { Admitted, Hidden, Disabled, UnderModal, WhileABoxIsUp };

// What an operation changes: the score, the question shown and its number, the stored answer,
// the list of wrong answers, the stage (which of Open Quiz File, Start and the button bar are
// shown) and the open dialog's runs. Not the answer box, which a keypad digit types into.
struct Seen {
    std::int32_t attempted, correct, line, answerState;
    QString question, qnum, ansBox, listWrong;
    bool openButton, start, group;
    int dialogRuns;
    bool operator==(const Seen&) const = default;
};

// Records errors, and runs whileUp while the first "box" is up.
class BoxReporter : public RecordingReporter {
  public:
    std::function<void()> whileUp;
    void showError(const std::string& text) override {
        RecordingReporter::showError(text);
        if (auto run = std::exchange(whileUp, nullptr))
            run();
    }
};

struct GateFixture : WindowFixture {
    BoxReporter boxes;
    GateFixture() { window->setReporter(&boxes); }
    ~GateFixture() { window->setReporter(nullptr); }

    Seen seen() const {
        QStringList rows;
        const QAbstractItemModel* list = c().ListWrong->model();
        for (int i = 0; i < list->rowCount(); ++i)
            rows << list->index(i, 0).data().toString();
        const QuizState& s = window->drill().quizState();
        return {s.attempted,
                s.correct,
                s.currentLine,
                s.answerState,
                c().Question->toPlainText(),
                c().QNum->text(),
                c().AnsBox->text(),
                rows.join('|'),
                c().openButton->isVisibleTo(window.get()),
                c().Start->isVisibleTo(window.get()),
                c().Group->isVisibleTo(window.get()),
                dialog.runs};
    }

    // The stage in which the row's operation changes what is seen: no quiz for Open Quiz File,
    // a quiz chosen for Start, a question on display for Answer, the first question answered
    // wrongly for the others (Skip To with 2 in its box).
    void reach(Operation operation) {
        dialog.name = writeQuiz(kSixLines);
        if (operation == Operation::OpenQuiz)
            return;
        window->run(Operation::OpenQuiz);
        if (operation == Operation::Start)
            return;
        window->run(Operation::Start);
        c().Ans->setText("Lyon");
        if (operation != Operation::Answer)
            window->run(Operation::Answer);
        c().Skip->setText("2");
        window->drill().seedRandom(7);
    }

    // Presses the row's control the way given: for a laptop key each of its keys, in the edit
    // box it belongs to or the answer box.
    void press(const ControlForm& row, Way way) {
        auto* button = static_cast<QPushButton*>(controlOf(c(), row));
        switch (way) {
        case Way::Click:
            button->click();
            break;
        case Way::Accessible:
            pressAccessibly(button);
            break;
        case Way::LaptopKey:
            for (const DrillKey& key : drillKeysOf(row)) {
                QWidget* box = key.box ? window->findChild<QWidget*>(key.box) : c().Ans;
                box->setFocus(Qt::OtherFocusReason);
                const QKeyCombination k = key.keys[0];
                QTest::keyClick(box, k.key(), k.keyboardModifiers());
            }
            break;
        case Way::Keypad:
            QTest::keyClick(c().Ans, row.keys.keypad, Qt::KeypadModifier);
            break;
        }
    }

    // Every key of the row, plain Return in its box included.
    static std::vector<DrillKey> drillKeysOf(const ControlForm& row) {
        std::vector<DrillKey> keys;
        for (QKeyCombination key : row.keys.laptop)
            if (key.key() != Qt::Key_unknown)
                keys.push_back({QKeySequence(key), row.name, row.keys.in, false});
        return keys;
    }
};

} // namespace

class GateTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    // Each button pressed each way while it is hidden, disabled, under a modal dialog, or while
    // an error box is up: nothing its operation would change has changed. Pressed the same way
    // with nothing in the way, it does change. The keypad works from anywhere, whatever its
    // buttons show; only a box that is up stops it.
    void gateOnEveryWayIn_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("condition");
        const std::pair<Way, const char*> ways[] = {{Way::Click, "click"},
                                                    {Way::LaptopKey, "laptop key"},
                                                    {Way::Accessible, "accessible action"},
                                                    {Way::Keypad, "keypad"}};
        const std::pair<Condition, const char*> conditions[] = {
            {Condition::Admitted, "admitted"},
            {Condition::Hidden, "hidden"},
            {Condition::Disabled, "disabled"},
            {Condition::UnderModal, "under a modal dialog"},
            {Condition::WhileABoxIsUp, "while a box is up"}};
        for (const ControlForm& row : windowForm()) {
            if (!row.onClick)
                continue;
            for (const auto& [way, wayName] : ways) {
                if (way == Way::Keypad && row.keys.keypad == Qt::Key_unknown)
                    continue;
                for (const auto& [condition, conditionName] : conditions) {
                    if (way == Way::Keypad && condition != Condition::Admitted &&
                        condition != Condition::WhileABoxIsUp)
                        continue;
                    QTest::addRow("%s, %s, %s", row.name, wayName, conditionName)
                        << QString(row.name) << static_cast<int>(way)
                        << static_cast<int>(condition);
                }
            }
        }
    }
    void gateOnEveryWayIn() {
        QFETCH(QString, control);
        QFETCH(int, way);
        QFETCH(int, condition);
        const ControlForm& row = *formOf(control.toStdString());
        GateFixture f;
        QVERIFY(f.showActive());
        f.reach(*row.onClick);
        QWidget* button = controlOf(f.c(), row);
        QVERIFY(button->isVisible());
        const auto pressed = [&] { f.press(row, static_cast<Way>(way)); };
        // What is seen once the condition holds (a hidden Start is itself a change of the stage),
        // against what is seen after the press.
        QDialog modal(f.window.get());
        Seen before{};
        switch (static_cast<Condition>(condition)) {
        case Condition::Admitted:
            before = f.seen();
            pressed();
            QVERIFY2(!(f.seen() == before), "an admitted press changed nothing");
            return;
        case Condition::Hidden:
            button->hide();
            before = f.seen();
            pressed();
            break;
        case Condition::Disabled:
            button->setEnabled(false);
            before = f.seen();
            pressed();
            break;
        case Condition::UnderModal:
            modal.setModal(true);
            modal.show();
            QVERIFY(QTest::qWaitForWindowExposed(&modal));
            before = f.seen();
            pressed();
            modal.close();
            break;
        case Condition::WhileABoxIsUp:
            before = f.seen();
            f.boxes.whileUp = [&] {
                const Seen up = f.seen();
                pressed();
                QVERIFY(f.seen() == up);
            };
            f.window->reportEscaped(std::make_exception_ptr(std::runtime_error("up")));
            QCOMPARE(f.boxes.errors.size(), std::size_t{1});
            QVERIFY(!f.boxes.whileUp);
            break;
        }
        QVERIFY(f.seen() == before);
        QVERIFY(f.boxes.errors.size() <= 1);
    }

    // Hidden controls do nothing when pressed: before any quiz, and Start in mid-drill.
    void hiddenControlsDoNothing_data() {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("control");
        for (const char* name : {"Start", "Next", "Button2", "Wrong", "Answer"})
            QTest::newRow(name) << false << name;
        QTest::newRow("Start in mid-drill") << true << "Start";
        QTest::newRow("Button3 after a load") << true << "Button3";
    }
    void hiddenControlsDoNothing() {
        QFETCH(bool, loaded);
        QFETCH(QString, control);
        WindowFixture f;
        QVERIFY(f.showActive());
        if (loaded) {
            f.open(kSixLines);
            f.window->run(Operation::Start);
            f.window->run(Operation::Next);
        }
        auto* button = f.window->findChild<QPushButton*>(control);
        QVERIFY(button);
        QVERIFY(!button->isVisible());
        const QuizState before = f.window->drill().quizState();
        const std::size_t lines = f.window->questionLines().count();
        pressAccessibly(button);
        const QuizState after = f.window->drill().quizState();
        QCOMPARE(after.position, before.position);
        QCOMPARE(after.currentLine, before.currentLine);
        QCOMPARE(after.answerState, before.answerState);
        QCOMPARE(f.window->questionLines().count(), lines);
        QVERIFY(!f.c().Group->isVisible() || loaded);
        QVERIFY(f.reports.errors.empty());
    }

    // Skip To pressed again while its error box is up: one box, never a box inside a box.
    void noPressWhileABoxIsUp() {
        WindowFixture f;
        PressingReporter reporter;
        f.window->setReporter(&reporter);
        QVERIFY(f.showActive());
        f.open(kSixLines);
        f.window->run(Operation::Start);
        f.c().Skip->setText("7");
        reporter.again = f.c().skipToButton;
        pressAccessibly(f.c().skipToButton);
        QCOMPARE(reporter.errors.size(), std::size_t{1});
        QCOMPARE(reporter.deepest, 1);
        f.window->setReporter(nullptr);
    }

    // Open Quiz File and Start pressed on the window while the open dialog is up: nothing runs
    // until the dialog is closed, and the drill takes the dialog's one file.
    void noPressWhileTheOpenDialogIsUp() {
        WindowFixture f;
        QVERIFY(f.showActive());
        const std::string quiz = f.writeQuiz(kSixLines);
        int runs = 0;
        class Pressing : public OpenDialog {
          public:
            std::function<void()> whileUp;
            std::string name;
            bool execute() override {
                whileUp();
                return true;
            }
            std::string fileName() const override { return name; }
        } dialog;
        dialog.name = quiz;
        dialog.whileUp = [&] {
            ++runs;
            pressAccessibly(f.c().openButton);
            pressAccessibly(f.c().Start);
        };
        f.window->setOpenDialog(&dialog);
        pressAccessibly(f.c().openButton);
        QCOMPARE(runs, 1);
        QVERIFY(f.c().Start->isVisible());
        QVERIFY(!f.c().Group->isVisible());
        QCOMPARE(f.window->drill().questionIndex().count(), std::size_t{3});
        f.window->setOpenDialog(nullptr);
    }
};

QTEST_MAIN(GateTest)
#include "test_gate.moc"
