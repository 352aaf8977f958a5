/*
 * Feeds small quiz files, written as string literals, to the analysis and compares what it reports
 * with what is expected. In the table tests a Case goes to expectFindings, which makes a QuizText
 * of its bytes; findingsOf then runs analyse and check on it and gathers the findings in a
 * Collected sink. The number and order of the findings are compared as well as their content. The
 * remaining tests look at the order alone or at the Analysis itself: its line counts, its
 * questions and the encoding it settled on. One of them switches the locale of the whole process
 * for a moment and has to put it back.
 */
#include "check/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace marbelin::check {
namespace {

using namespace std::string_literals;

// One finding a case must produce. The line counts from 1, and line and problem are compared
// exactly, while the message need only contain says.
struct Expected {
    std::size_t line;
    Problem problem;
    std::string says = {}; // a part of the message, when it matters
};

// A whole file and the complete list of its findings, in order; an empty list means that the file
// must pass without any.
struct Case {
    const char* name;
    // Literals holding a NUL byte need the s suffix, or the string would end there. A \x escape
    // takes in all the hex digits that follow it, so a literal has to be split where the next
    // letter is one of a to f: "\xBF" "Capitals" keeps the C out of the escape.
    std::string bytes;
    std::vector<Expected> findings;
};

// Keeps every finding, in the order the checks hand them on.
class Collected : public FindingSink {
  public:
    std::vector<Finding> all;

  protected:
    // Keeps a copy, so the findings can still be compared after the check has returned.
    void receive(const Finding& finding) override { all.push_back(finding); }
};

std::vector<Finding> findingsOf(const QuizText& text) {
    Collected sink;
    check(text, analyse(text), sink);
    // The count is kept by the base class and the list by Collected, so this catches a finding
    // that was counted but not handed on, or the reverse.
    EXPECT_EQ(sink.count(), sink.all.size());
    return sink.all;
}

std::string describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += "  line " + std::to_string(f.line) + ": " + f.message + "\n";
    return text;
}

void expectFindings(const Case& c) {
    // Adds the name of the case to each failure below, as all the cases of a table share these
    // lines.
    SCOPED_TRACE(c.name);
    const QuizText text{std::string(c.bytes)};
    const std::vector<Finding> findings = findingsOf(text);
    // The loop indexes both lists with the same i, so it may only run when they are equally long.
    // ASSERT leaves just this function, and the caller goes on with the next case.
    ASSERT_EQ(findings.size(), c.findings.size()) << describe(findings);
    for (std::size_t i = 0; i < c.findings.size(); ++i) {
        const Finding& got = findings[i];
        const Expected& want = c.findings[i];
        EXPECT_EQ(got.line, want.line) << got.message;
        EXPECT_EQ(got.problem, want.problem) << got.message;
        // A row that leaves says out accepts any message, since an empty string is found at
        // position 0.
        EXPECT_NE(got.message.find(want.says), std::string::npos)
            << "message: " << got.message << "\nshould contain: " << want.says;
    }
}

