#include "engine/deck_direction.h"

#include "decks/ascii_case.h"
#include "engine/messages.h"
#include "engine/text_encoding.h"

#include <algorithm>
#include <string_view>

namespace marbelin::decks {

using messages::format;
using messages::tr;

namespace {

[[noreturn]] void refuse(const char* pattern, std::initializer_list<std::string_view> args) {
    throw orOutOfMemory([&] { return EDirectionError(format(pattern, args)); });
}

// A column number as the user writes it on the command line.
std::optional<std::size_t> columnNumber(std::string_view text) {
    return columnOfNumber(text, 9);
}

Direction withWays(const DirectionRequest& request, std::size_t ask, std::size_t answer) {
    if (ask == answer)
        // TRANSLATORS: %1 a column as the user named it on the command line.
        refuse(tr("column %1 cannot be both asked and answered"), {*request.ask});
    return {ask, answer, request.bothWays};
}

} // namespace

std::vector<std::string> takeDirectionOptions(const std::vector<std::string>& args,
                                              DirectionRequest& request) {
    std::vector<std::string> rest;
    bool ended = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (ended || arg == "--") {
            ended = true;
            rest.push_back(arg);
            continue;
        }
        if (arg == "--reverse" || arg == "--both-ways") {
            bool& flag = arg == "--reverse" ? request.reverse : request.bothWays;
            if (flag)
                // TRANSLATORS: %1 an option of the command line.
                refuse(tr("%1 is given twice"), {arg});
            flag = true;
            continue;
        }
        std::optional<std::string>* column = nullptr;
        std::string_view name;
        for (std::string_view option : {"--ask", "--answer"}) {
            if (arg == option || (arg.size() > option.size() && arg.starts_with(option) &&
                                  arg[option.size()] == '=')) {
                column = option == "--ask" ? &request.ask : &request.answer;
                name = option;
            }
        }
        if (!column) {
            rest.push_back(arg);
            continue;
        }
        if (*column)
            refuse(tr("%1 is given twice"), {name});
        if (arg.size() > name.size()) {
            *column = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            *column = args[++i];
        } else {
            // TRANSLATORS: %1 an option of the command line (--ask or --answer).
            refuse(tr("%1 needs a column: a number from 1, or a language of a KVTML file"), {name});
        }
        if ((*column)->empty())
            refuse(tr("%1 needs a column: a number from 1, or a language of a KVTML file"), {name});
    }
    if (request.ask.has_value() != request.answer.has_value())
        refuse(tr("--ask and --answer go together: name the column asked and the column "
                  "answered"),
               {});
    if (request.reverse && request.ask)
        // TRANSLATORS: %1 and %2 options of the command line.
        refuse(tr("%1 cannot be combined with %2"), {"--reverse", "--ask"});
    return rest;
}

Direction resolveKvtmlDirection(const DirectionRequest& request,
                                const std::vector<KvtmlIdentifier>& identifiers) {
    const std::size_t columns = std::max<std::size_t>(identifiers.size(), 2);
    if (!request.ask)
        return {request.reverse ? 1u : 0u, request.reverse ? 0u : 1u, request.bothWays};
    auto column = [&](const std::string& named) -> std::size_t {
        if (const auto n = columnNumber(named)) {
            if (*n < columns)
                return *n;
            // TRANSLATORS: %1 a column number the user gave; %2 how many the file has.
            refuse(tr("the file has no column %1: it has %2"), {named, std::to_string(columns)});
        }
        // A language's name first, then its locale: "de" may be either, and a name is what
        // the file shows.
        for (std::size_t i = 0; i < identifiers.size(); ++i)
            if (identifiers[i].name == named)
                return i;
        for (std::size_t i = 0; i < identifiers.size(); ++i)
            if (!identifiers[i].locale.empty() &&
                equalsIgnoringAsciiCase(identifiers[i].locale, named))
                return i;
        // With one language its name is the word; the comment is column 1.
        // TRANSLATORS: %1 a column as the user named it on the command line.
        refuse(tr("the file has no language called %1"), {named});
    };
    std::size_t ask = column(*request.ask);
    std::size_t answer = column(*request.answer);
    // A file of one language has its word in column 2, which its name and locale name.
    if (identifiers.size() == 1) {
        ask = columnNumber(*request.ask) ? ask : 1;
        answer = columnNumber(*request.answer) ? answer : 1;
    }
    return withWays(request, ask, answer);
}

