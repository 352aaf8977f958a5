#pragma once
// The drill's operations as the user runs them: one name for each, whatever runs it (a click, a
// keypad or laptop key, a screen reader's action, a drive script). The drill runs each through
// Drill::run; which controls and keys stand for one is the window's business.
namespace marbelin {

// The first three are also the keypad's (1, 2 and 3), in that order.
enum class Operation {
    Answer,       // the answer check
    Override,     // a wrong verdict counted as right
    NextRandom,   // a question never answered, at random
    Next,         // the next question in file order
    SkipTo,       // the question whose number is in the number box
    ListWrong,    // the list of wrong answers
    RedoWrong,    // the first wrong answer asked again
    ResumeUnseen, // on to the first question never answered
    OpenQuiz,     // a quiz or deck chosen and opened
    Start,        // the drill begun
};

// Whether the operation puts a question on display (one that leaves the verdict on screen, or
// only lists, does not): a key that runs it leaves the old answer selected for typing over.
constexpr bool showsQuestion(Operation operation) {
    switch (operation) {
    case Operation::NextRandom:
    case Operation::Next:
    case Operation::SkipTo:
    case Operation::RedoWrong:
    case Operation::ResumeUnseen:
    case Operation::Start:
        return true;
    case Operation::Answer:
    case Operation::Override:
    case Operation::ListWrong:
    case Operation::OpenQuiz:
        return false;
    }
    return false;
}

} // namespace marbelin
