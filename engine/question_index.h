#pragma once
// The question index: the line numbers of the question lines, in file order (so ascending and
// without repeats). Entry i is question number i + 1. Owns only those numbers.
#include "engine/quiz_text.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace marbelin {

class QuestionIndex {
  public:
    // Appends every question line of text; an index is never emptied.
    void build(const QuizText& text);
    QuestionIndex() = default;
    // An index whose question lines are already known (ascending, as build() would find them).
    explicit QuestionIndex(std::vector<std::int32_t> lines) : lines_(std::move(lines)) {}

    std::size_t count() const { return lines_.size(); }
    // Line number of the entry at position i (counted from 0).
    std::int32_t lineAt(std::size_t i) const { return lines_[i]; }
    // Question number (from 1) of the question whose line is lineNumber, if it is one.
    std::optional<std::int64_t> questionNumberOf(std::int64_t lineNumber) const;
    const std::vector<std::int32_t>& lines() const { return lines_; }

  private:
    std::vector<std::int32_t> lines_;
};

} // namespace marbelin
