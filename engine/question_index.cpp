#include "engine/question_index.h"

#include "engine/errors.h"

#include <algorithm>
#include <new>

namespace marbelin {

void QuestionIndex::build(const QuizText& text) {
    try {
        // Room for every line at once: growing by doubling would copy the entries again and
        // again into fresh memory, and the pages of the room left unused are never touched.
        lines_.reserve(lines_.size() + text.count());
        for (std::size_t i = 0; i < text.count(); ++i) {
            if (isQuestionLine(text.line(i)))
                lines_.push_back(static_cast<std::int32_t>(i));
        }
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

std::optional<std::int64_t> QuestionIndex::questionNumberOf(std::int64_t lineNumber) const {
    // The entries ascend, so a binary search finds the one whole-text match there can be.
    auto it = std::lower_bound(lines_.begin(), lines_.end(), lineNumber);
    if (it == lines_.end() || *it != lineNumber)
        return std::nullopt;
    return static_cast<std::int64_t>(it - lines_.begin()) + 1;
}

} // namespace marbelin
