/*
 * Plays short quizzes in a fake window and checks what answering and overriding leave behind: the
 * counts, the state of the question, the mark on its line and the text in the boxes. A question
 * must be displayed before an answer counts. The first check closes it, a wrong verdict can be
 * overridden once, and displaying the question again reopens it. Each test builds its own window,
 * so no state passes between tests.
 */
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

namespace marbelin {
namespace {

using test::FakeWindow;
using test::kSixLines;
using Lines = std::vector<std::string>;

TEST(AnswerCheck, ComparesByteForByte) {
    struct Case {
        std::string stored, typed;
        bool right;
    };
    // Case, spaces at either end and doubled inner spaces all make an answer wrong; nothing is
    // trimmed or folded. The accented letter is two bytes, C3 A9, so a plain e does not match it.
    const Case cases[] = {
        {"Paris", "Paris", true},
        {"Paris", "paris", false},
        {"Paris", " Paris", false},
        {"Paris", "Paris ", false},
        {"", "", true},
        {"", " ", false},
        {"New York", "New  York", false},
        {"caf\xC3\xA9", "caf\xC3\xA9", true},
        {"caf\xC3\xA9", "cafe", false},
        {"trailing ", "trailing ", true},
    };
    for (const auto& c : cases) {
        FakeWindow w;
        // The stored answer is all the text before the colon: "trailing :question" keeps its final
        // space, and ":question" has an empty answer that an empty box matches.
        w.start(c.stored + ":question\n");
        w.answer(c.typed);
        EXPECT_EQ(w.state().correct, c.right ? 1 : 0) << c.stored << "|" << c.typed;
        EXPECT_EQ(w.state().attempted, 1);
        EXPECT_EQ(w.AnsBox.value, c.stored);
        EXPECT_EQ(w.Question.lines, (Lines{c.right ? kCorrectText : kIncorrectText}));
        EXPECT_EQ(w.drill.lineStatus(0), c.right ? lsRight : lsWrong);
        EXPECT_EQ(w.Ans.value, c.typed) << "the typed answer stays";
    }
}

TEST(AnswerCheck, RightAnswerClosesTheQuestion) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Paris");
    EXPECT_EQ(w.state().answerState, asRight);
    // A repeated right answer could raise the counts and a wrong one could turn the mark, so both
    // are tried on the closed question.
    w.answer("Paris");
    w.answer("wrong");
    EXPECT_EQ(w.state().correct, 1);
    EXPECT_EQ(w.state().attempted, 1);
    EXPECT_EQ(w.drill.lineStatus(1), lsRight);
    EXPECT_EQ(w.Question.lines, (Lines{kCorrectText}));
    w.drill.overrideVerdict();
    EXPECT_EQ(w.notice.shown, (Lines{kNothingToOverrideText}));
    EXPECT_EQ(w.state().correct, 1);
}

TEST(AnswerCheck, WrongAnswerAcceptsNoSecondCheck) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Lyon");
    EXPECT_EQ(w.state().answerState, asWrong);
    // The first check has already put "Paris" in this box. The marker makes a second write
    // visible, which would otherwise leave the same text.
    w.AnsBox.value = "untouched";
    w.answer("Paris");
    EXPECT_EQ(w.state().correct, 0);
    EXPECT_EQ(w.state().attempted, 1);
    EXPECT_EQ(w.AnsBox.value, "untouched");
    EXPECT_EQ(w.Question.lines, (Lines{kIncorrectText}));
    EXPECT_TRUE(w.notice.shown.empty());
}

TEST(Override, TurnsOneWrongVerdictRight) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Pariss");
    w.drill.overrideVerdict();
    EXPECT_EQ(w.state().answerState, asOverridden);
    EXPECT_EQ(w.state().correct, 1);
    EXPECT_EQ(w.state().attempted, 1);
    EXPECT_EQ(w.drill.lineStatus(1), lsRight);
    // Overriding changes the count and the line's mark, but the displayed verdict stays as it was.
    EXPECT_EQ(w.Question.lines, (Lines{kIncorrectText}));
    EXPECT_TRUE(w.notice.shown.empty());

    w.drill.overrideVerdict();
    EXPECT_EQ(w.notice.shown, (Lines{kNothingToOverrideText}));
    EXPECT_EQ(w.state().correct, 1);
    w.answer("Paris");
    EXPECT_EQ(w.state().correct, 1) << "an overridden question takes no answer";
}

