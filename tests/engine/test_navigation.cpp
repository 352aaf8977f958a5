/*
 * Moves through a quiz in the drill's three ways: to the next question in the file, to a random
 * one, and to one given by number. Each test loads a quiz into a fake window, sets the controls as
 * a user would, calls the drill and compares what the controls show with the drill's state. Next
 * and Next Rand both end with the finished text once every question has been attempted, whether
 * right or wrong. Skip To goes to answered questions as well, and a number it refuses must leave
 * the drill as it was.
 */
#include "engine/errors.h"
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

#include <set>

namespace marbelin {
namespace {

using test::FakeWindow;
using test::kSixLines;
using Lines = std::vector<std::string>;

// Question k stands on line k, counted from 0, so currentLine can be compared with question
// numbers directly.
std::string questions(int n) {
    return test::numberedQuestions(n);
}

TEST(Next, MovesInFileOrderAndShowsAnsweredQuestionsToo) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Paris");
    w.drill.next();
    EXPECT_EQ(w.QNum.value, "Question 2");
    // Going back to the answered question 1 moves the starting point: the next call continues from
    // there and shows question 2 a second time.
    w.Skip.value = "1";
    w.drill.skipTo();
    w.drill.next();
    EXPECT_EQ(w.QNum.value, "Question 2");
    EXPECT_EQ(w.Question.lines, (Lines{"Capital of Italy? Hint: not Milan"}));
}

TEST(Next, EndsWhenEveryQuestionWasAttempted) {
    FakeWindow w;
    w.start(kSixLines);
    w.Skip.value = "3";
    w.drill.skipTo();
    // The empty text is the right answer to question 3. Skip still holds "3", so the call below
    // returns to the same question.
    w.answer("");
    w.drill.skipTo(); // last question again, position on the last line
    // Questions 1 and 2 are still open, so the quiz is not over, although no question follows this
    // one.
    w.drill.next();   // scans from the last line: shows question 3 again
    EXPECT_EQ(w.QNum.value, "Question 3");
    w.Skip.value = "1";
    w.drill.skipTo();
    w.answer("x");
    w.drill.next();
    w.answer("x");
    EXPECT_EQ(w.state().attempted, 3);
    const auto before = w.state();
    // Calling it twice shows that the end is stable: only the text changes, while position, line
    // and verdict stay those of the last question answered.
    for (int i = 0; i < 2; ++i) {
        w.drill.next();
        EXPECT_EQ(w.Question.lines, (Lines{kFinishedText}));
    }
    EXPECT_EQ(w.state().position, before.position);
    EXPECT_EQ(w.state().currentLine, before.currentLine);
    EXPECT_EQ(w.state().answerState, before.answerState);
}

TEST(NextRand, NeverRepeatsAndEndsWithTheMessage) {
    for (std::uint32_t seed : {1u, 2u, 12345u}) {
        FakeWindow w;
        w.start(questions(40));
        w.drill.seedRandom(seed);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 40; ++i) {
            const std::int32_t shown = w.state().currentLine;
            seen.insert(shown);
            w.answer("wrong");
            w.drill.nextRandom();
            // The 40th answer leaves nothing to draw, so only the first 39 draws can be checked
            // for a new, unseen line.
            if (i < 39) {
                EXPECT_NE(w.state().currentLine, shown) << "seed " << seed;
                EXPECT_FALSE(seen.count(w.state().currentLine)) << "seed " << seed;
                EXPECT_EQ(w.drill.lineStatus(w.state().currentLine), lsUnseen);
            }
        }
        EXPECT_EQ(seen.size(), 40u);
        EXPECT_EQ(w.Question.lines, (Lines{kFinishedText}));
    }
}

// Nothing is answered here, so both questions stay open for all 20 draws, and each draw has to
// switch to the other one.
TEST(NextRand, NeverShowsTheQuestionOnDisplayWhileOthersAreLeft) {
    FakeWindow w;
    w.start(questions(2));
    w.drill.seedRandom(99);
    for (int i = 0; i < 20; ++i) {
        const std::int32_t shown = w.state().currentLine;
        w.drill.nextRandom();
        EXPECT_NE(w.state().currentLine, shown);
    }
}

