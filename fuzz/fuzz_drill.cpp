// A quiz and a sequence of user actions decoded from the input, played on the engine with the
// window's stages respected (a hidden button cannot be clicked; the keypad always works), with
// the drill's invariants checked after every step: the counts against the statuses, and what
// List Wrong, Do Wrong and Continue show against a plain recomputation from the statuses.
// Beyond the window, the input can also rewrite the quiz file and open it again through the
// engine, and make a control fail as if out of memory during the next step.
#include "engine/errors.h"
#include "fake_window.h"
#include "fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <iterator>

using namespace marbelin;

namespace {

enum Op {
    TypeText,
    TypeExpected,
    Answer,
    Override,
    Next,
    NextRand,
    SkipText,
    SkipNumber,
    ListWrong,
    DoWrong,
    Continue,
    Tick1,
    Tick2,
    Key,
    Seed,
    Open,
    Start,
    OpenAgain,
    Rewrite,
    Fault,
    OpCount
};

struct Snapshot {
    QuizState state;
    std::vector<std::int32_t> status;
    bool finishedShown;
    std::size_t lines;
};

bool isQuestion(const Drill& d, std::int64_t line) {
    return line >= 0 && static_cast<std::size_t>(line) < d.quizLines().count() &&
           isQuestionLine(d.quizLines().line(static_cast<std::size_t>(line)));
}

Snapshot snapshot(const test::FakeWindow& w) {
    Snapshot s{w.drill.quizState(),
               {},
               w.Question.lines == std::vector<std::string>{kFinishedText},
               w.drill.quizLines().count()};
    for (std::size_t i = 0; i < w.drill.quizLines().count(); ++i)
        s.status.push_back(w.drill.lineStatus(static_cast<std::int64_t>(i)));
    return s;
}

// The lowest question line with this status, or -1: what Do Wrong and Continue look for.
std::int64_t firstQuestionWith(const Drill& d, std::int32_t status) {
    for (std::size_t i = 0; i < d.quizLines().count(); ++i)
        if (isQuestion(d, static_cast<std::int64_t>(i)) &&
            d.lineStatus(static_cast<std::int64_t>(i)) == status)
            return static_cast<std::int64_t>(i);
    return -1;
}

// List Wrong's rows, from the statuses alone, numbering by walking questionIndex.
std::vector<std::string> wrongRows(const Drill& d) {
    // The number of each line's entry in questionIndex, from one walk of it.
    std::vector<std::size_t> numbers(d.quizLines().count(), d.questionIndex().count() + 1);
    for (std::size_t n = d.questionIndex().count(); n-- > 0;)
        numbers[static_cast<std::size_t>(d.questionIndex().lineAt(n))] = n + 1;
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < d.quizLines().count(); ++i) {
        const auto line = static_cast<std::int64_t>(i);
        if (!isQuestion(d, line) || d.lineStatus(line) != lsWrong)
            continue;
        const std::string_view text = d.quizLines().line(i);
        rows.push_back("#" + std::to_string(numbers[i]) + " " +
                       std::string(text.substr(0, firstColon(text))));
    }
    return rows;
}

// After Do Wrong or Continue: the question with the lowest line of the status shown, or
// nothing moved when there is none.
void checkPick(const test::FakeWindow& w, const Snapshot& before, std::int32_t status) {
    const Drill& d = w.drill;
    const auto& s = d.quizState();
    FUZZ_CHECK(w.ListWrong.lines.empty());
    const std::int64_t pick = firstQuestionWith(d, status);
    if (pick < 0) {
        FUZZ_CHECK(s.position == before.state.position);
        FUZZ_CHECK(s.currentLine == before.state.currentLine);
        FUZZ_CHECK(s.answerState == before.state.answerState);
    } else {
        FUZZ_CHECK(s.currentLine == pick);
        FUZZ_CHECK(s.answerState == asReady);
        FUZZ_CHECK(!w.Question.lines.empty() && w.Question.lines[0] == d.questionText());
    }
}

