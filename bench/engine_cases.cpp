// The drill's operations on generated quizzes, run against the test fakes of the window's
// controls: loading, displaying, moving and reviewing. Each case prepares its drill state
// once, untimed, and checks after every timed call that the call did what the case claims.
#include "bench_support.h"
#include "fake_window.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace marbelin::bench {
namespace {

using test::FakeWindow;

std::string name(const char* what, std::size_t lines) {
    return std::string(what) + "/" + std::to_string(lines);
}

void skipTo(FakeWindow& w, std::size_t question) {
    w.Skip.value = std::to_string(question);
    w.drill.skipTo();
}

void answerRight(FakeWindow& w) {
    w.answer(w.drill.expectedAnswer());
}

void answerWrong(FakeWindow& w) {
    // Generated answers are letters only, so this never matches.
    w.answer("#");
}

// A window with the generated quiz opened and started, checked against the shape of the file.
std::unique_ptr<FakeWindow> openAndStart(std::size_t lines) {
    auto w = std::make_unique<FakeWindow>();
    w->Open.name = files().path(lines);
    w->drill.openQuiz();
    w->drill.start();
    const QuizShape shape = QuizShape::ofLines(lines);
    const QuestionIndex& holder = w->drill.questionIndex();
    if (w->drill.quizLines().count() != lines || holder.count() != shape.questions)
        throw std::logic_error("generated quiz " + std::to_string(lines) + " has another shape");
    for (std::size_t q : {std::size_t{1}, std::size_t{23}, std::size_t{24}, std::size_t{25},
                          shape.questions / 2, shape.questions}) {
        if (holder.lineAt(q - 1) != shape.lineOfQuestion(q))
            throw std::logic_error("question " + std::to_string(q) + " is not where expected");
    }
    return w;
}

// Every question answered right in file order, except the last, which is left unattempted
// and not on display.
std::unique_ptr<FakeWindow> allButLastAnswered(std::size_t lines) {
    auto w = openAndStart(lines);
    const QuizShape shape = QuizShape::ofLines(lines);
    while (w->drill.quizState().currentLine != shape.lastQuestionLine) {
        answerRight(*w);
        w->drill.next();
    }
    skipTo(*w, 1);
    if (static_cast<std::size_t>(w->drill.quizState().attempted) != shape.questions - 1)
        throw std::logic_error("not every question but the last was answered");
    return w;
}

// Drill states are costly to build on the large quiz, so each is built once per run.
template <class Build> FakeWindow& cached(const std::string& key, std::size_t lines, Build build) {
    static std::map<std::string, std::unique_ptr<FakeWindow>> states;
    auto& slot = states[key + "/" + std::to_string(lines)];
    if (!slot)
        slot = build(lines);
    return *slot;
}

FakeWindow& opened(std::size_t lines) {
    return cached("opened", lines, openAndStart);
}

void fail(benchmark::State& state, const std::string& why) {
    state.SkipWithError(why.c_str());
}

// Open Quiz File with the dialog answering the generated file; a fresh window each time.
void load(benchmark::State& state, std::size_t lines) {
    const QuizShape shape = QuizShape::ofLines(lines);
    for (auto _ : state) {
        auto w = std::make_unique<FakeWindow>();
        w->Open.name = files().path(lines);
        timeOne(state, [&] { w->drill.openQuiz(); });
        if (w->drill.questionIndex().count() != shape.questions) {
            fail(state, "wrong question count after loading");
            break;
        }
    }
}

// Start: shows the first question.
void displayFirst(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = opened(lines);
    for (auto _ : state)
        w.drill.start();
    if (w.QNum.value != "Question 1")
        fail(state, "first question not shown");
}

// Next onto question q: Skip To q - 1 untimed leaves the position at q's line.
void displayByNext(benchmark::State& state, std::size_t lines, bool last) {
    FakeWindow& w = opened(lines);
    const QuizShape shape = QuizShape::ofLines(lines);
    const std::size_t q = last ? shape.questions : shape.questions / 2;
    const std::string expected = "Question " + std::to_string(q);
    for (auto _ : state) {
        skipTo(w, q - 1);
        timeOne(state, [&] { w.drill.next(); });
        if (w.QNum.value != expected) {
            fail(state, "Next did not show question " + std::to_string(q));
            break;
        }
    }
}

void skipToLast(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = opened(lines);
    const QuizShape shape = QuizShape::ofLines(lines);
    w.Skip.value = std::to_string(shape.questions);
    for (auto _ : state)
        w.drill.skipTo();
    if (w.drill.quizState().currentLine != shape.lastQuestionLine)
        fail(state, "Skip To did not show the last question");
}

// Answer (wrongly) and Override on the last question; Skip To it, untimed, makes it ready again.
void answerLast(benchmark::State& state, std::size_t lines, bool override) {
    FakeWindow& w = cached("answered", lines, openAndStart);
    const QuizShape shape = QuizShape::ofLines(lines);
    for (auto _ : state) {
        skipTo(w, shape.questions);
        if (override) {
            answerWrong(w);
            timeOne(state, [&] { w.drill.overrideVerdict(); });
        } else {
            w.Ans.value = "#";
            timeOne(state, [&] { w.drill.answer(); });
        }
        if (w.drill.quizState().answerState != (override ? asOverridden : asWrong)) {
            fail(state, "the answer was not taken");
            break;
        }
    }
}

// Start, then Next until the last question is on display; one iteration is the whole walk.
void nextWalk(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = opened(lines);
    const QuizShape shape = QuizShape::ofLines(lines);
    std::size_t steps = 0;
    for (auto _ : state) {
        w.drill.start();
        steps = 1;
        while (w.drill.quizState().currentLine != shape.lastQuestionLine) {
            w.drill.next();
            ++steps;
        }
    }
    if (steps != shape.questions)
        fail(state, "the walk did not show every question once");
    state.counters["steps"] = static_cast<double>(steps);
}

// Next Rand with only the last question still eligible. Every timed call starts from the first
// question on display and a known seed, so the draws of a run are the same every repetition;
// the number of draws each seed needs is counted by replaying the generator.
void nextRandOneLeft(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = cached("allButLast", lines, allButLastAnswered);
    const QuizShape shape = QuizShape::ofLines(lines);
    const std::size_t count = shape.questions;
    std::uint32_t seed = 0;
    double draws = 0;
    for (auto _ : state) {
        ++seed;
        skipTo(w, 1);
        w.drill.seedRandom(seed);
        timeOne(state, [&] { w.drill.nextRandom(); });
        if (w.drill.quizState().currentLine != shape.lastQuestionLine) {
            fail(state, "Next Rand did not show the one question left");
            break;
        }
        Random replay;
        replay.seed(seed);
        do
            ++draws;
        while (replay.next() % count != count - 1);
    }
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
}

// The floor of Next Rand: the same draws from the same seeds, with nothing looked up, until
// the draw that picks the one question left.
void drawFloor(benchmark::State& state, std::size_t lines) {
    const std::size_t count = QuizShape::ofLines(lines).questions;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        Random replay;
        replay.seed(++seed);
        std::uint64_t draws = 0;
        timeOne(state, [&] {
            do
                ++draws;
            while (replay.next() % count != count - 1);
        });
        benchmark::DoNotOptimize(draws);
    }
}

