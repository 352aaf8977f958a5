#include "deck_texts.h"

#include "errors.h"

namespace marbelin::decks {

const char* reasonText(LeftOutReason reason) {
    switch (reason) {
    case LeftOutReason::TooLong:
        return kReasonTooLong;
    case LeftOutReason::ControlByte:
        return kReasonControlByte;
    case LeftOutReason::EmptyQuestion:
        return kReasonEmptyQuestion;
    case LeftOutReason::EmptyAnswer:
        return kReasonEmptyAnswer;
    case LeftOutReason::ColonInAnswer:
        return kReasonColonInAnswer;
    case LeftOutReason::BreakInAnswer:
        return kReasonBreakInAnswer;
    case LeftOutReason::ColonInQuestionLine:
        return kReasonColonInQuestionLine;
    }
    return "";
}

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' &&
            text[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += *(values.begin() + n);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string leftOutNotice(const ImportedDeck& deck) {
    if (deck.leftOutCount() == 0)
        return {};
    return orOutOfMemory([&] {
        std::string reasons;
        for (std::size_t r = 0; r < kLeftOutReasons; ++r) {
            if (deck.leftOutBy[r] == 0)
                continue;
            if (!reasons.empty())
                reasons += kReasonSeparator;
            reasons += reasonText(static_cast<LeftOutReason>(r));
        }
        return fillIn(kLeftOutNotice,
                      {std::to_string(deck.leftOutCount()), std::to_string(deck.entries), reasons});
    });
}

} // namespace marbelin::decks