// failed: the step ended in an error from a failing control; what it changed must still be
// consistent, but it need not have done all it does.
void checkStep(const test::FakeWindow& w, Op op, const Snapshot& before, bool displayOp,
               bool failed) {
    const Drill& d = w.drill;
    const Snapshot after = snapshot(w);
    const auto& s = after.state;
    const auto count = static_cast<std::int32_t>(d.questionIndex().count());
    const auto lines = static_cast<std::int32_t>(d.quizLines().count());

    FUZZ_CHECK(s.attempted >= before.state.attempted && s.correct >= before.state.correct);
    FUZZ_CHECK(s.attempted <= count);
    FUZZ_CHECK(s.position >= -1 && s.position <= std::max(lines - 1, 0));

    std::int32_t attempted = 0;
    for (std::int32_t i = 0; i < lines; ++i) {
        const std::int32_t was = i < static_cast<std::int32_t>(before.status.size())
                                     ? before.status[static_cast<std::size_t>(i)]
                                     : lsUnseen;
        const std::int32_t now = after.status[static_cast<std::size_t>(i)];
        if (now != was) {
            FUZZ_CHECK(isQuestion(d, i));
            FUZZ_CHECK(now != lsUnseen);
            FUZZ_CHECK(i == s.currentLine);
        }
        attempted += now != lsUnseen;
    }
    FUZZ_CHECK(attempted == s.attempted);

    // The answer state moves only along the allowed transitions.
    const std::int32_t from = before.state.answerState, to = s.answerState;
    if (from != to) {
        const bool answered = op == Answer && from == asReady && (to == asRight || to == asWrong);
        const bool overridden = op == Override && from == asWrong && to == asOverridden;
        FUZZ_CHECK(answered || overridden || (displayOp && to == asReady));
    }

    if (failed)
        return;
    if (op == ListWrong)
        FUZZ_CHECK(w.ListWrong.lines == wrongRows(d));
    if (op == DoWrong) {
        checkPick(w, before, lsWrong);
        FUZZ_CHECK(w.AnsBox.value.empty());
    }
    if (op == Continue)
        checkPick(w, before, lsUnseen);

    if (op == NextRand) {
        // Next Rand changes no count, so the counts before it tell which way it had to go (the
        // question area alone cannot: a question's text may read like the end message).
        if (count == 0 || before.state.attempted == count) {
            FUZZ_CHECK(after.finishedShown);
            FUZZ_CHECK(s.position == before.state.position);
            FUZZ_CHECK(s.currentLine == before.state.currentLine);
        } else {
            FUZZ_CHECK(isQuestion(d, s.currentLine));
            FUZZ_CHECK(d.lineStatus(s.currentLine) == lsUnseen);
            FUZZ_CHECK(s.answerState == asReady);
            FUZZ_CHECK(!w.Question.lines.empty() && w.Question.lines[0] == d.questionText());
            const bool onlyOneLeft = count - before.state.attempted == 1 &&
                                     d.lineStatus(before.state.currentLine) == lsUnseen &&
                                     isQuestion(d, before.state.currentLine);
            FUZZ_CHECK(s.currentLine != before.state.currentLine || onlyOneLeft);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    FuzzedDataProvider in(data, size);
    // What the file holds when the first open reads it (the only one that reads).
    std::string written = in.ConsumeRandomLengthString(4096);
    file.write(written);

    test::FakeWindow w;
    std::int64_t now = 0;
    w.drill.setClock([&now] { return now; });
    w.Open.name = file.path();
    // The controls a Fault step can make fail during the step after it.
    test::ControlFault* const faults[] = {&w.Ans.fault,      &w.AnsBox.fault,       &w.QNum.fault,
                                          &w.Score.fault,    &w.scanPosition.fault, &w.Skip.fault,
                                          &w.Question.fault, &w.ListWrong.fault};
    bool faultArmed = false;

    for (int step = 0; step < 400 && in.remaining_bytes() > 0; ++step) {
        const auto op = static_cast<Op>(in.ConsumeIntegralInRange<int>(0, OpCount - 1));
        // The buttons of the drill are reachable only in its stage; the keypad always.
        const bool drilling = w.Group.visible;
        const bool button = op == Answer || op == Override || op == Next || op == NextRand ||
                            op == SkipText || op == SkipNumber || op == ListWrong ||
                            op == DoWrong || op == Continue;
        const bool viaKey =
            button && !drilling && (op == Answer || op == Override || op == NextRand);
        if (button && !drilling && !viaKey)
            continue;
        if ((op == Open && !w.openButton.visible) || (op == Start && !w.Start.visible))
            continue;

        const Snapshot before = snapshot(w);
        const int dialogRuns = w.Open.runs;
        bool failed = false;
        Op checkedAs = op;
        bool displayOp = op == Next || op == NextRand || op == SkipText || op == SkipNumber ||
                         op == DoWrong || op == Continue || op == Start;
        try {
            switch (op) {
            case TypeText:
                w.Ans.value = in.ConsumeRandomLengthString(32);
                break;
            case TypeExpected:
                w.Ans.value = w.drill.expectedAnswer();
                break;
            case Answer:
                viaKey ? w.drill.run(Operation::Answer) : w.drill.answer();
                break;
            case Override:
                viaKey ? w.drill.run(Operation::Override) : w.drill.overrideVerdict();
                break;
            case Next:
                w.drill.next();
                break;
            case NextRand:
                viaKey ? w.drill.run(Operation::NextRandom) : w.drill.nextRandom();
                break;
            case SkipText:
                w.Skip.value = in.ConsumeRandomLengthString(16);
                w.drill.skipTo();
                break;
            case SkipNumber: {
                const auto n = in.ConsumeIntegralInRange<std::int64_t>(
                    -2, static_cast<std::int64_t>(w.drill.questionIndex().count()) + 2);
                w.Skip.value = std::to_string(n);
                w.drill.skipTo();
                break;
            }
            case ListWrong:
                w.drill.listWrongAnswers();
                break;
            case DoWrong:
                w.drill.redoWrong();
                break;
            case Continue:
                w.drill.resumeUnseen();
                break;
            case Tick1:
                w.drill.refreshScore();
                break;
            case Tick2:
                now += in.ConsumeIntegralInRange<int>(0, 40);
                w.drill.reseed();
                break;
            case Key: {
                const auto key = static_cast<Operation>(in.ConsumeIntegralInRange<int>(
                    static_cast<int>(Operation::Answer), static_cast<int>(Operation::NextRandom)));
                checkedAs = key == Operation::Answer     ? Answer
                            : key == Operation::Override ? Override
                                                         : NextRand;
                displayOp = key == Operation::NextRandom;
                w.drill.run(key);
                break;
            }
            case Seed:
                w.drill.seedRandom(in.ConsumeIntegral<std::uint32_t>());
                break;
            case Open:
                w.drill.openQuiz();
                break;
            case Start:
                w.drill.start();
                break;
            case OpenAgain:
                // Through the engine, whatever the window shows: once a file was chosen, the
                // drill refuses another and changes nothing.
                w.drill.openQuiz();
                if (dialogRuns > 0) {
                    const Snapshot after = snapshot(w);
                    FUZZ_CHECK(w.Open.runs == dialogRuns);
                    FUZZ_CHECK(after.lines == before.lines && after.status == before.status);
                    FUZZ_CHECK(after.state.position == before.state.position &&
                               after.state.currentLine == before.state.currentLine &&
                               after.state.answerState == before.state.answerState &&
                               after.state.attempted == before.state.attempted);
                }
                break;
            case Rewrite:
                written = in.ConsumeRandomLengthString(4096);
                file.write(written);
                break;
            case Fault:
                faults[in.ConsumeIntegralInRange<std::size_t>(0, std::size(faults) - 1)]
                    ->failAfter = in.ConsumeIntegralInRange<long>(0, 3);
                faultArmed = true;
                continue;
            case OpCount:
                break;
            }
        } catch (const EDeckError&) {
            // Only an open, of a ZIP archive, and nothing loaded.
            FUZZ_CHECK((op == Open || op == OpenAgain) && fuzz::startsAsZip(written));
            FUZZ_CHECK(w.drill.quizLines().count() == 0);
            displayOp = false;
        } catch (const EConvertError&) {
            FUZZ_CHECK(op == SkipText);
            displayOp = false;
        } catch (const EStringListError&) {
            FUZZ_CHECK(op == SkipText || op == SkipNumber);
            displayOp = false;
        } catch (const EOutOfMemory&) {
            FUZZ_CHECK(faultArmed);
            failed = true;
        }
        if (faultArmed) {
            for (test::ControlFault* fault : faults)
                fault->failAfter = -1;
            faultArmed = false;
        }
        checkStep(w, checkedAs, before, displayOp, failed);
        if (op == Tick1 && !failed) {
            const auto& s = w.drill.quizState();
            FUZZ_CHECK(w.Score.value ==
                       "Score: " + std::to_string(s.correct) + "/" + std::to_string(s.attempted));
            FUZZ_CHECK(w.scanPosition.value == std::to_string(s.position));
        }
    }
    return 0;
}
