// The three stages of a run: which of Open Quiz File, Start, the button bar and the empty frame
// under it are shown, after each way of getting there; every other control keeps its
// visibility throughout.
#include "window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// openButton, Start, Group, barFrame.
QString stageOf(const MainWindow& window) {
    const Components& c = window.components();
    QString shown;
    // The casts give the list one element type. isVisibleTo tells whether a widget would show if
    // the window did, so the result does not depend on the window being on screen.
    for (QWidget* w : {static_cast<QWidget*>(c.openButton), static_cast<QWidget*>(c.Start),
                       static_cast<QWidget*>(c.Group), static_cast<QWidget*>(c.barFrame)})
        shown += w->isVisibleTo(&window) ? '1' : '0';
    return shown;
}

// Gives the sorted names of the shown controls that sit directly on the canvas, leaving out the
// four that stageOf covers. findChildren also descends into nested widgets; the parent check drops
// those, so a control inside a group box is not listed by itself.
QStringList otherShownControls(const MainWindow& window) {
    const Components& c = window.components();
    QStringList shown;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w == c.openButton || w == c.Start || w == c.Group || w == c.barFrame ||
            w->parentWidget() != c.canvas)
            continue;
        if (w->isVisibleTo(&window))
            shown << w->objectName();
    }
    // Sorted so that lists can be compared with each other and with the literal list in stages,
    // whatever order the widgets were created in.
    shown.sort();
    return shown;
}

} // namespace

class StagesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void stages_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected"); // openButton, Start, Group, barFrame

        // Read by position: "1001" means openButton and barFrame are shown, Start and Group
        // hidden.
        QTest::newRow("no quiz") << QStringList{} << QString("1001");
        QTest::newRow("dialog cancelled") << QStringList{"cancel"} << QString("1001");
        QTest::newRow("quiz loaded") << QStringList{"open"} << QString("0101");
        // The same stage as after a good load: a missing file still hides openButton and offers
        // Start.
        QTest::newRow("load failed") << QStringList{"open-missing"} << QString("0101");
        QTest::newRow("drill") << QStringList{"open", "start"} << QString("0011");
        QTest::newRow("drill on a failed load")
            << QStringList{"open-missing", "start"} << QString("0011");
        // By the last step openButton is hidden, so "open" runs nothing and the stage stays that
        // of the drill.
        QTest::newRow("no way back")
            << QStringList{"open", "start", "next", "open"} << QString("0011");
    }

    void stages() {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        WindowFixture f;
        // Taken before the first step, so the comparison at the end covers every step of the row.
        const QStringList others = otherShownControls(*f.window);
        for (const QString& step : steps) {
            if (step == "cancel") {
                // Stays false for the rest of the row, so an "open" placed after "cancel" would
                // need it set back first.
                f.dialog.accept = false;
                f.window->run(Operation::OpenQuiz);
            } else if (step == "open") {
                // Only a shown button can be pressed.
                if (f.c().openButton->isVisibleTo(f.window.get()))
                    f.open(kSixLines);
            } else if (step == "open-missing") {
                // filePath only builds a path and creates nothing, so the load fails on a file
                // that is not there.
                f.dialog.name = f.dir.filePath("missing.txt").toStdString();
                f.window->run(Operation::OpenQuiz);
            } else if (step == "start") {
                f.window->run(Operation::Start);
            } else if (step == "next") {
                f.window->run(Operation::Next);
            }
        }
        QCOMPARE(stageOf(*f.window), expected);
        QCOMPARE(otherShownControls(*f.window), others);
        // Comparing before with after would also pass if both lists were empty; the literal names
        // rule that out. A new control placed directly on the canvas and shown at start-up has to
        // be added here, in sorted order.
        QCOMPARE(others, QStringList({"Ans", "AnsBox", "GroupBox1", "GroupBox2", "Image1",
                                      "ListWrong", "QNum", "Question", "Score"}));
    }

    void failedLoadIsReportedAfterTheStageChanged() {
        WindowFixture f;
        f.dialog.name = f.dir.filePath("missing.txt").toStdString();
        f.window->run(Operation::OpenQuiz);
        // The fixture's reporter records the error, so no box waits to be closed. The message
        // holds the full path and ends in one full stop.
        QCOMPARE(f.reports.errors,
                 std::vector<std::string>{"Cannot open file " + f.dialog.name + "."});
        // The failed load leaves no quiz lines, yet the window has moved on to the stage with
        // Start, "0101".
        QCOMPARE(f.window->drill().quizLines().count(), 0u);
        QCOMPARE(stageOf(*f.window), QString("0101"));
    }

    void startShowsTheFirstQuestion() {
        WindowFixture f;
        f.start(kSixLines);
        QCOMPARE(f.c().Question->toPlainText(),
                 QString("Capital of France?\nThink of the river Seine.\n"));
        // The text ends in a line break, so the third line is an empty one: the question, the hint
        // and "".
        QCOMPARE(f.window->questionLines().count(), 3u);
        QCOMPARE(f.c().QNum->text(), QString("Question 1"));
    }
};

QTEST_MAIN(StagesTest)
#include "test_stages.moc"
