// A drill takes one quiz file: once the open dialog has given a file, loaded or not, a
// further Open Quiz File is refused, so the drill state never outlives the file it describes.
#include "engine/errors.h"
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
            w.drill.openQuiz();
        } catch (const EFOpenError&) {
        }
        w.drill.start();
        w.Skip.value = "12";
        if (c.lines > 0)
            w.drill.skipTo();
        const QuizState before = w.state();
        const std::string answer = w.drill.expectedAnswer();

        w.Open.name = shorter.path();
        w.drill.openQuiz();
        ASSERT_EQ(w.Open.runs, 1) << "the dialog ran again";
        EXPECT_EQ(w.drill.quizLines().count(), c.lines);
        EXPECT_EQ(w.drill.lineStatusSize(), c.lines);
        EXPECT_FALSE(w.openButton.visible);
        EXPECT_EQ(w.state().currentLine, before.currentLine);
        EXPECT_EQ(w.state().position, before.position);
        EXPECT_EQ(w.state().answerState, before.answerState);
        EXPECT_EQ(w.drill.expectedAnswer(), answer);

        // The drill goes on with the first file.
        w.answer(answer);
        if (c.lines > 0) {
            EXPECT_EQ(w.drill.lineStatus(12), lsRight);
            EXPECT_EQ(w.state().attempted, 1);
        } else {
            EXPECT_EQ(w.state().attempted, 0);
        }
    }
}

TEST(OneFile, ACancelledDialogLeavesTheChoiceOpen) {
    TempFile quiz(test::kSixLines);
    FakeWindow w;
    w.Open.accept = false;
    w.drill.openQuiz();
    EXPECT_TRUE(w.openButton.visible);
    w.Open.accept = true;
    w.Open.name = quiz.path();
    w.drill.openQuiz();
    EXPECT_EQ(w.Open.runs, 2);
    EXPECT_EQ(w.drill.questionIndex().count(), 3u);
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
            w.drill.openQuiz(); // pressed again while this dialog is up
            w.drill.start();
            w.Skip.value = "12";
            try {
                w.drill.skipTo();
            } catch (const Exception&) {
                // nothing loaded: Skip To has no question 12
            }
            w.Open.name = two.path();
            w.Open.accept = c.outerAccepts;
        };
        w.drill.openQuiz();
        EXPECT_EQ(w.Open.runs, 1) << "the dialog ran inside itself";
        EXPECT_EQ(w.drill.quizLines().count(), c.lines);
        EXPECT_EQ(w.drill.lineStatusSize(), c.lines);
        if (c.lines > 0) {
            w.drill.start();
            w.answer(w.drill.expectedAnswer());
            EXPECT_EQ(w.state().correct, 1);
            EXPECT_EQ(w.state().attempted, 1);
        }
    }
}

} // namespace
} // namespace marbelin
