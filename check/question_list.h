#pragma once
// A quiz's questions in file order, as the program's own question index finds them.
#include "engine/question_index.h"
#include "engine/quiz_text.h"

#include <cstddef>
#include <string_view>

namespace marbelin::check {

struct QuestionEntry {
    std::size_t number = 0; // question number, from 1
    std::size_t line = 0;   // line of the question line, from 1
    std::string_view answer;
    std::string_view text; // the first line of the question text
    std::size_t continuationLines = 0;
};

// The questions of a quiz in file order, each made from the program's question index when asked
// for: a quiz of millions of short questions costs the index and nothing more. Owns the index;
// the entries are views into the QuizText it was built from.
class QuestionList {
  public:
    QuestionList() = default;
    explicit QuestionList(const QuizText& text);

    std::size_t size() const { return index_.count(); }
    bool empty() const { return size() == 0; }
    QuestionEntry operator[](std::size_t i) const; // i counted from 0
    QuestionEntry front() const { return (*this)[0]; }
    QuestionEntry back() const { return (*this)[size() - 1]; }

  private:
    const QuizText* text_ = nullptr;
    QuestionIndex index_;
};

} // namespace marbelin::check
