#include "engine/deck_texts.h"

#include "engine/errors.h"
#include "engine/text_escape.h"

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
    case LeftOutReason::OtherSeparator:
        return tr(kReasonOtherSeparator);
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
        const char* separator = tr(kReasonSeparator);
        for (std::size_t r = 0; r < kLeftOutReasons; ++r) {
            if (deck.leftOutBy[r] == 0)
                continue;
            if (!reasons.empty())
                reasons += separator;
            reasons += reasonText(static_cast<LeftOutReason>(r));
        }
        // English says "entries" whatever the numbers; a language whose words follow the
        // number left out has its forms here.
        const char* pattern =
            // TRANSLATORS: %1 entries of a deck that cannot be drilled, out of %2 in all; %3
            // the reasons, separated as the text "between reasons" says. The form is chosen by %1.
            // marbelin-check is the checker's name.
            trn("%1 of %2 entries could not be drilled: %3. marbelin-check lists them.",
                "%1 of %2 entries could not be drilled: %3. marbelin-check lists them.", leftOut);
        return format(pattern, {std::to_string(leftOut), std::to_string(deck.entries), reasons});
    });
}

std::string headerRowNote(const ImportedDeck& deck) {
    if (deck.headerRow.empty())
        return {};
    return orOutOfMemory(
        [&] { return format(tr(kHeaderRowNote), {visible(deck.headerRow, false)}); });
}

std::string deckNotice(const ImportedDeck& deck) {
    return orOutOfMemory([&] {
        std::string notice;
        auto add = [&notice](const std::string& sentence) {
            if (sentence.empty())
                return;
            if (!notice.empty())
                notice += ' ';
            notice += sentence;
        };
        if (!deck.headerRow.empty())
            // TRANSLATORS: after a deck is opened; %1 its first row, which was not drilled.
            add(format(tr("The first row, \"%1\", was taken for the names of the columns."),
                       {visible(deck.headerRow, false)}));
        // When every entry was left out, the sentence of what was left out says it, and why.
        if (deck.entries == 0) {
            if (!deck.headerRow.empty())
                add(tr("Nothing to drill: the deck holds only the row of column names."));
            else
                // TRANSLATORS: after a deck is opened that is empty or has blank lines only.
                add(tr("Nothing to drill: the deck holds no entries."));
        }
        add(leftOutNotice(deck));
        // Anki asks such a note both ways; here the learner chooses, and is told there is a
        // choice to make.
        if (deck.bothWays > 0 && !deck.direction.bothWays)
            add(format(
                // TRANSLATORS: after an Anki package is opened; %1 how many of its notes have a
                // card that asks them the other way round. "Both ways" begins the choice of
                // direction beside Start ("Both ways: %1 and %2"). The form is chosen by %1.
                trn("%1 note has a reverse card: choose \"Both ways\" before Start to be asked "
                    "it the other way round as well.",
                    "%1 notes have a reverse card: choose \"Both ways\" before Start to be asked "
                    "them the other way round as well.",
                    deck.bothWays),
                {std::to_string(deck.bothWays)}));
        return notice;
    });
}

} // namespace marbelin::decks
