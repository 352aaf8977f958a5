#include "check/analysis.h"
#include "check/report.h"
#include "engine/text_escape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace marbelin::check {
namespace {

std::string listing(const QuizText& text) {
    std::ostringstream out;
    printListing(out, analyse(text));
    return out.str();
}

struct Warned {
    std::string text; // what was written
    std::size_t count = 0;
};

// The warnings about text, as the program writes them for a file of the given name.
Warned warnings(const std::string& fileName, const QuizText& text) {
    std::ostringstream out;
    WarningWriter writer(out, fileName);
    check(text, analyse(text), writer);
    writer.finish();
    return {out.str(), writer.count()};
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
    // The file is not UTF-8, so read as Windows-1252: é is a letter, 0x81 no character.
    EXPECT_EQ(listing(QuizText("a:tab\there, bell\x07, Latin-1 \xE9, \x81")),
              "  1  line 1  \"a\"  tab\\there, bell\\x07, Latin-1 \xC3\xA9, \\x81\n");
}

TEST(Warnings, NameFileAndLineAsCompilersDo) {
    EXPECT_EQ(warnings("quiz.txt", QuizText("Paris:Q\n:Q2\n")).text,
              "quiz.txt:2: warning: empty answer: only an empty answer box counts as right\n");
}

// The first kWarningLimit warnings of a file are written, in line order; past that, one note
// says how many more there were, and the count still holds them all.
TEST(Warnings, StopAtTheLimitWithANoteOfTheRest) {
    struct Case {
        std::size_t faultyLines; // each with one warning: an empty answer
        std::string note;        // the last line written, when there is one
    };
    const Case cases[] = {
        {0, ""},
        {kWarningLimit - 1, ""},
        {kWarningLimit, ""},
        {kWarningLimit + 1, "q.txt: note: 1 more warning not shown"},
        {kWarningLimit + 150, "q.txt: note: 150 more warnings not shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faultyLines);
        std::string bytes = "Paris:Q0\n";
        for (std::size_t i = 1; i <= c.faultyLines; ++i)
            bytes += ":Q" + std::to_string(i) + "\n";
        const Warned warned = warnings("q.txt", QuizText(bytes));
        EXPECT_EQ(warned.count, c.faultyLines);

        std::vector<std::string> rows;
        std::istringstream in(warned.text);
        for (std::string row; std::getline(in, row);)
            rows.push_back(row);
        const std::size_t shown = std::min(c.faultyLines, kWarningLimit);
        ASSERT_EQ(rows.size(), shown + (c.note.empty() ? 0 : 1)) << warned.text;
        for (std::size_t i = 0; i < shown; ++i) {
            EXPECT_EQ(rows[i], "q.txt:" + std::to_string(i + 2) +
                                   ": warning: empty answer: only an empty answer box counts "
                                   "as right");
        }
        if (!c.note.empty()) {
            EXPECT_EQ(rows.back(), c.note);
        }
    }
}

TEST(Warnings, EscapeTheFileNameAsAnswersAre) {
    // A line break or a terminal control sequence in the name must not break the form.
    const std::string name = "quiz\n\x1B[2Jone.txt";
    const std::string shown = "quiz\\x0A\\x1B[2Jone.txt";
    const QuizText text(":Q\n");
    const Warned warned = warnings(name, text);
    std::ostringstream summary;
    printSummary(summary, name, analyse(text), warned.count);
    EXPECT_EQ(warned.text, shown + ":1: warning: empty answer: only an empty answer box counts "
                                   "as right\n");
    EXPECT_EQ(summary.str(),
              shown + ": 1 line, 1 question, 0 preamble lines, read as UTF-8, 1 warning\n");
}

// Every row of the listing and every warning quotes a short prefix of a huge field, however
// large and however escaped the field is.
TEST(Report, HugeFieldsGiveShortRows) {
    const std::string bad(1 << 20, '\x81');  // four characters each once escaped
    const std::string bell(1 << 20, '\x07'); // likewise
    const std::string bytes = " " + bad + ":" + bell + "\nx:" + bell + "\n";
    const QuizText text(bytes);
    std::ostringstream out;
    printListing(out, analyse(text));
    const std::string warnedText = warnings("q.txt", text).text;

    auto rows = [](const std::string& all) {
        std::vector<std::string> lines;
        std::istringstream in(all);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> listed = rows(out.str());
    const std::vector<std::string> warned = rows(warnedText);
    ASSERT_EQ(listed.size(), 2u);
    // a blank and invalid bytes in the first answer, a question repeated with another answer
    ASSERT_EQ(warned.size(), 3u) << warnedText.substr(0, 2000);
    for (const std::string& row : listed)
        EXPECT_LE(row.size(), 3 * kQuoteWidth) << row.substr(0, 1000);
    for (const std::string& row : warned)
        EXPECT_LE(row.size(), 5 * kQuoteWidth) << row.substr(0, 1000);
    EXPECT_EQ(listed[0].substr(0, 19), "  1  line 1  \" \\x81");
    EXPECT_NE(listed[0].find("\"\u2026  \\x07\\x07"), std::string::npos) << listed[0];
    EXPECT_EQ(listed[0].substr(listed[0].size() - 7), "\\x07\u2026");
}

TEST(Summary, CountsLinesQuestionsPreambleAndWarnings) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"Capitals\nParis:Q1\nRome:Q2\n",
         "q.txt: 3 lines, 2 questions, 1 preamble line, read as UTF-8, no warnings\n"},
        {"Paris:Q\nmore\n",
         "q.txt: 2 lines, 1 question, 0 preamble lines, read as UTF-8, no warnings\n"},
        {"", "q.txt: 0 lines, 0 questions, 0 preamble lines, read as UTF-8, 1 warning\n"},
        {"a\nb\n :Q\n", "q.txt: 3 lines, 1 question, 2 preamble lines, read as UTF-8, 1 warning\n"},
        {" :Q\n:R\n", "q.txt: 2 lines, 2 questions, 0 preamble lines, read as UTF-8, 2 warnings\n"},
        {"caf\xE9:Q\n",
         "q.txt: 1 line, 1 question, 0 preamble lines, read as Windows-1252, no warnings\n"},
    };
    for (const Case& c : cases) {
        const QuizText text(c.bytes);
        std::ostringstream out;
        printSummary(out, "q.txt", analyse(text), warnings("q.txt", text).count);
        EXPECT_EQ(out.str(), c.expected) << testing::PrintToString(c.bytes);
    }
}

} // namespace
} // namespace marbelin::check
