// The open dialog: its title, filter, default suffix and options, run for real and answered
// the way a user would.
#include "controls/open_dialog.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// Runs answer on the file dialog as soon as it is up.
class DialogWatcher {
  public:
    // The timer fires inside the event loop that the modal dialog runs, which is how a test gets
    // to act while its own call to execute() is still blocked. So a watcher has to be constructed
    // before execute() and stay alive until it returns. The answer in turn has to close the
    // dialog, or execute() never comes back.
    explicit DialogWatcher(std::function<void(QFileDialog*)> answer) : answer_(std::move(answer)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The cast gives null both when no modal widget is up and when it is some other kind,
            // so the timer keeps polling through either case.
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the answer runs, because an answer may wait in an event loop of its
            // own, as the filter test does; a timer still ticking would then start the same answer
            // again inside the first.
            timer_.stop();
            seen = true;
            answer_(dialog);
        });
        timer_.start();
    }
    // Tells a dialog that was answered from one that never came up. A cancelled run returns false,
    // so without this check a run that showed nothing would pass as cancelled.
    bool seen = false;

  private:
    QTimer timer_;
    std::function<void(QFileDialog*)> answer_;
};

} // namespace

class DialogTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    // Checks the settings on a bare dialog that is never shown, apart from any window.
    void settings() {
        QFileDialog dialog;
        configureOpenDialog(dialog);
        QCOMPARE(dialog.objectName(), QString("Open"));
        QCOMPARE(dialog.windowTitle(), QString("Select a Quiz File"));
        QCOMPARE(
            dialog.nameFilters(),
            QStringList(
                {"Text files (*.txt)",
                 "Decks (*.kvtml *.csv *.tsv *.tab *.ods *.fods *.xlsx *.cards *.apkg *.colpkg)",
                 "All files (*)"}));
        QCOMPARE(dialog.selectedNameFilter(), QString("Text files (*.txt)"));
        QCOMPARE(dialog.defaultSuffix(), QString("txt"));
        // In this mode Qt accepts the name of a file that does not exist; the existing-file mode
        // would refuse it, and tests below type such names.
        QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        QVERIFY(!dialog.testOption(QFileDialog::ReadOnly));
    }

    // Each filter lists its files, whatever the letter case of their names.
    void filtersIgnoreLetterCase_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Expected names stand in the order of a case-sensitive sort, capitals first: B.TXT comes
        // before a.txt.
        QTest::newRow("quiz files")
            << QString("Text files (*.txt)") << QStringList({"B.TXT", "a.txt", "c.Txt"});
        QTest::newRow("decks")
            << QString(
                   "Decks (*.kvtml *.csv *.tsv *.tab *.ods *.fods *.xlsx *.cards *.apkg *.colpkg)")
            << QStringList({"F.KVTML", "g.csv", "h.Tsv", "i.TAB", "j.kvtml", "l.ODS", "m.fods",
                            "n.Xlsx", "o.cards", "q.apkg", "r.COLPKG"});
        // Only this row lists d.doc, e.txt.bak, k.csv.bak and p.xls. They are the near misses: a
        // known extension followed by another, or one that merely resembles a listed one.
        QTest::newRow("all") << QString("All files (*)")
                             << QStringList({"B.TXT", "F.KVTML", "a.txt", "c.Txt", "d.doc",
                                             "e.txt.bak", "g.csv", "h.Tsv", "i.TAB", "j.kvtml",
                                             "k.csv.bak", "l.ODS", "m.fods", "n.Xlsx", "o.cards",
                                             "p.xls", "q.apkg", "r.COLPKG"});
    }
    void filtersIgnoreLetterCase() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const char* name : {"a.txt", "B.TXT", "c.Txt", "d.doc", "e.txt.bak", "F.KVTML",
                                 "g.csv", "h.Tsv", "i.TAB", "j.kvtml", "k.csv.bak", "l.ODS",
                                 "m.fods", "n.Xlsx", "o.cards", "p.xls", "q.apkg", "r.COLPKG"}) {
            // Opening for writing creates the file, and it stays empty, since only its name
            // matters here.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        MainWindow window;
        QuizFileDialog open(&window);
        // Filled while the dialog is up and compared after execute() has returned, when its view
        // can no longer be asked.
        QStringList listed;
        DialogWatcher watcher([&](QFileDialog* dialog) {
            dialog->selectNameFilter(filter);
            dialog->setDirectory(dir.path());
            // Found by the object name it has inside Qt's own widget dialog; a native platform
            // dialog has no such child.
            auto* view = dialog->findChild<QListView*>("listView");
            const auto names = [view] {
                QStringList names;
                // Counts the rows under the view's root index, which is the folder on display, and
                // not the top level of the model.
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    names << view->model()->index(row, 0, view->rootIndex()).data().toString();
                names.sort();
                return names;
            };
            // The folder is read in the background.
            (void)QTest::qWaitFor([&] { return names().size() >= expected.size(); }, 5000);
            // The wait above ends as soon as enough names are there. This pause lets surplus ones
            // arrive too: with three quiz files expected, a wrongly listed e.txt.bak could come
            // fourth.
            QTest::qWait(50);
            listed = names();
            dialog->reject();
        });
        QVERIFY(!open.execute());
        QVERIFY(watcher.seen);
        QCOMPARE(listed, expected);
    }

    // A deck's name keeps its own extension: the default suffix is only for a name without one.
    void aTypedDeckNameKeepsItsExtension() {
        QTemporaryDir dir;
        MainWindow window;
        QuizFileDialog open(&window);
        DialogWatcher watcher([&](QFileDialog* dialog) {
            dialog->selectNameFilter(
                "Decks (*.kvtml *.csv *.tsv *.tab *.ods *.fods *.xlsx *.cards *.apkg *.colpkg)");
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText("animals.kvtml");
            // Return in the name box accepts the dialog, so execute() returns true.
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(open.execute());
        QVERIFY(watcher.seen);
        QCOMPARE(QString::fromStdString(open.fileName()),
                 QDir(dir.path()).filePath("animals.kvtml"));
    }

    void aTypedNameThatDoesNotExistGetsTheSuffix() {
        QTemporaryDir dir;
        MainWindow window;
        QuizFileDialog open(&window);
        DialogWatcher watcher([&](QFileDialog* dialog) {
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText("newquiz");
            QTest::keyClick(name, Qt::Key_Return);
        });
        QVERIFY(open.execute());
        QVERIFY(watcher.seen);
        // The folder is empty, so "newquiz" matches no file, yet the run succeeds and yields
        // newquiz.txt.
        QCOMPARE(QString::fromStdString(open.fileName()), QDir(dir.path()).filePath("newquiz.txt"));
    }

    void cancelling() {
        MainWindow window;
        QuizFileDialog open(&window);
        DialogWatcher watcher([](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(!open.execute());
        QVERIFY(watcher.seen);
    }

    // Each run has a dialog of its own, gone once the run is over; the next run opens in the
    // folder where the last one ended, chosen or cancelled.
    void eachRunHasItsOwnDialogInTheLastFolder() {
        QTemporaryDir dir;
        MainWindow window;
        QuizFileDialog open(&window);
        DialogWatcher first([&](QFileDialog* dialog) {
            // The folder is changed before the cancel, so that the second run can show that a
            // cancelled run is remembered too.
            dialog->setDirectory(dir.path());
            dialog->reject();
        });
        QVERIFY(!open.execute());
        QVERIFY(first.seen);
        QVERIFY(window.findChildren<QFileDialog*>().isEmpty());
        QString openedIn;
        // The first watcher is still alive here, but its timer stopped after its one answer, so it
        // leaves this dialog alone.
        DialogWatcher second([&](QFileDialog* dialog) {
            // Read before anything sets a folder in this run, so it is the one the dialog opened
            // in.
            openedIn = dialog->directory().absolutePath();
            dialog->reject();
        });
        QVERIFY(!open.execute());
        QVERIFY(second.seen);
        QCOMPARE(openedIn, QDir(dir.path()).absolutePath());
        QVERIFY(window.findChildren<QFileDialog*>().isEmpty());
    }

    void theWindowRunsItWhenNothingElseIsPlugged() {
        QTemporaryDir dir;
        WindowFixture f;
        // Takes out the dialog the fixture plugged in, which leaves the window to run the real
        // one.
        f.window->setOpenDialog(nullptr);
        DialogWatcher watcher([&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Select a Quiz File"));
            dialog->setDirectory(dir.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText("absent");
            QTest::keyClick(name, Qt::Key_Return);
        });
        f.window->run(Operation::OpenQuiz);
        QVERIFY(watcher.seen);
        // The typed "absent" comes back as absent.txt in the chosen folder. No such file exists,
        // so the error naming the full path shows that the dialog's result reached the opening
        // code.
        const std::string path = QDir(dir.path()).filePath("absent.txt").toStdString();
        QCOMPARE(f.reports.errors, std::vector<std::string>{"Cannot open file " + path + "."});
    }
};

QTEST_MAIN(DialogTest)
#include "test_dialog.moc"
