// Moving between questions: in file order, at random, and by number.
#include "engine/drill.h"
#include "engine/errors.h"
#include "engine/str_to_int.h"

namespace marbelin {

// Compared as signed 64-bit numbers: no count, however it came about, can wrap the test.
static bool allAttempted(std::int32_t attempted, std::size_t count) {
    return static_cast<std::int64_t>(attempted) >= static_cast<std::int64_t>(count);
}

void Drill::next() {
    if (!allAttempted(state_.attempted, questionIndex_.count()))
        showQuestion();
    else
        showFinished();
}

void Drill::nextRandom() {
    const std::size_t count = questionIndex_.count();
    if (count == 0) {
        showFinished();
        return;
    }
    for (;;) {
        const std::int32_t line = questionIndex_.lineAt(random_.next() % count);
        if (lineStatus(line) == lsUnseen && line != state_.currentLine) {
            state_.position = line;
            showQuestion();
            return;
        }
        if (allAttempted(state_.attempted, count)) {
            showFinished();
            return;
        }
        // The one question never attempted is the one on display: no draw can ever find
        // another, so show it again rather than draw for ever.
        if (static_cast<std::int64_t>(count) - state_.attempted == 1 &&
            lineStatus(state_.currentLine) == lsUnseen &&
            questionIndex_.questionNumberOf(state_.currentLine)) {
            state_.position = state_.currentLine;
            showQuestion();
            return;
        }
    }
}

void Drill::skipTo() {
    const std::int64_t index = static_cast<std::int64_t>(StrToInt(c_.Skip->text())) - 1;
    if (index < 0 || static_cast<std::uint64_t>(index) >= questionIndex_.count())
        throw EStringListError::indexOutOfBounds(index);
    state_.position = questionIndex_.lineAt(static_cast<std::size_t>(index));
    showQuestion();
}

} // namespace marbelin