std::unique_ptr<FakeWindow> hundredThousandWrong(std::size_t lines) {
    auto w = openAndStart(lines);
    const std::size_t count = QuizShape::ofLines(lines).questions;
    for (std::size_t i = 0; i < 100000; ++i) {
        skipTo(*w, 1 + i * count / 100000);
        answerWrong(*w);
    }
    return w;
}

void listWrong(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = cached("100kWrong", lines, hundredThousandWrong);
    for (auto _ : state)
        w.drill.listWrongAnswers();
    if (w.ListWrong.lines.size() != 100000 || w.ListWrong.lines.front().rfind("#1 ", 0) != 0)
        fail(state, "List Wrong did not list the 100,000 wrong answers");
}

std::unique_ptr<FakeWindow> lastWrong(std::size_t lines) {
    auto w = openAndStart(lines);
    skipTo(*w, QuizShape::ofLines(lines).questions);
    answerWrong(*w);
    skipTo(*w, 1);
    return w;
}

void doWrongLast(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = cached("lastWrong", lines, lastWrong);
    for (auto _ : state)
        w.drill.redoWrong();
    if (w.drill.quizState().currentLine != QuizShape::ofLines(lines).lastQuestionLine)
        fail(state, "Do Wrong did not show the last question");
}

// Continue pressed again and again: after the first press it has nothing left to look for.
void continueLast(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = cached("allButLast", lines, allButLastAnswered);
    for (auto _ : state)
        w.drill.resumeUnseen();
    if (w.drill.quizState().currentLine != QuizShape::ofLines(lines).lastQuestionLine)
        fail(state, "Continue did not show the last question");
}

