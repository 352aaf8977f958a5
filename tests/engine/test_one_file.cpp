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

// The dialog runs its own event loop, so Open Quiz File (and any other operation) can be called
// again while it is up. That call must not run a second dialog nor load a file: otherwise the
// inner load and a drill on it are overtaken by the outer dialog's file, and the drill's state
// describes a file that is no longer there.
TEST(OneFile, ACallWhileTheDialogIsUpDoesNothing) {
    TempFile twelve(test::numberedQuestions(12));
    TempFile two("a:b\nc:d\n");
    const struct {
        const char* name;
        bool outerAccepts;
        std::size_t lines;
    } cases[] = {
        {"the outer dialog gives a file", true, 2},
        {"the outer dialog is cancelled", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWindow w;
        bool pressedAgain = false;
        w.Open.whileUp = [&] {
            if (pressedAgain)
                return;
            pressedAgain = true;
            w.Open.name = twelve.path();
            w.drill.Button3Click(); // pressed again while this dialog is up
            w.drill.StartClick();
            w.Skip.value = "12";
            try {
                w.drill.Button1Click();
            } catch (const Exception&) {
                // nothing loaded: Skip To has no question 12
            }
            w.Open.name = two.path();
            w.Open.accept = c.outerAccepts;
        };
        w.drill.Button3Click();
        EXPECT_EQ(w.Open.runs, 1) << "the dialog ran inside itself";
        EXPECT_EQ(w.drill.List().count(), c.lines);
        EXPECT_EQ(w.drill.lineStatusSize(), c.lines);
        if (c.lines > 0) {
            w.drill.StartClick();
            w.answer(w.drill.ExpectedAnswer());
            EXPECT_EQ(w.state().Correct, 1);
            EXPECT_EQ(w.state().Attempted, 1);
        }
    }
}

} // namespace
} // namespace marbelin
