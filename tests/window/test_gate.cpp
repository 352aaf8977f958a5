// The drill's rules hold whatever delivers a press: assistive technology presses a button
// through its accessible action even when the button is hidden or its window is blocked by a
// modal box, and a press made while an operation's dialog or box is up would otherwise start a
// second operation inside the first.
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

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

} // namespace

class GateTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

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