// The rule against drawing the question on display has to give way when no other is open; a draw
// that kept rejecting it would never return.
TEST(NextRand, ShowsTheQuestionOnDisplayWhenItIsTheOnlyOneLeft) {
    FakeWindow w;
    w.start(questions(3));
    w.answer("x");
    w.drill.next();
    w.answer("x");
    w.drill.next();
    ASSERT_EQ(w.QNum.value, "Question 3");
    // Overwrites the text, so that the check below proves the question was written again and not
    // merely left standing.
    w.Question.lines = {"scribbled"};
    w.drill.nextRandom(); // must return
    EXPECT_EQ(w.QNum.value, "Question 3");
    EXPECT_EQ(w.Question.lines, (Lines{"question 3"}));
    EXPECT_EQ(w.state().answerState, asReady);

    // The single question of a one-question quiz, before it was answered.
    FakeWindow one;
    one.start("only:one\n");
    one.drill.nextRandom();
    EXPECT_EQ(one.Question.lines, (Lines{"one"}));
    one.answer("only");
    one.drill.nextRandom();
    EXPECT_EQ(one.Question.lines, (Lines{kFinishedText}));
}

// Covers both ways of having no questions: no file opened at all, and a file in which no line has
// a colon.
TEST(NextRand, WithoutQuestionsEndsAtOnce) {
    FakeWindow before;
    before.drill.nextRandom();
    EXPECT_EQ(before.Question.lines, (Lines{kFinishedText}));
    FakeWindow notes;
    notes.start("no\nquestions\n");
    notes.drill.nextRandom();
    EXPECT_EQ(notes.Question.lines, (Lines{kFinishedText}));
}

TEST(NextRand, ThenNextContinuesAfterTheChosenQuestion) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        FakeWindow w;
        w.start(questions(30));
        w.drill.seedRandom(seed);
        w.drill.nextRandom();
        const std::int32_t chosen = w.state().currentLine;
        w.drill.next();
        // After the last question, Next shows it again.
        EXPECT_EQ(w.state().currentLine, chosen == 30 ? 30 : chosen + 1) << "seed " << seed;
        // Counts the seeds that did not draw question 30. If all five had, the test would only
        // have seen the last question repeated.
        checked += chosen != 30;
    }
    EXPECT_GT(checked, 0);
}

TEST(SkipTo, ShowsTheQuestionByNumber) {
    struct Case {
        std::string text;
        std::string qnum;
    };
    // A leading blank, a plus sign and hexadecimal with $ or 0x are all accepted: "$A" is 10. A
    // trailing blank is not, as the next test shows.
    const Case cases[] = {{"1", "Question 1"},  {"12", "Question 12"}, {" 2", "Question 2"},
                          {"+2", "Question 2"}, {"$A", "Question 10"}, {"0xA", "Question 10"}};
    for (const auto& c : cases) {
        FakeWindow w;
        w.start(questions(12));
        w.Skip.value = c.text;
        w.drill.skipTo();
        EXPECT_EQ(w.QNum.value, c.qnum) << c.text;
    }
}

TEST(SkipTo, RefusesBeforeChangingAnything) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The bounds message gives the index, which is the number less one: 4 in a quiz of three
    // questions gives 3. "$FFFFFFFF" is read as the 32-bit value -1 and gives -2. The smallest
    // 32-bit number gives -2147483649, so the subtraction must be done in a wider type.
    const Case cases[] = {
        {"Question #", "'Question #' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"2 ", "'2 ' is not a valid integer value"},
        {"0", "List index out of bounds (-1)"},
        {"4", "List index out of bounds (3)"},
        {"$FFFFFFFF", "List index out of bounds (-2)"},
        {"-2147483648", "List index out of bounds (-2147483649)"},
        {"2147483647", "List index out of bounds (2147483646)"},
    };
    for (const auto& c : cases) {
        FakeWindow w;
        w.start(kSixLines);
        // A wrong answer first, so that the state differs from that of a freshly shown question
        // and any reset by the refused call would be noticed.
        w.answer("Lyon");
        const auto before = w.state();
        const Lines shown = w.Question.lines;
        w.Skip.value = c.text;
        try {
            w.drill.skipTo();
            ADD_FAILURE() << c.text << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.message);
            const bool convert = dynamic_cast<const EConvertError*>(&e) != nullptr;
            // Checks the type both ways: text that is no number must raise EConvertError, and a
            // number out of range must not.
            EXPECT_EQ(convert, c.message.find("valid integer") != std::string::npos);
        }
        EXPECT_EQ(w.state().position, before.position) << c.text;
        EXPECT_EQ(w.state().answerState, asWrong) << c.text;
        EXPECT_EQ(w.Question.lines, shown) << c.text;
    }
}

// The text "1" converts well, so the error has to come from the empty question list.
TEST(SkipTo, WithoutQuestionsEveryNumberIsOutOfBounds) {
    FakeWindow w;
    w.Skip.value = "1";
    EXPECT_THROW(w.drill.skipTo(), EStringListError);
}

} // namespace
} // namespace marbelin