// Since the findings are compared as a complete list, a row also fails when a second check fires
// on its file. Rows without findings hold the other side of a rule: six words pass as an answer
// where seven are running text, and a blank after the colon passes when every question has one.
TEST(Analyse, FindsEachMistakeInAFixtureOfItsOwn) {
    // Byte positions count from 1 within the line, and the bytes said to be ignored are those
    // after the NUL. In the row "NUL byte inside a line" the NUL follows the 12 bytes of
    // "Rome:Capital", so it is byte 13; after it come the 10 bytes of " of Italy?", a line break
    // and the 9 bytes of "Berlin:Q" with its break, 20 in all.
    const Case cases[] = {
        {"clean file with a preamble and a continuation line",
         "Capitals\nParis:Capital of France?\nThink of the Seine.\n\nRome:Capital of Italy?\n",
         {}},

        {"blank before the colon",
         "Paris :Capital of France?\n",
         {{1, Problem::BlankAtEnd, "answer \"Paris \" ends with a blank, which must be typed"}}},
        {"tab at the start",
         "Rome:Capital of Italy?\n\tParis:Capital of France?\n",
         {{2, Problem::BlankAtEnd, "answer \"\\tParis\" begins with a tab"}}},
        {"blanks at both ends",
         "  Paris\t :Q\n",
         {{1, Problem::BlankAtEnd, "begins with 2 blanks and ends with 2 blanks and tabs"}}},
        {"answer of blanks only",
         "   :Q\n",
         {{1, Problem::BlankAtEnd, "answer \"   \" is nothing but 3 blanks"}}},
        {"blanks inside an answer are fine", "New York:Largest city of the USA?\n", {}},

        {"empty answer",
         "Paris:Capital of France?\n:Press Answer without typing anything\n",
         {{2, Problem::EmptyAnswer, "empty answer"}}},

        {"prose with a colon after many words",
         "Paris:Capital of France?\nNote that in this quiz every answer is a city: spell it\n",
         {{2, Problem::RunningText,
           "answer \"Note that in this quiz every answer is a city\" has 10 words"}}},
        {"seven words are running text",
         "one two three four five six seven:Q\n",
         {{1, Problem::RunningText, "has 7 words"}}},
        {"six words are an answer", "The Old Man and the Sea:Novel by Hemingway?\n", {}},
        {"a hint on a line of its own",
         "Paris:Capital of France?\nRome:Capital of Italy?\nHint: not Milan\n"
         "Berlin:Capital of Germany?\n",
         {{3, Problem::RunningText, "a blank follows the colon, unlike in most questions"}}},
        {"running text is reported once",
         "Paris:Capital of France?\nRome:Capital of Italy?\nBerlin:Capital of Germany?\n"
         "Remember that every answer here is a city: spell it\n",
         {{4, Problem::RunningText, "has 8 words"}}},
        {"a blank after every colon is the file's style",
         "Paris: Capital of France?\nRome: Capital of Italy?\n",
         {}},

        {"web address cutting a line",
         "Paris:Capital of France?\nSee https://en.wikipedia.org/wiki/Paris for more\n",
         {{2, Problem::WebAddress,
           "web address \"https://en.wikipedia.org/wiki/Paris\" starts a question: the line "
           "is cut into answer \"See https\" and question "
           "\"//en.wikipedia.org/wiki/Paris for more\""}}},
        {"a bare web address",
         "Paris:Q\nhttp://example.org\n",
         {{2, Problem::WebAddress, "answer \"http\""}}},
        {"a web address after the colon is fine", "Paris:Read https://example.org first\n", {}},

        {"UTF-8 byte-order mark before a question line",
         "\xEF\xBB\xBFParis:Capital of France?\nRome:Capital of Italy?\n",
         {{1, Problem::ByteOrderMark,
           "UTF-8 byte-order mark, which is read as 3 bytes of the first line: the answer "
           "\"\\xEF\\xBB\\xBFParis\" begins with them"}}},
        {"UTF-8 byte-order mark before a preamble line",
         "\xEF\xBB\xBF"
         "Capitals\nParis:Q\n",
         {{1, Problem::ByteOrderMark, "3 bytes of the first line; save the file without it"}}},
        {"UTF-16 text",
         "\xFF\xFE:\0P\0:\0"s,
         {{1, Problem::ByteOrderMark,
           "UTF-16 (little-endian) byte-order mark, which is read as 2 bytes of the first line: "
           "the answer \"\xC3\xBF\xC3\xBE\" begins with them and can never be typed; the program "
           "reads 8-bit and UTF-8 text only: save the file as UTF-8"},
          {1, Problem::NulByte, "byte 4 of the line"}}},
        {"UTF-16 without a byte-order mark",
         "P\0a\0r\0i\0s\0:\0Q\0\n\0"s,
         {{1, Problem::Utf16,
           "every other byte is zero: the file looks like UTF-16 (little-endian) without a "
           "byte-order mark; the program reads 8-bit and UTF-8 text only: save the file as UTF-8"},
          {1, Problem::NulByte, "byte 2 of the line"},
          {1, Problem::NoQuestionLine}}},
        {"UTF-16, big-endian",
         "\0P\0a\0:\0Q"s,
         {{1, Problem::Utf16, "(big-endian)"},
          {1, Problem::NulByte},
          {1, Problem::NoQuestionLine}}},

        {"NUL byte inside a line",
         "Paris:Q\nRome:Capital\0 of Italy?\nBerlin:Q\n"s,
         {{2, Problem::NulByte,
           "a NUL byte at byte 13 of the line ends the text: the rest of the file, 20 bytes "
           "from here on, is ignored"}}},
        {"NUL byte at the start of a line",
         "Paris:Q\r\n\0Rome:Q\n"s,
         {{2, Problem::NulByte,
           "at byte 1 of the line ends the text: the rest of the file, 7 "
           "bytes"}}},
        {"NUL byte as the last byte",
         "Paris:Q\n\0"s,
         {{2, Problem::NulByte, "nothing follows it"}}},
        {"NUL byte before any line",
         "\0Paris:Q\n"s,
         {{1, Problem::NulByte, "8 bytes"}, {1, Problem::NoQuestionLine}}},

        {"NUL byte cutting a UTF-8 letter after one",
         "Caf\xC3\xA9:Q\nx:caf\xC3\0"s,
         {{2, Problem::UndefinedByte, "cut short by the NUL byte (0xC3, byte 6 of the line)"},
          {2, Problem::NulByte,
           "a NUL byte at byte 7 of the line cuts a UTF-8 character short (its one byte shows "
           "as \uFFFD) and ends the text: nothing follows it"}}},
        // With no letter of UTF-8 before it, the byte the NUL follows is an 8-bit letter.
        {"NUL byte after an 8-bit letter",
         "Paris:Capital of France?\nCafe in French?:caf\xE9\0"s,
         {{2, Problem::NulByte,
           "a NUL byte at byte 21 of the line ends the text: nothing follows it"}}},

        // Not UTF-8, and the locale's set (UTF-8) is not 8-bit: read as Windows-1252.
        {"an 8-bit file, rightly read as one", "Caf\xE9:Caf\xE9 cr\xE8me?\nline \x80\n", {}},
        {"answer with a byte the encoding does not define",
         "Caf\x81:Coffee house?\n",
         {{1, Problem::UndefinedByte,
           "answer \"Caf\\x81\" holds the byte 0x81 (byte 4 of the line), which Windows-1252 "
           "does not define: it can never be typed"}}},
        {"question text with a byte the encoding does not define",
         "caf\xE9:Caf\x9D?\n",
         {{1, Problem::UndefinedByte,
           "question text holds the byte 0x9D (byte 9 of the line), which Windows-1252 does not "
           "define: it shows as \uFFFD"}}},
        {"continuation line with a byte the encoding does not define",
         "cafe:Q\nline \x8F\xE9\n",
         {{2, Problem::UndefinedByte, "byte 0x8F (byte 6 of the line)"}}},
        {"preamble lines are never shown", "Caf\x81s\ncafe:Q\n", {}},
        {"valid UTF-8", "caf\xC3\xA9:Qu'est-ce qu'un caf\xC3\xA9 ?\n", {}},
        {"one Latin-1 word in a UTF-8 file",
         "cr\xC3\xA8me:Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\ne?\ncaf\xE9:Coffee?\n",
         {{3, Problem::StrayBytes,
           "byte 4 of the line (0xE9) is not UTF-8, though the rest of the file is: the whole "
           "file is therefore read as Windows-1252, so every UTF-8 letter in it will look wrong "
           "(\"\xC3\xA8\" shows as \"\xC3\x83\xC2\xA8\"); re-saving the file as UTF-8 mends it"}}},
        {"a few stray bytes in a UTF-8 file",
         "\xC3\xA9\xC3\xA9\xC3\xA9:Q\nabc:\xE9\xE9\n",
         {{2, Problem::StrayBytes,
           "byte 5 of the line (0xE9) is the first of 2 bytes that are not UTF-8 in a file "
           "otherwise of UTF-8"}}},
        // As many stray bytes as UTF-8 letters: an 8-bit file with a chance pair in it.
        {"mostly 8-bit", "\xC3\xA9:\xE9\n", {}},

        {"question repeated with the same answer",
         "Paris:Capital of France?\nRome:Capital of Italy?\nParis:Capital of France?\n",
         {{3, Problem::DuplicateQuestion, "question 3 repeats question 1 of line 1"}}},
        {"question repeated with another answer",
         "Paris:Capital of France?\nparis:Capital of France?\n",
         {{2, Problem::DuplicateQuestion, "with another answer: \"paris\" here, \"Paris\" there"}}},
        {"same first line, other continuation lines",
         "cat:Translate\nle chat\ndog:Translate\nle chien\n",
         {}},
        {"same question, separated by empty lines",
         "Paris:Capital of France?\n\n\nParis:Capital of France?\n",
         {{4, Problem::DuplicateQuestion, "question 2 repeats question 1"}}},

        {"no question line",
         "Just some notes\nwithout any colon\n",
         {{1, Problem::NoQuestionLine, "no question line"}}},
        {"empty file", "", {{1, Problem::NoQuestionLine}}},
    };
    for (const Case& c : cases)
        expectFindings(c);
}

