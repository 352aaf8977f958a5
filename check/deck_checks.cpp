#include "check/deck_checks.h"

#include "engine/deck_texts.h"
#include "engine/messages.h"

namespace marbelin::check {

std::size_t DeckFindings::sourceLineOf(std::size_t quizLine) {
    const QuestionList& questions = analysis_.questions;
    if (questions.empty() || analysis_.sourceLines.empty())
        return 1;
    // Findings come in quiz-line order: the question holding quizLine is never behind.
    while (question_ + 1 < questions.size() && questions[question_ + 1].line <= quizLine)
        ++question_;
    return analysis_.sourceLines[question_];
}

void DeckFindings::leftOutBefore(std::size_t line) {
    while (leftOut_ < deck_.leftOut.size() && deck_.leftOut[leftOut_].line <= line) {
        const decks::LeftOutEntry& entry = deck_.leftOut[leftOut_++];
        target_.add(entry.line, Problem::LeftOut,
                    [&] { return decks::leftOutWarning(entry.reason); });
    }
}

void DeckFindings::receive(const Finding& finding) {
    if (finding.problem == Problem::RunningText || finding.problem == Problem::WebAddress)
        return;
    if (finding.problem == Problem::NoQuestionLine) {
        // Said at the end, after the entries that were left out: the reason there is none.
        leftOutBefore(static_cast<std::size_t>(-1));
        target_.add(1, finding.problem,
                    [] { return std::string(messages::tr(decks::kNoEntryWarning)); });
        return;
    }
    const std::size_t line = sourceLineOf(finding.line);
    leftOutBefore(line);
    target_.add(line, finding.problem, [&] { return finding.message; });
}

void DeckFindings::finish() {
    leftOutBefore(static_cast<std::size_t>(-1));
}

} // namespace marbelin::check
