// Memory running out in the middle of an operation, at every allocation in turn (the test
// program's operator new counts them down) or in a control: the error that comes out is the
// engine's own, and the drill stays consistent and usable.
#include "alloc_budget.h"
#include "engine/errors.h"
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <unistd.h>

namespace marbelin {
namespace {

using test::AllocationLimit;
using test::FakeWindow;
using test::kSixLines;
using test::TempFile;
using Lines = std::vector<std::string>;

// Answers and question texts longer than any string keeps inline, so that every copy of them
// allocates; a preamble and continuation lines around them.
const std::string kLongQuiz = "A quiz whose texts all need memory of their own\n"
                              "the first long answer:the first long question text\n"
                              "a continuation line that is long enough\n"
                              "the second long answer:the second long question text\n"
                              "the third long answer:the third: with a colon in it\n"
                              "another continuation line, long enough\n"
                              "\n"
                              "the fourth long answer:the fourth long question text\n"
                              ":an empty answer, then a long question text\n";

enum class Ended { Normally, OutOfMemory, OtherError, BadAlloc };

struct Outcome {
    Ended ended = Ended::Normally;
    bool refused = false; // an allocation was refused on the way
};

// Runs operation with `allowed` allocations left and says how it ended.
template <typename Operation> Outcome underLimit(std::size_t allowed, Operation&& operation) {
    Outcome outcome;
    AllocationLimit limit(allowed);
    try {
        operation();
    } catch (const EOutOfMemory&) {
        outcome.ended = Ended::OutOfMemory;
    } catch (const std::bad_alloc&) {
        outcome.ended = Ended::BadAlloc;
    } catch (...) {
        outcome.ended = Ended::OtherError;
    }
    outcome.refused = limit.refused();
    return outcome;
}

// The rows List Wrong must show, worked out from the statuses alone.
Lines wrongRowsFromStatuses(const Drill& d) {
    Lines rows;
    for (std::size_t i = 0; i < d.quizLines().count(); ++i) {
        const std::string_view line = d.quizLines().line(i);
        if (!isQuestionLine(line) || d.lineStatus(static_cast<std::int64_t>(i)) != lsWrong)
            continue;
        const auto number = d.questionIndex().questionNumberOf(static_cast<std::int64_t>(i));
        rows.push_back("#" + std::to_string(number.value_or(-1)) + " " +
                       std::string(line.substr(0, firstColon(line))));
    }
    return rows;
}

// The drill agrees with itself: Attempted counts the question lines that have a status and
// never exceeds the number of questions, and List Wrong lists exactly the lines marked wrong.
void expectConsistent(FakeWindow& w, const std::string& where) {
    SCOPED_TRACE(where);
    const Drill& d = w.drill;
    std::int32_t attempted = 0;
    for (std::size_t i = 0; i < d.quizLines().count(); ++i) {
        if (d.lineStatus(static_cast<std::int64_t>(i)) == lsUnseen)
            continue;
        EXPECT_TRUE(isQuestionLine(d.quizLines().line(i))) << "line " << i;
        ++attempted;
    }
    EXPECT_EQ(d.quizState().attempted, attempted);
    EXPECT_LE(d.quizState().attempted, static_cast<std::int64_t>(d.questionIndex().count()));
    w.drill.listWrongAnswers();
    EXPECT_EQ(w.ListWrong.lines, wrongRowsFromStatuses(d));
}

TEST(OutOfMemory, AFailedLoadKeepsNothing) {
    TempFile file(kLongQuiz);
    bool loadedWithoutTheBits = false;
    for (std::size_t n = 0;; ++n) {
        SCOPED_TRACE("allocations allowed: " + std::to_string(n));
        FakeWindow w;
        int reseeds = 0;
        w.drill.setClock([&reseeds] {
            ++reseeds;
            return std::int64_t{1000};
        });
        w.Open.name = file.path();
        const Outcome o = underLimit(n, [&] { w.drill.openQuiz(); });
        ASSERT_NE(o.ended, Ended::BadAlloc) << "std::bad_alloc left the engine";
        if (o.ended == Ended::Normally) {
            // Loaded, with or without the table of never-attempted questions.
            EXPECT_EQ(w.drill.quizLines().count(), 9u);
            EXPECT_EQ(w.drill.questionIndex().lines(), (std::vector<std::int32_t>{1, 3, 4, 7, 8}));
            EXPECT_EQ(reseeds, 1);
            w.drill.start();
            w.answer("wrong");
            w.drill.resumeUnseen();
            EXPECT_EQ(w.state().currentLine, 3);
            if (!o.refused)
                break;
            loadedWithoutTheBits = true;
            continue;
        }
        ASSERT_EQ(o.ended, Ended::OutOfMemory);
        EXPECT_EQ(w.drill.quizLines().count(), 0u);
        EXPECT_EQ(w.drill.questionIndex().count(), 0u);
        EXPECT_EQ(w.drill.lineStatusSize(), 0u);
        EXPECT_EQ(reseeds, 0);
        EXPECT_FALSE(w.openButton.visible);
        // The drill runs on an empty quiz and is over at once.
        w.drill.start();
        EXPECT_TRUE(w.Question.lines.empty());
        w.drill.nextRandom();
        EXPECT_EQ(w.Question.lines, (Lines{kFinishedText}));
        w.drill.next();
        EXPECT_EQ(w.Question.lines, (Lines{kFinishedText}));
    }
    EXPECT_TRUE(loadedWithoutTheBits) << "no load went on without the never-attempted table";
}

// One step of a drill: what the user set up before it, and the button or key.
struct Step {
    const char* name;
    std::function<void(FakeWindow&)> prepare;
    std::function<void(FakeWindow&)> act;
};

void none(FakeWindow&) {}
void typeWrong(FakeWindow& w) {
    w.Ans.value = "not the answer";
}
void typeRight(FakeWindow& w) {
    w.Ans.value = w.drill.expectedAnswer();
}

// Every step is tried with 0, 1, 2, ... allocations allowed until it runs through; the tries
// that meet the limit must end in EOutOfMemory, leave the drill consistent, and may be
// followed by the same step again as a user would press the button again.
TEST(OutOfMemory, EveryStepOfADrillAtEveryAllocation) {
    const std::vector<Step> steps = {
        {"Start", none, [](FakeWindow& w) { w.drill.start(); }},
        {"Answer wrong", typeWrong, [](FakeWindow& w) { w.drill.answer(); }},
        {"Override", none, [](FakeWindow& w) { w.drill.overrideVerdict(); }},
        {"Next", none, [](FakeWindow& w) { w.drill.next(); }},
        {"Answer right", typeRight, [](FakeWindow& w) { w.drill.answer(); }},
        {"Skip To 4", [](FakeWindow& w) { w.Skip.value = "4"; },
         [](FakeWindow& w) { w.drill.skipTo(); }},
        {"Keypad 1, wrong", typeWrong, [](FakeWindow& w) { w.drill.run(Operation::Answer); }},
        {"Next Rand", none, [](FakeWindow& w) { w.drill.nextRandom(); }},
        {"Answer wrong", typeWrong, [](FakeWindow& w) { w.drill.answer(); }},
        {"Skip To, no number", [](FakeWindow& w) { w.Skip.value = "not a number at all"; },
         [](FakeWindow& w) { w.drill.skipTo(); }},
        {"Skip To 99", [](FakeWindow& w) { w.Skip.value = "99"; },
         [](FakeWindow& w) { w.drill.skipTo(); }},
        {"Score line", none, [](FakeWindow& w) { w.drill.refreshScore(); }},
        {"List Wrong", none, [](FakeWindow& w) { w.drill.listWrongAnswers(); }},
        {"Do Wrong", none, [](FakeWindow& w) { w.drill.redoWrong(); }},
        {"Answer right", typeRight, [](FakeWindow& w) { w.drill.answer(); }},
        {"Continue", none, [](FakeWindow& w) { w.drill.resumeUnseen(); }},
        {"Answer wrong", typeWrong, [](FakeWindow& w) { w.drill.answer(); }},
        {"Next Rand", none, [](FakeWindow& w) { w.drill.nextRandom(); }},
        {"List Wrong", none, [](FakeWindow& w) { w.drill.listWrongAnswers(); }},
    };
    // The load is the test above: a drill takes one file, so a failed load is not tried again.
    FakeWindow w;
    w.open(kLongQuiz);
    w.drill.seedRandom(7);
    std::set<std::string> stepsThatAllocate;
    for (const Step& step : steps) {
        for (std::size_t n = 0;; ++n) {
            const std::string where =
                std::string(step.name) + " with " + std::to_string(n) + " allocations allowed";
            step.prepare(w);
            const Outcome o = underLimit(n, [&] { step.act(w); });
            ASSERT_NE(o.ended, Ended::BadAlloc) << where << ": std::bad_alloc left the engine";
            if (!o.refused)
                break;
            stepsThatAllocate.insert(step.name);
            EXPECT_EQ(o.ended, Ended::OutOfMemory) << where;
            if (std::string_view(step.name) == "List Wrong") {
                // The rows added before the error stay, in order.
                const Lines all = wrongRowsFromStatuses(w.drill);
                ASSERT_LE(w.ListWrong.lines.size(), all.size()) << where;
                EXPECT_TRUE(
                    std::equal(w.ListWrong.lines.begin(), w.ListWrong.lines.end(), all.begin()))
                    << where;
            }
            expectConsistent(w, where);
        }
    }
    expectConsistent(w, "at the end");
    // Only the override of a wrong answer and the score line (short enough to be held inline)
    // need no memory: every other step met the limit.
    std::set<std::string> all;
    for (const Step& step : steps)
        all.insert(step.name);
    all.erase("Override");
    all.erase("Score line");
    EXPECT_EQ(stepsThatAllocate, all);
}

// A list box whose own rows cost nothing against the limit, so every refusal falls in the
// engine while it builds the rows.
struct UnlimitedList : test::FakeLineList {
    void add(std::string_view line) override {
        test::AllocationPause pause;
        FakeLineList::add(line);
    }
};

TEST(OutOfMemory, ListWrongKeepsTheRowsAddedBeforeTheError) {
    FakeWindow w;
    UnlimitedList list;
    Controls c = w.controls();
    c.ListWrong = &list;
    Drill drill(c);
    std::string quiz;
    for (int i = 1; i <= 12; ++i)
        quiz += "the long answer number " + std::to_string(i) + ":question\n";
    TempFile file(quiz);
    w.Open.name = file.path();
    drill.openQuiz();
    drill.start();
    for (int i = 0; i < 12; ++i) {
        w.Ans.value = "wrong";
        drill.answer();
        drill.next();
    }
    drill.listWrongAnswers();
    const Lines all = list.lines;
    ASSERT_EQ(all.size(), 12u);

    std::set<std::size_t> kept;
    for (std::size_t n = 0;; ++n) {
        SCOPED_TRACE("allocations allowed: " + std::to_string(n));
        const Outcome o = underLimit(n, [&] { drill.listWrongAnswers(); });
        if (!o.refused) {
            EXPECT_EQ(list.lines, all);
            break;
        }
        ASSERT_EQ(o.ended, Ended::OutOfMemory);
        ASSERT_LE(list.lines.size(), all.size());
        EXPECT_TRUE(std::equal(list.lines.begin(), list.lines.end(), all.begin()));
        kept.insert(list.lines.size());
    }
    // Memory ran out at each row in turn, and each time every row before it stayed.
    for (std::size_t k = 0; k < all.size(); ++k)
        EXPECT_TRUE(kept.count(k)) << "no failure kept exactly " << k << " rows";
}

// Which control fails during the answer check.
struct FailingControl {
    const char* name;
    std::function<test::ControlFault&(FakeWindow&)> fault;
};

TEST(OutOfMemory, AnAnswerCheckThatFailsIsCountedOnce) {
    const FailingControl controls[] = {
        {"Ans", [](FakeWindow& w) -> test::ControlFault& { return w.Ans.fault; }},
        {"AnsBox", [](FakeWindow& w) -> test::ControlFault& { return w.AnsBox.fault; }},
        {"Question", [](FakeWindow& w) -> test::ControlFault& { return w.Question.fault; }},
    };
    for (const FailingControl& control : controls) {
        for (const bool right : {true, false}) {
            SCOPED_TRACE(std::string(control.name) + (right ? ", right answer" : ", wrong answer"));
            FakeWindow w;
            w.start("the only answer:the only question\n");
            w.Ans.value = right ? "the only answer" : "wrong";
            control.fault(w).failAfter = 0;
            // The user presses Answer again after each error box.
            for (int i = 0; i < 3; ++i) {
                try {
                    w.drill.answer();
                } catch (const EOutOfMemory&) {
                }
            }
            control.fault(w).failAfter = -1;
            w.drill.answer();
            EXPECT_EQ(w.state().attempted, 1);
            EXPECT_EQ(w.state().correct, right ? 1 : 0);
            EXPECT_EQ(w.drill.lineStatus(0), right ? lsRight : lsWrong);
            expectConsistent(w, "after the check");
            // With every question attempted Next Rand ends the quiz; a count that went past
            // the number of questions used to make it draw for ever, hence the child process
            // with an alarm.
            EXPECT_EXIT(
                {
                    ::alarm(10);
                    w.drill.nextRandom();
                    std::_Exit(w.Question.lines == Lines{kFinishedText} ? 0 : 1);
                },
                ::testing::ExitedWithCode(0), "");
        }
    }
}

TEST(OutOfMemory, AStatusIsSetOnlyWithItsPlaceInTheWrongList) {
    // Marking a question wrong needs memory for the list of wrong questions; when there is
    // none, the status stays as it was and the check can be tried again.
    FakeWindow w;
    w.start(kLongQuiz);
    w.Ans.value = "wrong";
    bool metTheLimit = false;
    for (std::size_t n = 0; w.state().answerState == asReady; ++n) {
        const Outcome o = underLimit(n, [&] { w.drill.answer(); });
        ASSERT_NE(o.ended, Ended::BadAlloc);
        metTheLimit |= o.refused;
        if (o.refused) {
            EXPECT_EQ(w.drill.lineStatus(1), lsUnseen) << n << " allocations allowed";
        }
        expectConsistent(w, std::to_string(n) + " allocations allowed");
    }
    EXPECT_TRUE(metTheLimit);
    EXPECT_EQ(w.drill.lineStatus(1), lsWrong);
    EXPECT_EQ(w.state().attempted, 1);
}

TEST(OutOfMemory, ErrorsBuiltWithoutMemoryAreOutOfMemory) {
    // Even the message of another error needs memory; without it the error is EOutOfMemory.
    FakeWindow w;
    w.start(kSixLines);
    w.Skip.value = "x";
    const Outcome convert = underLimit(0, [&] { w.drill.skipTo(); });
    EXPECT_EQ(convert.ended, Ended::OutOfMemory);
    w.Skip.value = "12345";
    const Outcome bounds = underLimit(0, [&] { w.drill.skipTo(); });
    EXPECT_EQ(bounds.ended, Ended::OutOfMemory);
    const std::string name = "/a/long/file/name.txt";
    const Outcome open = underLimit(0, [&] { (void)EFOpenError::cannotOpen(name); });
    EXPECT_EQ(open.ended, Ended::OutOfMemory);
}

} // namespace
} // namespace marbelin
