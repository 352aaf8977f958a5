// Moving between questions: in file order, at random, and by number.
#include "drill.h"
#include "errors.h"
#include "str_to_int.h"

namespace marbelin {

// Compared as signed 64-bit numbers: no count, however it came about, can wrap the test.
static bool allAttempted(std::int32_t attempted, std::size_t count) {
    return static_cast<std::int64_t>(attempted) >= static_cast<std::int64_t>(count);
}

void Drill::NextClick() {
    if (!allAttempted(state_.Attempted, holder_.count()))
        ShowQuestion();
    else
        showFinished();
}

void Drill::NextRandom() {
    const std::size_t count = holder_.count();
    if (count == 0) {
        showFinished();
        return;
    }
    for (;;) {
        const std::int32_t line = holder_.lineAt(random_.next() % count);
        if (LineStatus(line) == lsUnseen && line != state_.CurrentLine) {
            state_.Position = line;
            ShowQuestion();
            return;
        }
        if (allAttempted(state_.Attempted, count)) {
            showFinished();
            return;
        }
        // The one question never attempted is the one on display: no draw can ever find
        // another, so show it again rather than draw for ever.
        if (static_cast<std::int64_t>(count) - state_.Attempted == 1 &&
            LineStatus(state_.CurrentLine) == lsUnseen &&
            holder_.questionNumberOf(state_.CurrentLine)) {
            state_.Position = state_.CurrentLine;
            ShowQuestion();
            return;
        }
    }
}

void Drill::Button1Click() {
    const std::int64_t index = static_cast<std::int64_t>(StrToInt(c_.Skip->text())) - 1;
    if (index < 0 || static_cast<std::uint64_t>(index) >= holder_.count())
        throw EStringListError::indexOutOfBounds(index);
    state_.Position = holder_.lineAt(static_cast<std::size_t>(index));
    ShowQuestion();
}

} // namespace marbelin
