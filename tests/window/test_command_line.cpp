// A quiz file named on the command line: opened at start exactly as one chosen in the open
// dialog (compared with a run through the dialog), nothing without an argument, and the first
// of several with a message on standard error.
#include "startup/command_line.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include <sstream>

using namespace marbelin;
using namespace marbelin::test;

namespace {

// What the window shows and holds after the file was opened, and then started.
struct Outcome {
    bool button3, start;
    std::vector<std::string> errors, notices;
    std::size_t lines, questions;
    QString question, qnum;
    bool operator==(const Outcome&) const = default;
};

Outcome outcome(WindowFixture& f) {
    Outcome o{f.c().openButton->isVisibleTo(f.window.get()),
              f.c().Start->isVisibleTo(f.window.get()),
              f.reports.errors,
              f.reports.notices,
              f.window->drill().quizLines().count(),
              f.window->drill().questionIndex().count(),
              {},
              {}};
    if (o.start) {
        f.window->run(Operation::Start);
        o.question = f.c().Question->toPlainText();
        o.qnum = f.c().QNum->text();
    }
    return o;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    void arguments() {
        char program[] = "marbelin", a[] = "quiz one.txt", b[] = "\xe9t\xe9.txt";
        char* argv[] = {program, a, b, nullptr};
        QCOMPARE(quizArguments(1, argv), std::vector<std::string>{});
        QCOMPARE(quizArguments(3, argv),
                 (std::vector<std::string>{"quiz one.txt", "\xe9t\xe9.txt"})); // bytes as given
        // The first "--" ends the options, wherever it stands; a later one is a name.
        char dashes[] = "--", dashes2[] = "--", dash[] = "-";
        const struct {
            std::vector<char*> args;
            std::vector<std::string> names;
        } cases[] = {
            {{program, dashes}, {}},
            {{program, dashes, a}, {"quiz one.txt"}},
            {{program, a, dashes, b}, {"quiz one.txt", "\xe9t\xe9.txt"}},
            {{program, dashes, dashes2}, {"--"}},
            {{program, dashes, dash, a}, {"-", "quiz one.txt"}},
        };
        for (const auto& c : cases) {
            std::vector<char*> args = c.args;
            args.push_back(nullptr);
            QCOMPARE(quizArguments(static_cast<int>(c.args.size()), args.data()), c.names);
        }
    }

    // Each kind of file, named on the command line and chosen in the dialog: the same outcome.
    void sameAsTheDialog_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("deckQuestions"); // for a deck: the questions it gives
        QTest::addColumn<int>("deckReports");   // for a deck: its errors and notices
        QTest::newRow("a quiz") << QByteArray::fromStdString(kSixLines) << true << ".txt" << -1
                                << -1;
        QTest::newRow("no question line")
            << QByteArray("just notes\n") << true << ".txt" << -1 << -1;
        QTest::newRow("empty file") << QByteArray() << true << ".txt" << -1 << -1;
        QTest::newRow("no such file") << QByteArray() << false << ".txt" << -1 << -1;
        QTest::newRow("a folder") << QByteArray("dir") << false << ".txt" << -1 << -1;
        QTest::newRow("a KVTML deck")
            << QByteArray("<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><identifiers>"
                          "<identifier id=\"0\"/><identifier id=\"1\"/></identifiers><entries>"
                          "<entry id=\"0\"><translation id=\"0\"><text>dog</text></translation>"
                          "<translation id=\"1\"><text>chien</text></translation></entry>"
                          "</entries></kvtml>\n")
            << true << ".kvtml" << 1 << 0;
        QTest::newRow("a CSV deck with an entry left out")
            << QByteArray("France;Paris\nTime;12:30\n") << true << ".CSV" << 1 << 1;
        QTest::newRow("a broken deck") << QByteArray("a,\"b\n") << true << ".csv" << 0 << 1;
    }