TEST(Override, RefusedRightAfterADisplay) {
    FakeWindow w;
    w.start(kSixLines);
    w.drill.overrideVerdict();
    EXPECT_EQ(w.notice.shown, (Lines{kNothingToOverrideText}));
    EXPECT_EQ(w.state().correct, 0);
    EXPECT_EQ(w.state().answerState, asReady);
    EXPECT_EQ(w.Question.lines.size(), 3u);
}

TEST(AnswerCheck, ASecondShowingCountsNoNewAttempt) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Lyon");
    // Skip counts questions from 1, while lineStatus takes a line index from 0; here both happen
    // to be 1.
    w.Skip.value = "1";
    w.drill.skipTo();
    w.answer("Paris");
    EXPECT_EQ(w.state().attempted, 1);
    EXPECT_EQ(w.state().correct, 1);
    EXPECT_EQ(w.drill.lineStatus(1), lsRight);

    w.drill.skipTo();
    w.answer("Lyon");
    EXPECT_EQ(w.drill.lineStatus(1), lsWrong) << "a right question can become wrong again";
    EXPECT_EQ(w.state().attempted, 1);
}

TEST(AnswerCheck, DoesNothingBeforeAnyQuestionWasDisplayed) {
    // Before a question line has been shown there is nothing to compare with: no attempt is
    // counted and no line is marked, not even on the file opened afterwards.
    FakeWindow w;
    // An empty answer would equal an empty expected one, so a check run too early would show up as
    // an attempt.
    w.Ans.value = "";
    w.drill.run(Operation::Answer);
    EXPECT_EQ(w.state().attempted, 0);
    EXPECT_TRUE(w.AnsBox.value.empty());
    EXPECT_EQ(w.Question.lines, (Lines{"Question"}));

    // Opened but not started, so no question is displayed yet. The first stored answer is empty
    // too and would match the empty box.
    w.open(":q0\n:q1\n");
    w.drill.run(Operation::Answer);
    EXPECT_EQ(w.state().attempted, 0);
    EXPECT_EQ(w.drill.lineStatus(0), lsUnseen);

    w.drill.run(Operation::Override);
    EXPECT_EQ(w.notice.shown, (Lines{kNothingToOverrideText}));

    // A file without any question line never displays one either.
    FakeWindow notes;
    notes.start("no questions\nhere\n");
    notes.answer("");
    EXPECT_EQ(notes.state().attempted, 0);
}

TEST(Keypad, RunsTheSameStepsAsTheButtons) {
    auto play = [](bool byKey) {
        FakeWindow w;
        // The same seed in both plays makes the random draw at the end comparable.
        w.drill.seedRandom(7);
        w.start(kSixLines);
        w.Ans.value = "Lyon";
        byKey ? w.drill.run(Operation::Answer) : w.drill.answer();
        byKey ? w.drill.run(Operation::Override) : w.drill.overrideVerdict();
        // The first override turns the verdict right; this second one is refused, so the notice is
        // compared as well.
        byKey ? w.drill.run(Operation::Override) : w.drill.overrideVerdict();
        byKey ? w.drill.run(Operation::NextRandom) : w.drill.nextRandom();
        const auto& s = w.state();
        // The tuple holds copies, so it outlives the window local to this call.
        return std::make_tuple(s.position, s.attempted, s.correct, s.currentLine, s.answerState,
                               w.Question.lines, w.AnsBox.value, w.notice.shown);
    };
    EXPECT_EQ(play(true), play(false));
}

} // namespace
} // namespace marbelin
