#include "deck_texts.h"

#include "errors.h"

namespace marbelin::decks {

using messages::format;
using messages::tr;
using messages::trn;

const char* reasonText(LeftOutReason reason) {
    switch (reason) {
    case LeftOutReason::TooLong:
        return tr(kReasonTooLong);
    case LeftOutReason::ControlByte:
        return tr(kReasonControlByte);
    case LeftOutReason::EmptyQuestion:
        return tr(kReasonEmptyQuestion);
    case LeftOutReason::EmptyAnswer:
        return tr(kReasonEmptyAnswer);
    case LeftOutReason::ColonInAnswer:
        return tr(kReasonColonInAnswer);
    case LeftOutReason::BreakInAnswer:
        return tr(kReasonBreakInAnswer);
    case LeftOutReason::ColonInQuestionLine:
        return tr(kReasonColonInQuestionLine);
    }
    return "";
}

std::string leftOutWarning(LeftOutReason reason) {
    return orOutOfMemory([&] { return format(tr(kLeftOutWarning), {reasonText(reason)}); });
}

std::string leftOutNotice(const ImportedDeck& deck) {
    const std::size_t leftOut = deck.leftOutCount();
    if (leftOut == 0)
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
        // English says "entries" whatever the numbers; a language whose words follow the
        // number left out has its forms here.
        const char* pattern =
            // TRANSLATORS: %1 entries of a deck that cannot be drilled, out of %2 in all; %3
            // the reasons, separated by "; ". The form is chosen by %1. marbelin-check is the
            // checker's name.
            trn("%1 of %2 entries could not be drilled: %3. marbelin-check lists them.",
                "%1 of %2 entries could not be drilled: %3. marbelin-check lists them.", leftOut);
        return format(pattern, {std::to_string(leftOut), std::to_string(deck.entries), reasons});
    });
}

} // namespace marbelin::decks
