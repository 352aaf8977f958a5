// Texts the window builds from what was typed or read, and hands on: to a reporter (the error
// box, the notice, the driver's transcript) and to the announcer. Each is bounded before it is
// handed on, however long the input, and the announcer's bound is the smaller. The bound on typed
// text leaves room for the longest answer a deck can hold.
#include "controls/display_bound.h"
#include "engine/errors.h"
#include "window/announcer.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace marbelin;
using namespace marbelin::test;

namespace {

const QString kEllipsis = QString(QChar(0x2026));

} // namespace

class BoundsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setupApplication(*qApp); }

    // A Skip text of a million characters (ASCII, and two-byte letters, whose cut must fall
    // between them) gives an error of a few kilobytes that still says what is wrong.
    void aSkipTextOfAMillionCharactersGivesABoundedError_data() {
        QTest::addColumn<QString>("character");
        QTest::newRow("ASCII") << QString("9");
        QTest::newRow("two-byte letters") << QString::fromUtf8("\xC3\xA9");
        QTest::newRow("four-byte characters") << QString::fromUtf8("\xF0\x9F\x98\x80");
    }
    void aSkipTextOfAMillionCharactersGivesABoundedError() {
        QFETCH(QString, character);
        WindowFixture f;
        f.start(kSixLines);
        f.c().Skip->setText(character.repeated(1'000'000));
        QElapsedTimer clock;
        clock.start();
        f.window->run(Operation::SkipTo);
        const qint64 ms = clock.elapsed();
        QCOMPARE(f.reports.errors.size(), 1u);
        const std::string& error = f.reports.errors[0];
        QVERIFY2(error.size() <= kReportBytes + 3, std::to_string(error.size()).c_str());
        QVERIFY(error.size() > 512);
        const QString shown = QString::fromStdString(error);
        QVERIFY2(shown.endsWith(kEllipsis + "' is not a valid integer value."),
                 qPrintable(shown.right(60)));
        QVERIFY(shown.startsWith("'" + character.repeated(10)));
        QVERIFY2(!shown.contains(QChar::ReplacementCharacter), "a character cut in two");
        QVERIFY2(ms < 1000, qPrintable(QString("%1 ms").arg(ms)));
    }

    // A deck's answer may be as long as the longest field its reader collects (64 KB), far past
    // the longest line of a quiz file: typed or pasted whole into the answer box, it is right.
    // A bound on typed text nearer a quiz file's line would cut it, and the answer would be
    // wrong.
    void aDecksLongestAnswerCanBeTypedWhole_data() {
        QTest::addColumn<int>("length");
        for (int length : {4095, 4096, 4097, 16384, 65535, 65536})
            QTest::newRow(std::to_string(length).c_str()) << length;
    }
    void aDecksLongestAnswerCanBeTypedWhole() {
        QFETCH(int, length);
        WindowFixture f;
        const std::string answer(static_cast<std::size_t>(length), 'x');
        f.dialog.name = f.writeQuiz("What is long?;" + answer + "\nOther;b\n", ".csv");
        f.window->run(Operation::OpenQuiz);
        f.window->run(Operation::Start);
        QVERIFY(f.reports.errors.empty());
        f.c().Ans->clear();
        f.c().Ans->insert(QString::fromStdString(answer)); // as a paste or a key inserts text
        QCOMPARE(f.c().Ans->text().size(), qsizetype{length});
        f.window->run(Operation::Answer);
        QCOMPARE(
            f.c().Question->toPlainText(),
            QString("Correct. Click Next to continue or Continue if you were using: Do Wrong."));
    }

    // The real error box, with a Skip text of a million characters: up and closed at once.
    void theErrorBoxShowsAMillionCharacterSkipTextAtOnce() {
        WindowFixture f;
        f.window->setReporter(nullptr);
        f.start(kSixLines);
        f.c().Skip->setText(QString(1'000'000, '9'));
        QString shown;
        ModalWatcher watcher([&](QMessageBox* box) { shown = box->text(); },
                             [](QMessageBox* box) { box->buttons().first()->click(); });
        QElapsedTimer clock;
        clock.start();
        f.window->run(Operation::SkipTo);
        const qint64 ms = clock.elapsed();
        QVERIFY(watcher.seen);
        QVERIFY2(static_cast<std::size_t>(shown.size()) <= kReportBytes + 1,
                 qPrintable(QString::number(shown.size())));
        QVERIFY(shown.endsWith("' is not a valid integer value."));
        QVERIFY2(ms < 2000, qPrintable(QString("%1 ms").arg(ms)));
    }

    // Whatever text reaches the window's report, however built, reaches the reporter bounded.
    void everyReportIsBoundedOnTheWayToTheReporter() {
        RecordingReporter reports;
        ReporterSlot slot(&reports);
        const std::string huge(3'000'000, 'x');
        slot.showError(huge);
        slot.showMessage(huge);
        slot.showError("short");
        QCOMPARE(reports.errors.size(), 2u);
        QCOMPARE(reports.notices.size(), 1u);
        QCOMPARE(reports.errors[0], std::string(kReportBytes, 'x') + "\u2026");
        QCOMPARE(reports.notices[0], reports.errors[0]);
        QCOMPARE(reports.errors[1], std::string("short"));
    }

    // What is announced: a question of 5,000 lines of 1,000 bytes, a stored answer of two
    // megabytes, a list of wrong answers of huge rows; never more than the spoken bound, and
    // that is below what the controls show.
    void announcementsAreBounded() {
        QVERIFY(static_cast<std::size_t>(kSpokenUnits) < kReportBytes);
        const QString line = QString(1000, 'q');
        QStringList lines;
        for (int i = 0; i < 5000; ++i)
            lines << line;
        const QString question = questionAnnouncement("Question 1", lines);
        QVERIFY2(question.size() <= kSpokenUnits, qPrintable(QString::number(question.size())));
        QVERIFY(question.startsWith("Question 1: qqq"));
        QVERIFY(question.endsWith(kEllipsis));

        const QString answer = QString(2'000'000, 'a');
        const QString verdict = verdictAnnouncement(false, answer);
        QVERIFY2(verdict.size() <= kSpokenUnits, qPrintable(QString::number(verdict.size())));
        QVERIFY(verdict.startsWith(QString(kIncorrectText) + " The right answer: aaa"));

        // A surrogate pair is never cut in two.
        const QString smileys = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(600'000);
        const QString spoken = questionAnnouncement("Question 2", {smileys});
        QVERIFY(spoken.size() <= kSpokenUnits);
        QVERIFY(!spoken.chopped(1).back().isHighSurrogate());

        QStringList rows;
        for (int i = 0; i < 10; ++i)
            rows << QString("#%1 ").arg(i + 1) + answer;
        const QString wrong = wrongAnswersAnnouncement(100, rows);
        QVERIFY2(wrong.size() <= kSpokenUnits, qPrintable(QString::number(wrong.size())));
        QVERIFY(wrong.startsWith("Wrong answers: 100. #1 aaa"));

        // Short texts are spoken whole.
        QCOMPARE(questionAnnouncement("Question 3", {"Capital of France?", "", "Think."}),
                 QString("Question 3: Capital of France? Think."));
        QCOMPARE(wrongAnswersAnnouncement(2, {"#1 a", "#2 b"}),
                 QString("Wrong answers: 2. #1 a. #2 b."));
    }
};

QTEST_MAIN(BoundsTest)
#include "test_bounds.moc"
