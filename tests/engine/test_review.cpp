#include "engine/errors.h"
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace marbelin {
namespace {

using test::FakeWindow;
using test::kLines023;
using Lines = std::vector<std::string>;

// kLines023 with its questions 1 and 3 (lines 0 and 3) answered wrongly, question 2 on display.
struct ReviewFixture : ::testing::Test {
    FakeWindow w;
    void SetUp() override {
        w.start(kLines023);
        w.answer("wrong");
        w.Skip.value = "3";
        w.drill.skipTo();
        w.answer("wrong");
        w.Skip.value = "2";
        w.drill.skipTo();
    }
};

TEST_F(ReviewFixture, ListWrongRowsCarryNumberAndAnswer) {
    w.drill.listWrongAnswers();
    EXPECT_EQ(w.ListWrong.lines, (Lines{"#1 one", "#3 "}));
    // The question on display is still judged against its own answer.
    w.answer("two");
    EXPECT_EQ(w.AnsBox.value, "two");
    EXPECT_EQ(w.drill.lineStatus(2), lsRight);
    // The list is a snapshot: answering does not update it.
    EXPECT_EQ(w.ListWrong.lines.size(), 2u);
}

TEST_F(ReviewFixture, RightOrOverriddenQuestionsLeaveTheList) {
    w.answer("wrong");
    w.drill.listWrongAnswers();
    EXPECT_EQ(w.ListWrong.lines, (Lines{"#1 one", "#2 two", "#3 "}));
    w.drill.overrideVerdict();
    w.drill.redoWrong(); // question 1 again
    w.answer("one");
    w.drill.listWrongAnswers();
    EXPECT_EQ(w.ListWrong.lines, (Lines{"#3 "}));
}

TEST_F(ReviewFixture, DoWrongShowsTheLowestWrongLine) {
    w.ListWrong.lines = {"old row"};
    w.AnsBox.value = "shown answer";
    for (int i = 0; i < 2; ++i) {
        w.drill.redoWrong();
        EXPECT_TRUE(w.ListWrong.lines.empty());
        EXPECT_EQ(w.AnsBox.value, "");
        EXPECT_EQ(w.state().currentLine, 0);
        EXPECT_EQ(w.QNum.value, "Question 1");
        EXPECT_EQ(w.Question.lines, (Lines{"First question", "continued"}));
        EXPECT_EQ(w.state().answerState, asReady);
        EXPECT_EQ(w.state().position, 2);
    }
    // A wrong answer to it, then Do Wrong: the same question, ready again.
    w.answer("still wrong");
    w.drill.redoWrong();
    EXPECT_EQ(w.state().currentLine, 0);
    EXPECT_EQ(w.state().answerState, asReady);
    EXPECT_EQ(w.state().attempted, 2);
}

TEST_F(ReviewFixture, ContinueShowsTheFirstUnattemptedQuestion) {
    w.AnsBox.value = "kept";
    w.drill.resumeUnseen();
    EXPECT_EQ(w.state().currentLine, 2);
    EXPECT_EQ(w.AnsBox.value, "kept");
    w.answer("two");
    const auto before = w.state();
    const Lines shown = w.Question.lines;
    w.ListWrong.lines = {"row"};
    w.drill.resumeUnseen(); // every question attempted: nothing but the emptied list
    EXPECT_TRUE(w.ListWrong.lines.empty());
    EXPECT_EQ(w.Question.lines, shown);
    EXPECT_EQ(w.state().position, before.position);
    EXPECT_EQ(w.state().answerState, before.answerState);
}

TEST(Review, NothingToReview) {
    FakeWindow w;
    w.drill.listWrongAnswers();
    EXPECT_TRUE(w.ListWrong.lines.empty());

    w.start(kLines023);
    w.answer("one");
    w.drill.listWrongAnswers();
    EXPECT_TRUE(w.ListWrong.lines.empty());

    const auto before = w.state();
    w.AnsBox.value = "one";
    w.drill.redoWrong();
    EXPECT_EQ(w.AnsBox.value, "");
    EXPECT_EQ(w.state().position, before.position);
    EXPECT_EQ(w.Question.lines, (Lines{kCorrectText}));
}

TEST(Review, ContinueRightAfterStartShowsTheFirstQuestionAgain) {
    FakeWindow w;
    w.start(kLines023);
    w.Question.lines.clear();
    w.drill.resumeUnseen();
    EXPECT_EQ(w.state().currentLine, 0);
    EXPECT_EQ(w.Question.lines, (Lines{"First question", "continued"}));
}

TEST(Review, ContinueFindsEachUnattemptedQuestionAmongHundreds) {
    // 200 questions with a continuation line after every seventh, so question numbers and line
    // numbers differ; all but a few answered in no particular order, some wrongly, some
    // overridden, before Continue is pressed for the first time.
    std::string bytes = "preamble\n";
    for (int q = 1; q <= 200; ++q) {
        bytes += "a" + std::to_string(q) + ":question " + std::to_string(q) + "\n";
        if (q % 7 == 0)
            bytes += "more\n";
    }
    const std::vector<int> left = {1, 63, 64, 65, 128, 129, 200};
    FakeWindow w;
    w.start(bytes);
    for (int step = 0; step < 200; ++step) {
        const int q = 1 + (step * 37) % 200; // every number once
        if (std::find(left.begin(), left.end(), q) != left.end())
            continue;
        w.Skip.value = std::to_string(q);
        w.drill.skipTo();
        w.answer(q % 3 ? "a" + std::to_string(q) : "wrong");
        if (q % 5 == 0)
            w.drill.overrideVerdict();
    }
    for (int q : left) {
        w.drill.resumeUnseen();
        EXPECT_EQ(w.QNum.value, "Question " + std::to_string(q));
        w.drill.resumeUnseen(); // not yet answered: the same question again
        EXPECT_EQ(w.QNum.value, "Question " + std::to_string(q));
        w.answer("wrong");
    }
    EXPECT_EQ(w.state().attempted, 200);
    const auto before = w.state();
    w.drill.resumeUnseen();
    EXPECT_EQ(w.state().position, before.position);
    EXPECT_EQ(w.Question.lines, (Lines{kIncorrectText}));
}

TEST(Review, RowsKeepAnswersExactlyAndStopAtTheFirstColon) {
    FakeWindow w;
    w.start(" spaced answer :q\nx:y:z\n");
    w.answer("no");
    w.drill.next();
    w.answer("no");
    w.drill.listWrongAnswers();
    EXPECT_EQ(w.ListWrong.lines, (Lines{"#1  spaced answer ", "#2 x"}));
}

TEST(Review, ARefusedRowKeepsTheRowsBefore) {
    FakeWindow w;
    w.start(kLines023);
    w.answer("no");
    w.drill.next();
    w.answer("no");
    w.ListWrong.capacity = 1;
    EXPECT_THROW(w.drill.listWrongAnswers(), EOutOfResources);
    EXPECT_EQ(w.ListWrong.lines, (Lines{"#1 one"}));
}

} // namespace
} // namespace marbelin
