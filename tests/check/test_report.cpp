#include "analysis.h"
#include "report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace marbelin::check {
namespace {

std::string listing(const QuizText& text) {
    std::ostringstream out;
    printListing(out, analyse(text));
    return out.str();
}

TEST(Listing, ShowsEachQuestionWithItsLineAnswerTextAndContinuations) {
    const QuizText text("European capitals\n"
                        "Paris:Capital of France?\n"
                        "Think of the river Seine.\n"
                        "\n"
                        "Rome :Capital of Italy?\n"
                        "\tOslo:\n"
                        "Bern:Capital of Switzerland?\n"
                        "Not Zurich.\n");
    EXPECT_EQ(listing(text), "  1  line 2  \"Paris\"  Capital of France?  (+2 lines)\n"
                             "  2  line 5  \"Rome \"  Capital of Italy?\n"
                             "  3  line 6  \"\\tOslo\"\n"
                             "  4  line 7  \"Bern\"  Capital of Switzerland?  (+1 line)\n");
}

TEST(Listing, AlignsNumbersOfSeveralDigits) {
    std::string bytes;
    for (int i = 1; i <= 10; ++i)
        bytes += std::to_string(i * 7) + ":7 x " + std::to_string(i) + "\n";
    const std::string shown = listing(QuizText(bytes));
    EXPECT_NE(shown.find("\n   9  line  9  \"63\"  7 x 9\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\n  10  line 10  \"70\"  7 x 10\n"), std::string::npos) << shown;
}

TEST(Listing, EscapesControlAndInvalidBytesInTheQuestionText) {
    EXPECT_EQ(listing(QuizText("a:tab\there, bell\x07, Latin-1 \xE9")),
              "  1  line 1  \"a\"  tab\\there, bell\\x07, Latin-1 \\xE9\n");
}

TEST(Warnings, NameFileAndLineAsCompilersDo) {
    std::ostringstream out;
    printWarnings(out, "quiz.txt", analyse(QuizText("Paris:Q\n:Q2\n")));
    EXPECT_EQ(out.str(),
              "quiz.txt:2: warning: empty answer: only an empty answer box counts as right\n");
}

TEST(Summary, CountsLinesQuestionsPreambleAndWarnings) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"Capitals\nParis:Q1\nRome:Q2\n",
         "q.txt: 3 lines, 2 questions, 1 preamble line, no warnings\n"},
        {"Paris:Q\nmore\n", "q.txt: 2 lines, 1 question, 0 preamble lines, no warnings\n"},
        {"", "q.txt: 0 lines, 0 questions, 0 preamble lines, 1 warning\n"},
        {"a\nb\n :Q\n", "q.txt: 3 lines, 1 question, 2 preamble lines, 1 warning\n"},
        {" :Q\n:R\n", "q.txt: 2 lines, 2 questions, 0 preamble lines, 2 warnings\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        printSummary(out, "q.txt", analyse(QuizText(c.bytes)));
        EXPECT_EQ(out.str(), c.expected) << testing::PrintToString(c.bytes);
    }
}

} // namespace
} // namespace marbelin::check
