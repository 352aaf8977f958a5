// Going back over the drill: listing the wrong answers, drilling them, and resuming.
#include "drill.h"

#include <string>
#include <vector>

namespace marbelin {

void Drill::WrongClick() {
    c_.ListWrong->clear();
    std::vector<std::string> rows;
    rows.reserve(wrongLines_.size());
    for (std::int32_t line : wrongLines_) {
        std::string_view text = list_.line(static_cast<std::size_t>(line));
        // Every listed line is in the index; a line that were not would get count + 1.
        std::int64_t number =
            holder_.questionNumberOf(line).value_or(static_cast<std::int64_t>(holder_.count()) + 1);
        std::string row = "#" + std::to_string(number) + " ";
        row.append(text.substr(0, firstColon(text)));
        rows.push_back(std::move(row));
    }
    c_.ListWrong->addAll(rows);
}

void Drill::DoWrongClick() {
    c_.ListWrong->clear();
    c_.AnsBox->setText("");
    if (wrongLines_.empty())
        return;
    state_.Position = *wrongLines_.begin();
    ShowQuestion();
}

std::int64_t Drill::firstUnseenLine() {
    while (unseenCursor_ < holder_.count() && LineStatus(holder_.lineAt(unseenCursor_)) != lsUnseen)
        ++unseenCursor_;
    return unseenCursor_ < holder_.count() ? holder_.lineAt(unseenCursor_) : -1;
}

void Drill::ContinueClick() {
    c_.ListWrong->clear();
    const std::int64_t line = firstUnseenLine();
    if (line < 0)
        return;
    state_.Position = static_cast<std::int32_t>(line);
    ShowQuestion();
}

} // namespace marbelin
