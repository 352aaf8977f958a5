// The open dialog on a real X server with a window manager (run under tests/support/x_session.sh
// on the xcb platform): a quiz name typed into the real dialog and confirmed with Enter while the
// name's completion list is up, and then the keypad and a click on Start. Every key and click is
// sent through the X server (xdotool), so it goes wherever the server and Qt route a user's:
// a completion list still open after the dialog would take them.
#include "controls/error_report.h"
#include "startup/app_setup.h"
#include "window/main_window.h"
#include "window_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

using namespace marbelin;
using marbelin::test::RecordingReporter;

namespace {

bool xdotool(const QStringList& arguments) {
    return QProcess::execute("xdotool", arguments) == 0;
}

// A left click at the middle of a control, as the pointer gives it.
bool click(const QWidget* control) {
    const QPoint at = control->mapToGlobal(control->rect().center());
    return xdotool(
        {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()), "click", "1"});
}

// The windows of the program on screen besides the main window, by class name.
QStringList otherWindowsShown(const QWidget* window) {
    QStringList shown;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != window && top->isVisible())
            shown << top->metaObject()->className();
    return shown;
}

// Keycode 88 is keypad 2 on the X server's keyboard; with Num Lock on it sends the digit.
constexpr const char* kKeypad2 = "88";

} // namespace

class OpenDialogX11Test : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(QApplication::platformName() == "xcb",
                 "run this test on the xcb platform under tests/support/x_session.sh");
        setupApplication(*qApp);
        QVERIFY(xdotool({"key", "Num_Lock"})); // off on a fresh server
    }

    void typedNameThenEnter_data() {
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<bool>("keyFirst");
        QTest::newRow("name in the dialog's folder, then Start") << false << false;
        QTest::newRow("full path, then Start") << true << false;
        QTest::newRow("name in the dialog's folder, then keypad 2") << false << true;
    }

    // The name is typed, and Enter pressed while the completion list is up. Then the first
    // click on Start must start the drill, and keypad 2 reach the window (the override's
    // notice), whichever comes first.
    void typedNameThenEnter() {
        QFETCH(bool, fullPath);
        QFETCH(bool, keyFirst);
        QTemporaryDir dir;
        QFile quiz(dir.filePath("capitals.txt"));
        QVERIFY(quiz.open(QIODevice::WriteOnly));
        quiz.write("European capitals\nParis:Capital of France?\nRome:Capital of Italy?\n");
        quiz.close();
        const QString typed = fullPath ? quiz.fileName() : QString("capitals.txt");

        RecordingReporter reports;
        MainWindow window;
        window.setReporter(&reports);
        const Components& c = window.components();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Answers the dialog from its own event loop: types the name, waits for the list of
        // completions, and presses Enter; cancels it if any of that fails, so as not to hang.
        bool listShown = false;
        bool answered = false;
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isActiveWindow())
                return;
            watcher.stop();
            // As a user would, type once the folder is listed: before, nothing completes.
            dialog->setDirectory(dir.path());
            auto* files = dialog->findChild<QListView*>("listView");
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            const bool typing =
                files && name && name->completer() &&
                QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) > 0; },
                                5000) &&
                xdotool({"type", "--delay", "20", typed});
            listShown =
                typing &&
                QTest::qWaitFor([&] { return name->completer()->popup()->isVisible(); }, 5000);
            answered = listShown && xdotool({"key", "Return"});
            if (!answered)
                dialog->reject();
        });
        watcher.start();
        QVERIFY(click(c.openButton));
        // The dialog is over once Start is shown, or once the watcher gave up on it.
        (void)QTest::qWaitFor(
            [&] { return c.Start->isVisible() || (!watcher.isActive() && !answered); }, 10000);
        QVERIFY2(listShown, "the completion list never came up: nothing to test");
        QVERIFY(answered);
        QVERIFY(c.Start->isVisible());
        QVERIFY(reports.errors.empty());
        QApplication::processEvents();
        const QStringList leftOver = otherWindowsShown(&window);

        bool keyReached = false;
        bool drillStarted = false;
        for (const bool key : {keyFirst, !keyFirst}) {
            if (key) {
                QVERIFY(xdotool({"key", kKeypad2}));
                keyReached = QTest::qWaitFor([&] { return !reports.notices.empty(); }, 5000);
            } else {
                QVERIFY(click(c.Start));
                drillStarted = QTest::qWaitFor([&] { return c.Group->isVisible(); }, 5000);
            }
        }

        // All three at once, so that a failure shows each of them.
        const QString seen =
            QString("left on screen: [%1]; keypad 2 reached the window: %2; "
                    "the click on Start started the drill: %3")
                .arg(leftOver.join(", "), keyReached ? "yes" : "no", drillStarted ? "yes" : "no");
        QCOMPARE(seen, QString("left on screen: []; keypad 2 reached the window: yes; "
                               "the click on Start started the drill: yes"));
        QCOMPARE(reports.notices, std::vector<std::string>{"There is nothing to override!"});
        QVERIFY(!c.Start->isVisible());
        QCOMPARE(c.QNum->text(), QString("Question 1"));
        QCOMPARE(c.Question->toPlainText(), QString("Capital of France?"));
    }
};

QTEST_MAIN(OpenDialogX11Test)
#include "test_open_dialog.moc"