    void sameAsTheDialog() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, suffix);
        QFETCH(int, deckQuestions);
        QFETCH(int, deckReports);
        auto name = [&](WindowFixture& f) {
            if (exists)
                return f.writeQuiz(content.toStdString(), suffix);
            if (content == "dir")
                return QFile::encodeName(f.dir.path()).toStdString();
            return QFile::encodeName(f.dir.filePath("missing.txt")).toStdString();
        };

        WindowFixture byDialog;
        byDialog.dialog.name = name(byDialog);
        byDialog.window->run(Operation::OpenQuiz);

        WindowFixture byArgument;
        std::ostringstream err;
        openNamedQuiz(*byArgument.window, {name(byArgument)}, err);
        QCOMPARE(err.str(), std::string());
        // The file dialog came back afterwards; the stand-in was never asked.
        byArgument.window->setOpenDialog(&byArgument.dialog);

        const Outcome expected = outcome(byDialog), actual = outcome(byArgument);
        // The error texts name the file, which lies in each fixture's own folder.
        QCOMPARE(actual.errors.size(), expected.errors.size());
        for (std::size_t i = 0; i < actual.errors.size(); ++i) {
            QString a = QString::fromStdString(actual.errors[i]);
            QString e = QString::fromStdString(expected.errors[i]);
            QCOMPARE(a.replace(byArgument.dir.path(), "DIR"),
                     e.replace(byDialog.dir.path(), "DIR"));
        }
        QCOMPARE(actual.notices, expected.notices);
        QCOMPARE(actual.button3, expected.button3);
        QCOMPARE(actual.start, expected.start);
        QCOMPARE(actual.lines, expected.lines);
        QCOMPARE(actual.questions, expected.questions);
        QCOMPARE(actual.question, expected.question);
        QCOMPARE(actual.qnum, expected.qnum);
        if (deckQuestions >= 0) {
            QCOMPARE(actual.questions, static_cast<std::size_t>(deckQuestions));
            QCOMPARE(actual.errors.size() + actual.notices.size(),
                     static_cast<std::size_t>(deckReports));
        }
        QVERIFY(!actual.button3); // "Start" in place of "Open Quiz File", loaded or not
        // A file was given: the dialog never opens again in this run.
        byArgument.window->run(Operation::OpenQuiz);
        QCOMPARE(byArgument.window->drill().quizLines().count(), actual.lines);
    }

    void noArgumentChangesNothing() {
        WindowFixture f;
        std::ostringstream err;
        openNamedQuiz(*f.window, {}, err);
        QCOMPARE(err.str(), std::string());
        QVERIFY(f.c().openButton->isVisibleTo(f.window.get()));
        QVERIFY(!f.c().Start->isVisibleTo(f.window.get()));
        QVERIFY(f.reports.errors.empty());
        // The stand-in dialog is still the one that runs.
        f.dialog.name = f.writeQuiz(kSixLines);
        f.window->run(Operation::OpenQuiz);
        QCOMPARE(f.window->drill().questionIndex().count(), 3u);
    }

    void severalArgumentsOpenTheFirst_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("two") << 2
                             << "marbelin: one quiz file at a time: opening 'FIRST' and ignoring "
                                "the other 1 file name\n";
        QTest::newRow("four") << 4
                              << "marbelin: one quiz file at a time: opening 'FIRST' and "
                                 "ignoring the other 3 file names\n";
    }

    void severalArgumentsOpenTheFirst() {
        QFETCH(int, count);
        QFETCH(QString, message);
        WindowFixture f;
        std::vector<std::string> names{f.writeQuiz(kSixLines)};
        for (int i = 1; i < count; ++i)
            names.push_back("/nonexistent/other" + std::to_string(i) + ".txt");
        std::ostringstream err;
        openNamedQuiz(*f.window, names, err);
        QCOMPARE(QString::fromStdString(err.str()),
                 message.replace("FIRST", QString::fromStdString(names.front())));
        QVERIFY(f.reports.errors.empty());
        QVERIFY(f.c().Start->isVisibleTo(f.window.get()));
        QCOMPARE(f.window->drill().questionIndex().count(), 3u);
    }

    // A name that holds a line break is written on one line, escaped as the checker writes it.
    void theNoteQuotesTheName() {
        WindowFixture f;
        std::ostringstream err;
        openNamedQuiz(*f.window, {"/nonexistent/a\nb.txt", "other.txt"}, err);
        QCOMPARE(QString::fromStdString(err.str()),
                 QString("marbelin: one quiz file at a time: opening '/nonexistent/a\\x0Ab.txt' "
                         "and ignoring the other 1 file name\n"));
    }
};

QTEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
