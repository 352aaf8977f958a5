/*
 * Exercises how the drill fills its controls from a loaded quiz, with a FakeWindow whose controls
 * are plain values the tests read back. showQuestion scans from the stored position for a question
 * line, shows it with the lines that continue it, and leaves the position where the next scan
 * begins. Successive calls therefore walk through the file, and an expectation often depends on
 * the calls made before it. The last tests cover the score line, the position display and the
 * reseeding of the random draws.
 */
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

namespace marbelin {
namespace {

using test::FakeWindow;
using test::kSixLines;
using Lines = std::vector<std::string>;

TEST(showQuestion, WalksTheSixLineExampleInFileOrder) {
    FakeWindow w;
    w.open(kSixLines);
    w.drill.start();
    EXPECT_TRUE(w.Group.visible);
    EXPECT_FALSE(w.Start.visible);
    EXPECT_EQ(w.Question.lines, (Lines{"Capital of France?", "Think of the river Seine.", ""}));
    EXPECT_EQ(w.QNum.value, "Question 1");
    EXPECT_EQ(w.state().currentLine, 1);
    EXPECT_EQ(w.drill.expectedAnswer(), "Paris");
    EXPECT_EQ(w.drill.questionText(), "Capital of France?");
    EXPECT_EQ(w.state().position, 4);

    w.drill.showQuestion();
    EXPECT_EQ(w.Question.lines, (Lines{"Capital of Italy? Hint: not Milan"}));
    EXPECT_EQ(w.QNum.value, "Question 2");
    EXPECT_EQ(w.state().position, 5);

    // The last line is the last question: the scan stays on it and shows it again and again.
    for (int i = 0; i < 2; ++i) {
        w.drill.showQuestion();
        EXPECT_EQ(w.Question.lines, (Lines{"Press Answer without typing anything"}));
        EXPECT_EQ(w.drill.expectedAnswer(), "");
        EXPECT_EQ(w.QNum.value, "Question 3");
        EXPECT_EQ(w.state().currentLine, 5);
        EXPECT_EQ(w.state().position, 5);
    }
}

TEST(showQuestion, AfterATrailingContinuationLineTheNextScanFindsNothing) {
    FakeWindow w;
    w.start(kSixLines + "one more line\r\n");
    w.drill.showQuestion();
    w.drill.showQuestion();
    EXPECT_EQ(w.Question.lines, (Lines{"Press Answer without typing anything", "one more line"}));
    EXPECT_EQ(w.state().position, 6);

    w.Ans.value = "typed";
    w.drill.answer(); // leaves the question closed
    w.drill.showQuestion();
    // A scan that finds nothing empties the question area and sets the state back to asReady, but
    // the number and currentLine still describe question 3.
    EXPECT_TRUE(w.Question.lines.empty());
    EXPECT_EQ(w.QNum.value, "Question 3");
    EXPECT_EQ(w.state().currentLine, 5);
    EXPECT_EQ(w.state().answerState, asReady);
    EXPECT_EQ(w.state().position, 6);
    EXPECT_EQ(w.drill.expectedAnswer(), "");
}

TEST(showQuestion, EdgeFiles) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines question;
        std::string qnum;
        std::int32_t position;
    };
    // When no further question line follows, the position ends on the last line, count - 1: three
    // lines give 2 and an empty file gives -1. The first colon alone splits a line, so a:b:c asks
    // "b:c".
    const Case cases[] = {
        {"only colon at the end", "answer:", {""}, "Question 1", 0},
        {"no question line", "just\nsome\nnotes\n", {}, "Question 1", 2},
        {"empty file", "", {}, "Question 1", -1},
        {"colons after the first", "a:b:c\n", {"b:c"}, "Question 1", 0},
        {"preamble then question", "x\ny\nA:Q\nmore", {"Q", "more"}, "Question 1", 3},
    };
    for (const auto& c : cases) {
        FakeWindow w;
        w.start(c.bytes);
        EXPECT_EQ(w.Question.lines, c.question) << c.name;
        EXPECT_EQ(w.QNum.value, c.qnum) << c.name;
        EXPECT_EQ(w.state().position, c.position) << c.name;
        w.drill.refreshScore();
        EXPECT_EQ(w.scanPosition.value, std::to_string(c.position)) << c.name;
    }
}

TEST(showQuestion, ReplacesAVerdictLeftInTheQuestionArea) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Paris");
    EXPECT_EQ(w.Question.lines, (Lines{kCorrectText}));
    w.drill.showQuestion();
    EXPECT_EQ(w.Question.lines, (Lines{"Capital of Italy? Hint: not Milan"}));
}

TEST(showQuestion, LeavesAnsAndAnsBoxAlone) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Lyon");
    w.drill.showQuestion();
    EXPECT_EQ(w.Ans.value, "Lyon");
    EXPECT_EQ(w.AnsBox.value, "Paris");
}

TEST(scoreTimer, WritesScoreAndPosition) {
    FakeWindow w;
    // Before a load the position is 0, unlike the -1 that an empty file leaves.
    w.drill.refreshScore();
    EXPECT_EQ(w.Score.value, "Score: 0/0");
    EXPECT_EQ(w.scanPosition.value, "0");
    w.start(kSixLines);
    w.answer("Paris");
    w.drill.refreshScore();
    EXPECT_EQ(w.Score.value, "Score: 1/1");
    EXPECT_EQ(w.scanPosition.value, "4");
}

TEST(reseed, RestartsFromTheClockInWholeSeconds) {
    // Two reseeds in the same second give the same draws; another second gives others.
    auto drawsAfterReseed = [](std::int64_t now) {
        FakeWindow w;
        w.start(test::numberedQuestions(50));
        // Loading has already reseeded the drill, so the fixed time takes effect through the
        // explicit reseed below.
        w.drill.setClock([now] { return now; });
        w.drill.reseed();
        Lines shown;
        for (int i = 0; i < 5; ++i) {
            w.drill.nextRandom();
            shown.push_back(w.QNum.value);
        }
        return shown;
    };
    EXPECT_EQ(drawsAfterReseed(1700000000), drawsAfterReseed(1700000000));
    EXPECT_NE(drawsAfterReseed(1700000000), drawsAfterReseed(1700000001));
}

} // namespace
} // namespace marbelin
