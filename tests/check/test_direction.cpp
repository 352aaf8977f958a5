// The checker in each direction: the listing and warnings of the quiz a deck becomes asked the
// other way or both ways, --convert writing that quiz, and the options that do not fit.
#include "checker_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marbelin::check {
namespace {

using Directions = CheckerFiles;

// Runs one two-entry deck through a table of option sets and compares exit status, standard output
// and standard error in full. The status is 0 when nothing is warned about, 1 when an entry is
// left out and 2 when the options are refused, in which case nothing is listed.
TEST_F(Directions, ListingAndConvertFollowTheDirection) {
    // The second entry's French holds a colon: it cannot answer, but it can ask.
    const std::string deck = write("animals.csv", "Hund,chien\nKatze,\"chat: le\"\n");
    // Expected whenever the French column answers, so both the plain and the both-ways cases use
    // it. With --reverse alone "chat: le" is only asked, and the warning must not appear.
    const std::string warning = deck + ":2: warning: entry left out: an answer holds a colon\n";
    // Both ways counts each entry once per direction: 2 entries become 4, and the one answered by
    // "chat: le" is left out, leaving 3 questions.
    const struct {
        std::vector<std::string> args;
        int status;
        // With --convert this is the quiz alone, written answer first. "Katze:chat: le" shows that
        // a colon may stand in the question, after the one that ends the answer.
        std::string out;
        // With --convert the summary moves here, after any warning, so that it does not mix with
        // the quiz.
        std::string err;
    } cases[] = {
        {{},
         1,
         "  1  line 1  \"chien\"  Hund\n" + deck +
             ": 2 entries, 1 question, 1 left out, read as UTF-8, 1 warning\n",
         warning},
        {{"--reverse"},
         0,
         "  1  line 1  \"Hund\"  chien\n  2  line 2  \"Katze\"  chat: le\n" + deck +
             ": 2 entries, 2 questions, 0 left out, read as UTF-8, no warnings\n",
         ""},
        {{"--ask", "2", "--answer", "1"},
         0,
         "  1  line 1  \"Hund\"  chien\n  2  line 2  \"Katze\"  chat: le\n" + deck +
             ": 2 entries, 2 questions, 0 left out, read as UTF-8, no warnings\n",
         ""},
        {{"--both-ways"},
         1,
         "  1  line 1  \"chien\"  Hund\n  2  line 1  \"Hund\"  chien\n"
         "  3  line 2  \"Katze\"  chat: le\n" +
             deck + ": 4 entries, 3 questions, 1 left out, read as UTF-8, 1 warning\n",
         warning},
        {{"--convert", "--reverse"},
         0,
         "Hund:chien\nKatze:chat: le\n",
         deck + ": 2 entries, 2 questions, 0 left out, read as UTF-8, no warnings\n"},
        {{"--both-ways", "--convert"},
         1,
         "chien:Hund\nHund:chien\nKatze:chat: le\n",
         warning + deck + ": 4 entries, 3 questions, 1 left out, read as UTF-8, 1 warning\n"},
        {{"--ask", "3", "--answer", "1"},
         2,
         "",
         "marbelin-check: Cannot read " + deck + ": the file has no column 3: it has 2\n"},
        {{"--convert", "--ask", "1", "--answer", "3"},
         2,
         "",
         "marbelin-check: Cannot read " + deck + ": the file has no column 3: it has 2\n"},
        {{"--ask", "1"},
         2,
         "",
         "marbelin-check: --ask and --answer go together: name the column asked and the column "
         "answered\nTry 'marbelin-check --help'.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The deck goes last, after complete options; the lone "--ask 1" therefore fails for want
        // of --answer.
        args.push_back(deck);
        std::string trace;
        for (const auto& a : args)
            trace += a + " ";
        // Names the failing case by its whole command line, since the cases share one set of
        // checks.
        SCOPED_TRACE(trace);
        const Result r = run(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// A quiz file has one direction: an option for another is refused, and nothing is listed.
TEST_F(Directions, AQuizFileRefusesEveryDirectionOption) {
    const std::string quiz = write("capitals.txt", "Paris:Capital of France?\n");
    // Columns 1 and 2 would fit a two-column deck, so the refusal here comes from the kind of
    // file, not from the numbers.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"--reverse"},
                                                    {"--both-ways"},
                                                    {"--ask", "1", "--answer", "2"}}) {
        std::vector<std::string> args = options;
        args.push_back(quiz);
        SCOPED_TRACE(options.front());
        const Result r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // One message serves all three option sets.
        EXPECT_EQ(r.err, "marbelin-check: Cannot read " + quiz +
                             ": a quiz file asks its questions one way: the direction options "
                             "are for decks\n");
    }
}

} // namespace
} // namespace marbelin::check
