// What the drill reports to its observer: each operation's outcome, once, with what the controls
// show, so that the announcer need not read it back from the screen.
#include "fake_window.h"
#include "sample_quizzes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace marbelin {
namespace {

using test::FakeWindow;
using test::kSixLines;
using test::TempFile;

// Turns each report into one line of text, so that a whole run compares as a single list and a
// missing, repeated or misplaced report fails the test. The texts are copied, because a
// string_view is only sure to be valid during the call.
struct Recorder : DrillObserver {
    std::vector<std::string> events;
    void questionShown(std::optional<std::size_t> number) override {
        events.push_back(number ? "question " + std::to_string(*number) : "no question");
    }
    void questionLine(std::string_view line) override {
        // A blank line of the question is still reported and gives "line " with nothing after it,
        // which is why question 1 of the sample ends that way in the expected lists.
        events.push_back("line " + std::string(line));
    }
    void answerChecked(bool right, std::string_view storedAnswer) override {
        // Holds the answer stored in the quiz, not the one typed: "Lyon" for the capital of France
        // is recorded as "wrong Paris".
        events.push_back((right ? "right " : "wrong ") + std::string(storedAnswer));
    }
    void answerOverridden() override { events.push_back("overridden"); }
    void quizFinished() override { events.push_back("finished"); }
    void wrongAnswersListed(const std::vector<std::string>& rows) override {
        // The row count comes first, then each row in brackets, as in "listed 2 [#1 Paris] [#2
        // Rome]".
        std::string event = "listed " + std::to_string(rows.size());
        for (const auto& row : rows)
            event += " [" + row + "]";
        events.push_back(event);
    }
};

// A window whose drill reports to a recorder.
struct ObservedWindow {
    // Keep fakes and recorder above drill: members are built in the order they are declared, and
    // the drill's initialiser calls withRecorder(), which uses both. They are also destroyed after
    // the drill that points to them.
    FakeWindow fakes;
    Recorder recorder;
    // Separate from the drill inside fakes, though both work on the same controls. Steps have to
    // go through this one, as only it is given the recorder.
    Drill drill;
    ObservedWindow() : drill(withRecorder()) {}
    Controls withRecorder() {
        Controls c = fakes.controls();
        c.observer = &recorder;
        return c;
    }
    void open(const std::string& bytes) {
        // The temporary file object lives only until this function returns, so openQuiz() has to
        // read all that the later steps need.
        TempFile file(bytes);
        fakes.Open.name = file.path();
        drill.openQuiz();
    }
    void answer(const std::string& text) {
        fakes.Ans.value = text;
        drill.answer();
    }
};

// Each case opens its quiz, runs its steps and compares every event since the window was made. The
// lists therefore begin with the reports of start(), and an operation that should report nothing
// is tested by the list not growing.
TEST(DrillReports, EachOperationReportsWhatItShowed) {
    struct Case {
        const char* name;
        std::string quiz;
        std::function<void(ObservedWindow&)> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"start shows question 1 with its lines",
         kSixLines,
         [](ObservedWindow& w) { w.drill.start(); },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line "}},
        {"a right answer",
         kSixLines,
         [](ObservedWindow& w) {
             w.drill.start();
             w.answer("Paris");
         },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line ",
          "right Paris"}},
        {"a wrong answer, then a second try does nothing",
         kSixLines,
         [](ObservedWindow& w) {
             w.drill.start();
             w.answer("Lyon");
             // The verdict on "Lyon" stands until another question is shown, so this right answer
             // is neither checked nor reported.
             w.answer("Paris");
         },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line ",
          "wrong Paris"}},
        {"an override reports once, the refused second one nothing",
         kSixLines,
         [](ObservedWindow& w) {
             w.drill.start();
             w.answer("Lyon");
             w.drill.overrideVerdict();
             // The first override has already turned the verdict, so there is no wrong answer left
             // to override.
             w.drill.overrideVerdict();
         },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line ",
          "wrong Paris", "overridden"}},
        {"an override after a right answer reports nothing",
         kSixLines,
         [](ObservedWindow& w) {
             w.drill.start();
             w.answer("Paris");
             w.drill.overrideVerdict();
         },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line ",
          "right Paris"}},
        {"skip to the empty answer",
         kSixLines,
         [](ObservedWindow& w) {
             w.drill.start();
             w.fakes.Skip.value = "3";
             // Question 1 was never answered; skipping away from it reports only the new question
             // and its single line, with no verdict.
             w.drill.skipTo();
         },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line ",
          "question 3", "line Press Answer without typing anything"}},
        {"a list of wrong answers",
         kSixLines,
         [](ObservedWindow& w) {
             w.drill.start();
             w.answer("Lyon");
             w.drill.next();
             w.answer("Milan");
             // Reports the whole list in one event, with the rows numbered by question and in file
             // order.
             w.drill.listWrongAnswers();
         },
         {"question 1", "line Capital of France?", "line Think of the river Seine.", "line ",
          "wrong Paris", "question 2", "line Capital of Italy? Hint: not Milan", "wrong Rome",
          "listed 2 [#1 Paris] [#2 Rome]"}},
        {"the end of the quiz",
         "a:one\n",
         [](ObservedWindow& w) {
             w.drill.start();
             w.answer("a");
             w.drill.next();
             // The quiz is already over, yet this call reports the end again: each request for a
             // question gets its own "finished", hence two in the list.
             w.drill.nextRandom();
         },
         {"question 1", "line one", "right a", "finished", "finished"}},
        {"a quiz without a question line",
         "no colon here\n",
         [](ObservedWindow& w) { w.drill.start(); },
         {"no question"}},
        {"loading and timers report nothing",
         kSixLines,
         [](ObservedWindow& w) {
             // The empty list expected here also covers the opening of the file, which has
             // happened before these steps run.
             w.drill.refreshScore();
             w.drill.reseed();
         },
         {}},
    };
    for (const Case& c : cases) {
        // A new window for each case, since a drill takes only one file and the recorder never
        // clears its events.
        ObservedWindow w;
        w.open(c.quiz);
        c.steps(w);
        EXPECT_EQ(w.recorder.events, c.expected) << c.name;
    }
}

// Without an observer the drill runs as before: nobody is told, nothing fails.
TEST(DrillReports, AnObserverIsOptional) {
    FakeWindow w;
    w.start(kSixLines);
    w.answer("Paris");
    // The count shows that the answer was really checked, not just that the call returned without
    // an error.
    EXPECT_EQ(w.state().correct, 1);
}

} // namespace
} // namespace marbelin
