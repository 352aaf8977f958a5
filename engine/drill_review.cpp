// Going back over the drill: listing the wrong answers, drilling them, and resuming.
#include "engine/drill.h"
#include "engine/errors.h"

#include <bit>
#include <new>
#include <string>
#include <vector>

namespace marbelin {

void Drill::listWrongAnswers() {
    c_.ListWrong->clear();
    // Every row is built before any is added, so that a long list goes to the control in one
    // insertion; memory running out while a row is built still adds every row built before it.
    std::vector<std::string> rows;
    // TRANSLATORS: a row of the list of wrong answers; %1 the question's number, %2 its answer.
    // A language that writes ordinal or counted numbers otherwise ("n° 3", "№ 3") does so here.
    const std::string_view pattern = messages::tr("#%1 %2");
    try {
        rows.reserve(wrongLines_.size());
        for (std::int32_t line : wrongLines_) {
            std::string_view text = list_.line(static_cast<std::size_t>(line));
            // Every listed line is in the index; a line that were not would get count + 1.
            std::int64_t number = questionIndex_.questionNumberOf(line).value_or(
                static_cast<std::int64_t>(questionIndex_.count()) + 1);
            rows.push_back(messages::format(
                pattern, {std::to_string(number), text.substr(0, firstColon(text))}));
        }
    } catch (const std::bad_alloc&) {
        c_.ListWrong->addAll(rows);
        observer().wrongAnswersListed(rows);
        throw EOutOfMemory();
    }
    c_.ListWrong->addAll(rows);
    observer().wrongAnswersListed(rows);
}

void Drill::redoWrong() {
    c_.ListWrong->clear();
    c_.AnsBox->setText("");
    if (wrongLines_.empty())
        return;
    state_.position = *wrongLines_.begin();
    showQuestion();
}

std::int64_t Drill::firstUnseenLine() {
    const std::size_t count = questionIndex_.count();
    while (unseenCursor_ < count) {
        const std::size_t word = unseenCursor_ / 64;
        if (word < unseenBits_.size()) {
            const std::uint64_t bits = unseenBits_[word] >> (unseenCursor_ % 64);
            if (bits == 0) {
                unseenCursor_ = (word + 1) * 64;
                continue;
            }
            unseenCursor_ += static_cast<std::size_t>(std::countr_zero(bits));
            if (unseenCursor_ >= count)
                break;
        }
        // The status decides; the bit only lets attempted questions be passed quickly.
        if (lineStatus(questionIndex_.lineAt(unseenCursor_)) == lsUnseen)
            return questionIndex_.lineAt(unseenCursor_);
        ++unseenCursor_;
    }
    return -1;
}

void Drill::resumeUnseen() {
    c_.ListWrong->clear();
    const std::int64_t line = firstUnseenLine();
    if (line < 0)
        return;
    state_.position = static_cast<std::int32_t>(line);
    showQuestion();
}

} // namespace marbelin
