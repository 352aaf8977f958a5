// The error box and the notice dialog, as real message boxes: texts with the full-stop rule,
// caption, icon, buttons, the keys that close them, the timers ticking while they are up, and
// the one place that catches whatever ends a handler.
#include "engine/errors.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <new>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// The tests drive the main window through run(Operation) and check what the user is told. Where a
// real message box is wanted, the fixture's reporter is replaced with nullptr and a ModalWatcher
// is set up before run: its first callback examines the box, its second closes it. What the
// callbacks see goes into local variables, often a Seen, and is compared once run has returned.
// The test of thrown errors keeps the fixture's reporter and compares the strings it recorded.
struct Seen {
    QString title;
    QString text;
    // Starts as a value no test expects, so a Seen that was never filled cannot pass the PlainText
    // checks.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
};

Seen look(QMessageBox* box) {
    Seen seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.icon = box->icon();
    // The ampersand that marks a button's shortcut key can differ between platform styles, so it
    // is taken out: "&OK" and "OK" both compare as "OK".
    for (QAbstractButton* button : box->buttons())
        seen.buttons << button->text().remove('&');
    seen.modal = box->isModal();
    return seen;
}

// Needs a box with at least one button and clicks the first. That this is OK is checked
// separately, where the tests compare seen.buttons with a list holding just "OK".
void pressOk(QMessageBox* box) {
    box->buttons().first()->click();
}

} // namespace

class ReportsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void errorBox_data() {
        QTest::addColumn<QString>("skip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("start-up text")
            << QString("Question #") << QString("'Question #' is not a valid integer value.");
        // The message carries the index counted from zero, one less than the number typed: 0 gives
        // -1, and 4 gives 3.
        QTest::newRow("zero") << QString("0") << QString("List index out of bounds (-1)");
        QTest::newRow("one past the last")
            << QString("4") << QString("List index out of bounds (3)");
        // The blank is neither trimmed nor forgiven: "2 " is refused although "2" alone is a
        // number, and the message quotes it with its blank.
        QTest::newRow("trailing blank")
            << QString("2 ") << QString("'2 ' is not a valid integer value.");
        QTest::newRow("markup stays text")
            << QString("<b>1</b>") << QString("'<b>1</b>' is not a valid integer value.");
    }

    void errorBox() {
        QFETCH(QString, skip);
        QFETCH(QString, shown);
        WindowFixture f;
        f.window->setReporter(nullptr); // the real boxes
        f.start(kSixLines);
        // A copy, not a reference: were it bound to the drill's own state, the comparison with
        // after could be of one object with itself and would hold whatever had changed.
        const QuizState before = f.window->drill().quizState();
        f.c().Skip->setText(skip);
        Seen seen;
        // Must exist before run, which does not come back until the modal box is closed. seen is
        // declared first because the callback writes to it by reference.
        ModalWatcher watcher([&](QMessageBox* box) { seen = look(box); }, pressOk);
        f.window->run(Operation::SkipTo);
        QVERIFY(watcher.seen);
        QCOMPARE(seen.title, QString("Marbelin"));
        QCOMPARE(seen.text, shown);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QVERIFY(seen.modal);
        // The drill goes on as it was.
        const QuizState& after = f.window->drill().quizState();
        QCOMPARE(after.position, before.position);
        QCOMPARE(after.currentLine, before.currentLine);
        QCOMPARE(f.c().QNum->text(), QString("Question 1"));
    }

    void everyErrorIsCaughtInOnePlace_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("out of memory") << 0 << QString("Out of memory.");
        QTest::newRow("ends in a full stop") << 1 << QString("Already ends in a full stop.");
        QTest::newRow("unable to insert") << 2 << QString("Unable to insert a line.");
        QTest::newRow("empty message") << 3 << QString("");
    }

    void everyErrorIsCaughtInOnePlace() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        WindowFixture f;
        // An open dialog that fails in a given way when the drill asks for the chosen name.
        FakeOpenDialog dialog;
        // Throws from inside the OpenQuiz handler, at the moment the name is asked for. kind is
        // the number from the data row, captured by value; 3, the empty message, falls to the
        // default branch.
        dialog.whenAsked = [kind] {
            switch (kind) {
            case 0:
                throw std::bad_alloc();
            case 1:
                throw Exception("Already ends in a full stop.");
            case 2:
                throw EOutOfResources::unableToInsertLine();
            default:
                throw Exception("");
            }
        };
        f.window->setOpenDialog(&dialog);
        f.window->run(Operation::OpenQuiz);
        // Comparing the whole vector also fixes the count: one error gives one report. The rows
        // show the full-stop rule at its edges: a message that already ends in a stop gets no
        // second one, and an empty message stays empty.
        QCOMPARE(f.reports.errors, std::vector<std::string>{shown.toStdString()});
        // What the handler changed before the error stays.
        QVERIFY(!f.c().openButton->isVisibleTo(f.window.get()));
        QVERIFY(f.c().Start->isVisibleTo(f.window.get()));
    }

    void noticeDialog_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << static_cast<int>(Qt::Key_Return);
        QTest::newRow("Esc") << static_cast<int>(Qt::Key_Escape);
        // 0 means no key: the watcher's second callback tests it as false and clicks the button
        // instead.
        QTest::newRow("OK button") << 0;
    }

    void noticeDialog() {
        QFETCH(int, key);
        WindowFixture f;
        f.window->setReporter(nullptr);
        f.start(kSixLines);
        Seen seen;
        bool closed = false;
        ModalWatcher watcher([&](QMessageBox* box) { seen = look(box); },
                             [&](QMessageBox* box) {
                                 if (key)
                                     QTest::keyClick(box, static_cast<Qt::Key>(key));
                                 else
                                     pressOk(box);
                                 // Read while the callback still has the box, so it shows that the
                                 // key or click itself closed it. After run the pointer may no
                                 // longer be valid.
                                 closed = !box->isVisible();
                             });
        // The drill has only just started and no answer has been given, so Override has nothing to
        // act on and the notice appears.
        f.window->run(Operation::Override);
        QVERIFY(watcher.seen);
        QVERIFY(closed);
        QCOMPARE(seen.title, QString("Marbelin"));
        QCOMPARE(seen.text, QString("There is nothing to override!"));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }

    void theScoreLineRefreshesWhileABoxIsUp() {
        WindowFixture f;
        f.window->setReporter(nullptr);
        f.start(kSixLines);
        // A text the refresh will not produce, so any change to it proves that the timer fired.
        f.c().Score->setText("Score:");
        // Restarts the timer at 10 ms, so that a tick falls well within the wait of at most 5000
        // ms below.
        f.c().scoreTimer->start(10);
        QString scoreWhileUp;
        ModalWatcher watcher([](QMessageBox*) {},
                             [&](QMessageBox* box) {
                                 (void)QTest::qWaitFor(
                                     [&] { return f.c().Score->text() != "Score:"; }, 5000);
                                 // Copied before OK is pressed, because a tick after the box
                                 // closed would also change the label and hide a timer that had
                                 // stood still. If the wait runs out, the old text is copied, the
                                 // box is still closed, and the comparison fails instead of the
                                 // test hanging.
                                 scoreWhileUp = f.c().Score->text();
                                 pressOk(box);
                             });
        // "x" is not an integer, so SkipTo brings up the error box that the timer has to run
        // behind.
        f.c().Skip->setText("x");
        f.window->run(Operation::SkipTo);
        QVERIFY(watcher.seen);
        QCOMPARE(scoreWhileUp, QString("Score: 0/0"));
    }
};

QTEST_MAIN(ReportsTest)
#include "test_reports.moc"