Direction resolveDelimitedDirection(const DirectionRequest& request) {
    if (!request.ask)
        return {request.reverse ? 1u : 0u, request.reverse ? 0u : 1u, request.bothWays};
    for (const std::string* named : {&*request.ask, &*request.answer})
        if (!columnNumber(*named))
            // TRANSLATORS: %1 a column as the user named it; only KVTML names its columns.
            refuse(tr("%1 is no column number: the columns of this file are numbered from 1"),
                   {*named});
    return withWays(request, *columnNumber(*request.ask), *columnNumber(*request.answer));
}

void checkDelimitedColumns(const Direction& direction, std::size_t columns) {
    // A file of one column (or of blank rows only) still has its second column, empty: its
    // entries are left out for it, as ever.
    const std::size_t has = std::max<std::size_t>(columns, 2);
    const std::size_t wanted = std::max(direction.ask, direction.answer);
    if (wanted >= has)
        refuse(tr("the file has no column %1: it has %2"),
               {std::to_string(wanted + 1), std::to_string(has)});
}

DirectionRequest requestFor(const Direction& direction) {
    DirectionRequest request;
    request.ask = std::to_string(direction.ask + 1);
    request.answer = std::to_string(direction.answer + 1);
    request.bothWays = direction.bothWays;
    return request;
}

std::vector<DirectionChoice> directionChoices(const ImportedDeck& deck) {
    return orOutOfMemory([&] {
        // Cloze cards and cards already made for each way only: every direction would drill
        // the same questions, so there is nothing to choose.
        if (deck.held > 0 && deck.oneWay == deck.held)
            return std::vector<DirectionChoice>();
        const TextCodec codec(deck.encoding);
        auto name = [&](std::size_t column) -> std::string {
            if (deck.byComment && column == 0)
                // TRANSLATORS: the column of a one-language vocabulary file that holds each
                // word's comment (its hint), named in the direction choice.
                return tr("the comment");
            if (deck.kind == DeckKind::Cards && column < 2)
                // TRANSLATORS: the two sides of a flash card (of Mnemosyne's card files), named
                // in the direction choice: "Ask the front, answer the back".
                return column == 0 ? tr("the front") : tr("the back");
            const std::size_t at = deck.byComment ? column - 1 : column;
            if (at < deck.columnNames.size() && !deck.columnNames[at].empty())
                return codec.toUtf8(deck.columnNames[at]);
            // TRANSLATORS: a column of a deck that the file does not name; %1 its number.
            return format(tr("column %1"), {std::to_string(column + 1)});
        };
        std::vector<DirectionChoice> choices;
        const std::size_t columns = deck.kind == DeckKind::Kvtml ? deck.columns : 2;
        auto add = [&](std::size_t a, std::size_t b, bool both) {
            const std::string label = both
                                          // TRANSLATORS: a choice of direction: each entry asked
                                          // both ways; %1 and %2 the two columns (languages).
                                          ? format(tr("Both ways: %1 and %2"), {name(a), name(b)})
                                          // TRANSLATORS: a choice of direction: %1 the column
                                          // (language) asked, %2 the one answered.
                                          : format(tr("Ask %1, answer %2"), {name(a), name(b)});
            choices.push_back({Direction{a, b, both}, label});
        };
        for (std::size_t a = 0; a < columns; ++a)
            for (std::size_t b = a + 1; b < columns; ++b) {
                add(a, b, false);
                add(b, a, false);
                add(a, b, true);
            }
        // The deck's own direction is always among them (--ask 3 --answer 1 on a CSV, both
        // ways the other way first).
        const bool listed = std::any_of(choices.begin(), choices.end(), [&](const auto& c) {
            return c.direction == deck.direction;
        });
        if (!listed)
            add(deck.direction.ask, deck.direction.answer, deck.direction.bothWays);
        return choices;
    });
}

} // namespace marbelin::decks