// The first Continue after every other question was answered: the drill state is restored
// from a copy, untimed, before every press.
void continueLastFirstPress(benchmark::State& state, std::size_t lines) {
    FakeWindow& w = cached("allButLast", lines, allButLastAnswered);
    static std::map<std::size_t, std::unique_ptr<Drill>> before;
    auto& saved = before[lines];
    if (!saved) // taken before any Continue of this run was pressed on this window
        saved = std::make_unique<Drill>(w.drill);
    for (auto _ : state) {
        w.drill = *saved;
        timeOne(state, [&] { w.drill.resumeUnseen(); });
        if (w.drill.quizState().currentLine != QuizShape::ofLines(lines).lastQuestionLine) {
            fail(state, "Continue did not show the last question");
            break;
        }
    }
}

} // namespace

void registerEngineCases() {
    using benchmark::RegisterBenchmark;
    for (std::size_t lines : kSizes)
        RegisterBenchmark(name("load", lines).c_str(), load, lines)->UseManualTime();
    for (std::size_t lines : kSizes) {
        RegisterBenchmark(name("display.first", lines).c_str(), displayFirst, lines);
        RegisterBenchmark(name("display.middle", lines).c_str(), displayByNext, lines, false)
            ->UseManualTime();
        RegisterBenchmark(name("display.last", lines).c_str(), displayByNext, lines, true)
            ->UseManualTime();
        RegisterBenchmark(name("skip.last", lines).c_str(), skipToLast, lines);
        RegisterBenchmark(name("answer.last", lines).c_str(), answerLast, lines, false)
            ->UseManualTime();
        RegisterBenchmark(name("override.last", lines).c_str(), answerLast, lines, true)
            ->UseManualTime();
        RegisterBenchmark(name("next.walk", lines).c_str(), nextWalk, lines);
    }
    // Set up before Continue runs on the same drill state, so the saved copy is untouched.
    for (std::size_t lines : kSizes)
        RegisterBenchmark(name("continue.first", lines).c_str(), continueLastFirstPress, lines)
            ->UseManualTime()
            ->Iterations(lines >= kLargest ? 40 : 2000);
    RegisterBenchmark(name("nextrand.oneleft", kLargest).c_str(), nextRandOneLeft, kLargest)
        ->UseManualTime()
        ->Iterations(64);
    RegisterBenchmark(name("nextrand.drawfloor", kLargest).c_str(), drawFloor, kLargest)
        ->UseManualTime()
        ->Iterations(64);
    RegisterBenchmark(name("listwrong.engine", kLargest).c_str(), listWrong, kLargest);
    for (std::size_t lines : kSizes) {
        RegisterBenchmark(name("dowrong.last", lines).c_str(), doWrongLast, lines);
        RegisterBenchmark(name("continue.last", lines).c_str(), continueLast, lines);
    }
}

} // namespace marbelin::bench
