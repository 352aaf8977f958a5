/*
 * Runs the checker on files written for each test and compares its exit status, standard output
 * and error output. A test gets a path from write(), hands it to run() among the arguments, and
 * builds the expected text from the same path, because the messages quote it. The tests settle
 * what the status means: 0 when there is nothing to warn of, 1 after a warning, 2 for a file that
 * cannot be opened or a mistake on the command line. The help test also asks the deck code which
 * endings it claims, to hold the help text against it.
 */
#include "checker_files.h"

#include "engine/deck_import.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace marbelin::check {
namespace {

namespace fs = std::filesystem;

// A directory of quiz files that goes away with the test.
class QuizFiles : public CheckerFiles {
  protected:
    // Only forms the path and creates nothing, so opening it fails as long as no test writes a
    // file of this name.
    std::string missing() const { return (dir_ / "missing.txt").string(); }
};

TEST_F(QuizFiles, CleanFileListsQuestionsAndExitsZero) {
    std::string quiz =
        write("clean.txt", "Capitals\nParis:Capital of France?\nRome:Capital of Italy?\n");
    Result r = run({quiz});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "  1  line 2  \"Paris\"  Capital of France?\n"
                     "  2  line 3  \"Rome\"  Capital of Italy?\n" +
                         quiz +
                         ": 3 lines, 2 questions, 1 preamble line, read as UTF-8, no warnings\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(QuizFiles, WarningsGoToErrorOutputAndExitOne) {
    std::string quiz = write("blank.txt", "Paris :Capital of France?\n");
    Result r = run({quiz});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, quiz + ":1: warning: answer \"Paris \" ends with a blank, which must be "
                            "typed too\n");
    EXPECT_EQ(r.out, "  1  line 1  \"Paris \"  Capital of France?\n" + quiz +
                         ": 1 line, 1 question, 0 preamble lines, read as UTF-8, 1 warning\n");
}

TEST_F(QuizFiles, QuietPrintsOnlyTheWarnings) {
    std::string clean = write("clean.txt", "Paris:Capital of France?\n");
    std::string faulty = write("faulty.txt", "Paris:Capital of France?\n:Capital of Italy?\n");
    // One faulty file is enough for status 1, and the clean file before it leaves no trace in
    // either output.
    Result r = run({"--quiet", clean, faulty});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              faulty + ":2: warning: empty answer: only an empty answer box counts as right\n");

    Result clean_only = run({"-q", clean});
    EXPECT_EQ(clean_only.status, 0);
    EXPECT_EQ(clean_only.out, "");
    EXPECT_EQ(clean_only.err, "");
}

TEST_F(QuizFiles, ManyWarningsEndInANoteAndAllAreCounted) {
    std::string bytes;
    for (int i = 0; i < 150; ++i)
        bytes += "Paris :Capital of France?\n"; // a blank at the end, and a repeated question
    std::string quiz = write("many.txt", bytes);
    Result r = run({quiz});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              quiz + ":1: warning: answer \"Paris \" ends with a blank, which must be typed too");
    const std::string note = quiz + ": note: 199 more warnings not shown\n";
    // Without this check a shorter output would make the unsigned subtraction below wrap round,
    // and substr would throw instead of the test failing with a message.
    ASSERT_GE(r.err.size(), note.size());
    EXPECT_EQ(r.err.substr(r.err.size() - note.size()), note);
    const std::string summary =
        quiz + ": 150 lines, 150 questions, 0 preamble lines, read as UTF-8, 299 warnings\n";
    ASSERT_GE(r.out.size(), summary.size());
    EXPECT_EQ(r.out.substr(r.out.size() - summary.size()), summary);
}

TEST_F(QuizFiles, UnreadableFileGivesTheProgramsMessageAndExitTwo) {
    std::string faulty = write("faulty.txt", ":Q\n");
    // The directory itself stands in for a path that exists but is no readable file; it must give
    // the same message as a missing one. Status 2 wins over the 1 that the warning in the middle
    // file would give.
    Result r = run({"-q", missing(), faulty, dir_.string()});
    EXPECT_EQ(r.status, 2);
    // The files after an unreadable one are still checked, in the order given.
    EXPECT_EQ(r.err, "marbelin-check: Cannot open file " + missing() + "\n" + faulty +
                         ":1: warning: empty answer: only an empty answer box counts as right\n"
                         "marbelin-check: Cannot open file " +
                         dir_.string() + "\n");
}

TEST_F(QuizFiles, NamesAreEscapedInErrorsToo) {
    const std::string name = (dir_ / "no\nsuch\x1B]0;title\x07.txt").string();
    // The directory's own part is put in unescaped, so this holds only while its path has no
    // character that needs an escape.
    const std::string shown = dir_.string() + "/no\\x0Asuch\\x1B]0;title\\x07.txt";
    Result r = run({name});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "marbelin-check: Cannot open file " + shown + "\n");

    Result option = run({"--\x1B[2J"});
    EXPECT_EQ(option.status, 2);
    // Only the first line is compared, as the hint to try --help follows it.
    EXPECT_EQ(option.err.substr(0, option.err.find('\n')),
              "marbelin-check: unknown option '--\\x1B[2J'");
}

TEST_F(QuizFiles, OptionsEndAtDoubleDash) {
    // After "--" the word is a file name, relative to the working directory, so the message
    // depends on no file called --quiet being there.
    Result r = run({"--", "--quiet"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "marbelin-check: Cannot open file --quiet\n");
}

TEST_F(QuizFiles, CommandLineMistakesExitTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // An option alone does not stand in for a file. With --loud the error output has no line about
    // x.txt, since the unknown option ends the run first.
    const Case cases[] = {
        {{}, "marbelin-check: no quiz file given\nTry 'marbelin-check --help'.\n"},
        {{"--quiet"}, "marbelin-check: no quiz file given\nTry 'marbelin-check --help'.\n"},
        {{"--loud", "x.txt"},
         "marbelin-check: unknown option '--loud'\nTry 'marbelin-check --help'.\n"},
    };
    for (const Case& c : cases) {
        Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(QuizFiles, HelpAndVersionExitZero) {
    Result help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: marbelin-check [--quiet] FILE...\n", 0), 0u) << help.out;
    Result version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("marbelin-check ", 0), 0u) << version.out;
}

// The help names every ending the decks claim (the .xls refused among them is no deck).
TEST_F(QuizFiles, HelpListsEveryDeckFormat) {
    const std::string help = run({"--help"}).out;
    // The list is kept by hand: a new deck ending is checked only once it is added here.
    for (const char* ending : {".kvtml", ".csv", ".tsv", ".tab", ".ods", ".fods", ".xlsx", ".cards",
                               ".apkg", ".colpkg"}) {
        SCOPED_TRACE(ending);
        EXPECT_NE(decks::kindOfName(std::string("deck") + ending), decks::DeckKind::Quiz);
        // The comma makes sure the whole ending is found and not just the start of a longer one,
        // so the help must put a comma after each ending, the last included.
        EXPECT_NE(help.find(std::string(ending) + ","), std::string::npos) << help;
    }
}

} // namespace
} // namespace marbelin::check
