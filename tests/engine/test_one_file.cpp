// A drill takes one quiz file: once the open dialog has given a file, loaded or not, a
// further Open Quiz File is refused, so the drill state never outlives the file it describes.
#include "errors.h"
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

namespace marbelin {
namespace {

using test::FakeWindow;
using test::TempFile;

TEST(OneFile, ASecondOpenIsRefused) {
    TempFile twelve(test::numberedQuestions(12));
    TempFile shorter("x:y\n");
    const struct {
        const char* name;
        std::string first;
        std::size_t lines;
    } cases[] = {
        {"after a load", twelve.path(), 13},
        {"after a file that did not open", "/no/such/quiz.txt", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow w;
        w.Open.name = c.first;
        try {
            w.drill.Button3Click();
        } catch (const EFOpenError&) {
        }
        w.drill.StartClick();
        w.Skip.value = "12";
        if (c.lines > 0)
            w.drill.Button1Click();
        const QuizStateFields before = w.state();
        const std::string answer = w.drill.ExpectedAnswer();

        w.Open.name = shorter.path();
        w.drill.Button3Click();
        ASSERT_EQ(w.Open.runs, 1) << "the dialog ran again";
        EXPECT_EQ(w.drill.List().count(), c.lines);
        EXPECT_EQ(w.drill.lineStatusSize(), c.lines);
        EXPECT_FALSE(w.Button3.visible);
        EXPECT_EQ(w.state().CurrentLine, before.CurrentLine);
        EXPECT_EQ(w.state().Position, before.Position);
        EXPECT_EQ(w.state().AnswerState, before.AnswerState);
        EXPECT_EQ(w.drill.ExpectedAnswer(), answer);

        // The drill goes on with the first file.
        w.answer(answer);
        if (c.lines > 0) {
            EXPECT_EQ(w.drill.LineStatus(12), lsRight);
            EXPECT_EQ(w.state().Attempted, 1);
        } else {
            EXPECT_EQ(w.state().Attempted, 0);
        }
    }
}

TEST(OneFile, ACancelledDialogLeavesTheChoiceOpen) {
    TempFile quiz(test::kSixLines);
    FakeWindow w;
    w.Open.accept = false;
    w.drill.Button3Click();
    EXPECT_TRUE(w.Button3.visible);
    w.Open.accept = true;
    w.Open.name = quiz.path();
    w.drill.Button3Click();
    EXPECT_EQ(w.Open.runs, 2);
    EXPECT_EQ(w.drill.Holder().count(), 3u);
}

} // namespace
} // namespace marbelin
