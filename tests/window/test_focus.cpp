// Focus: Ans at start-up with its text selected, Tab and Shift+Tab through the tab stops that
// are shown, the window itself once the focused control is hidden, clicks that give buttons
// the focus, selection on entry, and the arrow keys between buttons.
#include "window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace marbelin;
using namespace marbelin::test;

namespace {

QString focusName(const MainWindow& window) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == &window)
        return "Test";
    return focus ? focus->objectName() : QString("none");
}

// The focus after each press of key, starting from where it is.
QStringList walk(MainWindow& window, Qt::Key key, int presses) {
    QStringList visited;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        visited << focusName(window);
    }
    return visited;
}

} // namespace

class FocusTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void startsInAnsWithItsTextSelected() {
        WindowFixture f;
        QVERIFY(f.showActive());
        QCOMPARE(focusName(*f.window), QString("Ans"));
        QCOMPARE(f.c().Ans->selectedText(), QString("Ans"));
        QTest::keyClicks(f.c().Ans, "Rome");
        QCOMPARE(f.c().Ans->text(), QString("Rome"));
    }

    void tabStopsBeforeTheDrill() {
        WindowFixture f;
        QVERIFY(f.showActive());
        QCOMPARE(walk(*f.window, Qt::Key_Tab, 3), QStringList({"QNum", "Ans", "QNum"}));
        QCOMPARE(walk(*f.window, Qt::Key_Backtab, 2), QStringList({"Ans", "QNum"}));
    }

    void clickedButtonsThatAreHiddenLeaveTheFocusToTheWindow() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.dialog.name = f.writeQuiz(kSixLines);
        QTest::mouseClick(f.c().openButton, Qt::LeftButton);
        QVERIFY(!f.c().openButton->isVisible());
        QCOMPARE(focusName(*f.window), QString("Test"));

        QTest::mouseClick(f.c().Start, Qt::LeftButton);
        QVERIFY(f.c().Group->isVisible());
        QCOMPARE(focusName(*f.window), QString("Test"));
        // The keypad reaches the window's own handler now.
        QTest::keyClick(f.window.get(), Qt::Key_2, Qt::KeypadModifier);
        QCOMPARE(f.reports.notices.size(), 1u);

        // From the window, Tab goes to Ans, then round the stops of the drill stage.
        QCOMPARE(walk(*f.window, Qt::Key_Tab, 6),
                 QStringList({"Ans", "QNum", "Continue", "Button1", "Skip", "Ans"}));
        QCOMPARE(walk(*f.window, Qt::Key_Backtab, 3), QStringList({"Skip", "Button1", "Continue"}));
    }

    void hidingAnyFocusedControlGivesTheFocusToTheWindow() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.c().Skip->setFocus(Qt::OtherFocusReason);
        ShowHide group(f.c().Group, f.window.get());
        group.setVisible(false);
        QCOMPARE(focusName(*f.window), QString("Test"));

        // Hiding a control without the focus leaves the focus alone.
        group.setVisible(true);
        f.c().Ans->setFocus(Qt::OtherFocusReason);
        group.setVisible(false);
        QCOMPARE(focusName(*f.window), QString("Ans"));
    }

    void aClickGivesTheFocusWhateverTheTabStop() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        for (QWidget* control :
             {static_cast<QWidget*>(f.c().Next), static_cast<QWidget*>(f.c().AnsBox),
              static_cast<QWidget*>(f.c().ListWrong)}) {
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(QApplication::focusWidget(), control);
        }
        // A click on a frame leaves it where it was.
        QTest::mouseClick(f.c().answerFrame, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(focusName(*f.window), QString("ListWrong"));
    }

    void anEditEnteredOtherThanByAClickSelectsItsText() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.c().skipToButton->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.c().skipToButton, Qt::Key_Tab);
        QCOMPARE(focusName(*f.window), QString("Skip"));
        QCOMPARE(f.c().Skip->selectedText(), QString("Question #"));
        QTest::keyClicks(f.c().Skip, "2");
        QCOMPARE(f.c().Skip->text(), QString("2"));

        f.c().Skip->setText("Question #");
        f.c().Ans->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(f.c().Skip, Qt::LeftButton, {}, QPoint(60, 10));
        QCOMPARE(focusName(*f.window), QString("Skip"));
        QVERIFY(!f.c().Skip->hasSelectedText());
    }

    void arrowKeysMoveBetweenTheButtonsOfABar() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.c().Next->setFocus(Qt::MouseFocusReason);
        QCOMPARE(walk(*f.window, Qt::Key_Right, 2), QStringList({"Override", "Answer"}));
        QCOMPARE(walk(*f.window, Qt::Key_Left, 3), QStringList({"Override", "Next", "Button2"}));
        // Round the end of the bar to its last control, an edit box, which keeps the arrows.
        QCOMPARE(walk(*f.window, Qt::Key_Up, 1), QStringList({"Skip"}));
        QCOMPARE(walk(*f.window, Qt::Key_Left, 1), QStringList({"Skip"}));
    }

    void arrowKeysPassThroughFrames() {
        WindowFixture f;
        QVERIFY(f.showActive());
        // Open Quiz File is next to last among the window's controls, the empty frame last.
        f.c().openButton->setFocus(Qt::MouseFocusReason);
        QCOMPARE(walk(*f.window, Qt::Key_Down, 3),
                 QStringList({"GroupBox3", "GroupBox1", "Score"}));
        f.c().openButton->setFocus(Qt::MouseFocusReason);
        QCOMPARE(walk(*f.window, Qt::Key_Right, 2), QStringList({"GroupBox3", "GroupBox1"}));
        QCOMPARE(walk(*f.window, Qt::Key_Left, 2), QStringList({"GroupBox3", "Button3"}));
    }

    void enterAndSpacePressTheFocusedButtonEscapeNothing() {
        WindowFixture f;
        QVERIFY(f.showActive());
        f.start(kSixLines);
        f.c().Next->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f.c().Next, Qt::Key_Return);
        QCOMPARE(f.c().QNum->text(), QString("Question 2"));
        QTest::keyClick(f.c().Next, Qt::Key_Space);
        QCOMPARE(f.c().QNum->text(), QString("Question 3"));
        QTest::keyClick(f.c().Next, Qt::Key_Escape);
        QCOMPARE(f.c().QNum->text(), QString("Question 3"));
        // With the focus in an edit box, Enter presses nothing.
        f.c().Ans->setFocus(Qt::MouseFocusReason);
        f.window->drill().seedRandom(1);
        QTest::keyClick(f.c().Ans, Qt::Key_Return);
        QCOMPARE(f.c().QNum->text(), QString("Question 3"));
        QVERIFY(f.reports.errors.empty() && f.reports.notices.empty());
    }
};

QTEST_MAIN(FocusTest)
#include "test_focus.moc"
