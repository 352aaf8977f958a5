/*
 * Keeps a pointer to the text and cuts each entry out of it on demand, so the QuizText must
 * outlive the list.
 */
#include "check/question_list.h"

namespace marbelin::check {

QuestionList::QuestionList(const QuizText& text) : text_(&text) {
    // The question lines are those the program's own index finds.
    index_.build(text);
}

QuestionEntry QuestionList::operator[](std::size_t i) const {
    const auto lineNumber = static_cast<std::size_t>(index_.lineAt(i));
    // The last question runs to the end of the text; question lines at 4 and 7 leave 7 - 4 - 1 = 2
    // continuation lines.
    const std::size_t next =
        i + 1 < size() ? static_cast<std::size_t>(index_.lineAt(i + 1)) : text_->count();
    const std::string_view line = text_->line(lineNumber);
    const std::size_t colon = firstColon(line);

    QuestionEntry entry;
    entry.number = i + 1;
    entry.line = lineNumber + 1;
    entry.answer = line.substr(0, colon);
    entry.text = line.substr(colon + 1);
    entry.continuationLines = next - lineNumber - 1;
    return entry;
}

} // namespace marbelin::check