TEST(Analyse, FindingsComeInLineOrder) {
    const QuizText text("\xEF\xBB\xBF :Q\nRome :Q\nRome :Q\n\0tail"s);
    std::vector<std::size_t> lines;
    for (const Finding& f : findingsOf(text))
        lines.push_back(f.line);
    // One line may have several findings, so equal neighbours are fine; only a step back to an
    // earlier line fails.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << testing::PrintToString(lines);
    // An empty list counts as sorted and would pass the check above; it would also leave front()
    // below without an element.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(findingsOf(text).front().problem, Problem::ByteOrderMark);
}

// The findings about the whole file are handed on with those of the line they name: those of
// how the file begins (byte-order mark, UTF-16, stray bytes) before the line's own, a NUL byte
// after them.
TEST(Analyse, FindingsOfTheWholeFileStandWithTheirLine) {
    // The files with a stray byte have two UTF-8 letters against one 0xE9, because with equal
    // numbers the file would pass as an 8-bit one and give no such finding. In the row "NUL byte
    // after a continuation line, before a later mistake" the blank answer " " stands behind the
    // NUL, where the text has ended, so it must not be reported.
    const Case cases[] = {
        {"stray byte on a line with a mistake of its own",
         "\xC3\xA9\xC3\xA9:Q1\n caf\xE9:Q2\n",
         {{2, Problem::StrayBytes, "byte 5 of the line (0xE9)"},
          {2, Problem::BlankAtEnd, "begins with a blank"}}},
        {"stray byte in the preamble",
         "caf\xE9 notes\n :Q1\n\xC3\xA9\xC3\xA9:Q2\n",
         {{1, Problem::StrayBytes}, {2, Problem::BlankAtEnd}}},
        {"NUL byte after a repeated question",
         "a:Q\nRome :Q\0 tail"s,
         {{2, Problem::BlankAtEnd},
          {2, Problem::DuplicateQuestion, "question 2 repeats question 1 of line 1"},
          {2, Problem::NulByte, "5 bytes"}}},
        {"NUL byte after a continuation line, before a later mistake",
         "a:Q\nmore\x81\0 :Q\n"s,
         {{2, Problem::UndefinedByte}, {2, Problem::NulByte}}},
        {"byte-order mark before the first question's mistakes",
         "\xEF\xBB\xBF:Q\n:Q\n",
         {{1, Problem::ByteOrderMark},
          {2, Problem::EmptyAnswer},
          {2, Problem::DuplicateQuestion, "with another answer"}}},
        {"same question with the same continuation lines",
         "cat:Translate\nle chat\n\nchat:Translate\nle chat\n",
         {{4, Problem::DuplicateQuestion, "question 2 repeats question 1 of line 1"}}},
    };
    for (const Case& c : cases)
        expectFindings(c);
}

TEST(Analyse, ListsTheQuestionsAsTheProgramIndexesThem) {
    // The text has a preamble line, an empty line between two questions, a second colon within a
    // question and an empty answer, each of which could upset the splitting or the counting.
    const QuizText text("European capitals\n"
                        "Paris:Capital of France?\n"
                        "Think of the river Seine.\n"
                        "\n"
                        "Rome:Capital of Italy? Hint: not Milan\n"
                        ":Press Answer without typing anything\n");
    const Analysis analysis = analyse(text);
    EXPECT_EQ(analysis.lineCount, 6u);
    EXPECT_EQ(analysis.preambleLines, 1u);
    // The entries are taken by index below, so a wrong number of questions has to stop the test
    // here.
    ASSERT_EQ(analysis.questions.size(), 3u);

    const QuestionEntry& q1 = analysis.questions[0];
    // Numbers start at 1 while the vector starts at 0, so questions[0] is question 1 and
    // questions[2] is question 3.
    EXPECT_EQ(q1.number, 1u);
    EXPECT_EQ(q1.line, 2u);
    EXPECT_EQ(q1.answer, "Paris");
    EXPECT_EQ(q1.text, "Capital of France?");
    EXPECT_EQ(q1.continuationLines, 2u);

    const QuestionEntry& q2 = analysis.questions[1];
    EXPECT_EQ(q2.line, 5u);
    EXPECT_EQ(q2.answer, "Rome");
    // Only the first colon splits the line; the one after "Hint" stays in the question's text.
    EXPECT_EQ(q2.text, "Capital of Italy? Hint: not Milan");
    EXPECT_EQ(q2.continuationLines, 0u);

    const QuestionEntry& q3 = analysis.questions[2];
    EXPECT_EQ(q3.number, 3u);
    // A line that starts with its colon is still a question and gets a number, although check
    // reports such an answer as empty.
    EXPECT_EQ(q3.answer, "");
    EXPECT_EQ(q3.text, "Press Answer without typing anything");
}

TEST(Analyse, CountsLinesAsTheProgramSplitsThem) {
    // A lone CR ends a line, LF CR is two line breaks, and a final break adds no line.
    const QuizText text("notes\ra:b\n\rmore\r\n");
    const Analysis analysis = analyse(text);
    // The four lines are "notes", "a:b", an empty one between the LF and the CR, and "more"; the
    // CR LF at the end is a single break.
    EXPECT_EQ(analysis.lineCount, 4u);
    EXPECT_EQ(analysis.preambleLines, 1u);
    ASSERT_EQ(analysis.questions.size(), 1u);
    EXPECT_EQ(analysis.questions[0].line, 2u);
    EXPECT_EQ(analysis.questions[0].continuationLines, 2u);
}

TEST(Analyse, NoQuestionLineMeansEveryLineIsPreamble) {
    const Analysis analysis = analyse(QuizText("a\nb\n"));
    // The break after "b" starts no third line, so two lines are counted.
    EXPECT_EQ(analysis.preambleLines, 2u);
    EXPECT_TRUE(analysis.questions.empty());
}

// A UTF-8 file is UTF-8 whatever the locale: even in the C locale, whose set is ASCII, its
// accented letters are letters; a file that is not UTF-8 is read as Windows-1252 there too.
TEST(Analyse, TheEncodingIsTheProgramsDecision) {
    // The same word in two encodings: the last letter is the pair C3 A9 in UTF-8 and the single
    // byte E9 in Latin-1, which is not valid UTF-8 before a colon.
    const QuizText utf8("caf\xC3\xA9:Q\n");
    const QuizText latin1("caf\xE9:Q\n");
    EXPECT_EQ(analyse(utf8).encoding, "UTF-8");
    EXPECT_EQ(analyse(latin1).encoding, "WINDOWS-1252");

    // Calling setlocale with a null pointer only asks for the current name. It is copied into a
    // string because the next call may overwrite the buffer it points to.
    std::string saved = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    // All that depends on the locale is worked out between the two switches and compared after the
    // second one, so the failure messages and the tests that follow run in the locale they started
    // with.
    const Analysis utf8InC = analyse(utf8);
    const std::vector<Finding> utf8InCFindings = findingsOf(utf8);
    const Analysis latin1InC = analyse(latin1);
    std::setlocale(LC_CTYPE, saved.c_str());

    EXPECT_EQ(utf8InC.encoding, "UTF-8");
    // Were the letters judged by the C locale's ASCII set, the two bytes of the accented letter in
    // the answer could be reported as undefined; no finding at all may come up.
    EXPECT_TRUE(utf8InCFindings.empty()) << describe(utf8InCFindings);
    EXPECT_EQ(latin1InC.encoding, "WINDOWS-1252");
}

} // namespace
} // namespace marbelin::check
