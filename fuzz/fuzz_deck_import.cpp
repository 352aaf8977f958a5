// Any bytes as a deck, through the import the drill opens decks with (the first byte picks the
// kind and the locale's set): byte-order marks, the header row, the cleaning of the fields and
// the quiz lines they become. Every entry the reader hands on is held or left out, and each held
// one is exactly one question of the quiz, its answer without blanks at either end; the lines
// noted as they were written are the lines the quiz text is cut into.
#include "decks/field_cleaning.h"
#include "engine/deck_import.h"
#include "engine/errors.h"
#include "engine/question_index.h"
#include "engine/text_encoding.h"
#include "fuzz_support.h"

#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

using namespace marbelin;
using namespace marbelin::decks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static constexpr std::array<DeckKind, 5> kKinds = {
        DeckKind::Csv, DeckKind::Tsv, DeckKind::FlashCard, DeckKind::TabExport, DeckKind::Kvtml};
    const std::uint8_t pick = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const DeckKind kind = kKinds[pick % kKinds.size()];
    const char* const locale = (pick & 0x80) ? "KOI8-R" : "ISO-8859-1";
    (void)kindOfTxt(bytes);

    ImportedDeck deck;
    try {
        deck = importDeck(kind, bytes, locale, ImportOptions{true});
    } catch (const DeckFormatError&) {
        return 0; // a file that is not what its name says: refused, nothing to check
    }
    const std::size_t leftOut =
        std::accumulate(deck.leftOutBy.begin(), deck.leftOutBy.end(), std::size_t{0});
    FUZZ_CHECK(deck.held + leftOut == deck.entries);
    FUZZ_CHECK(deck.leftOut.size() == leftOut);
    FUZZ_CHECK(deck.sourceLines.size() == deck.held);
    // Delimited text names its columns by a header row only; KVTML by its identifiers, never by
    // a row.
    if (kind == DeckKind::Kvtml)
        FUZZ_CHECK(deck.headerRow.empty());
    else
        FUZZ_CHECK(deck.headerRow.empty() == deck.columnNames.empty());

    // The lines and question lines noted as the quiz lines were written are those their cut
    // and index find afterwards.
    const LineTable noted = deck.lines;
    const std::vector<std::int32_t> notedQuestions = deck.questionLines;
    const QuizText text(std::move(deck.bytes));
    QuestionIndex index;
    index.build(text);
    FUZZ_CHECK(index.count() == deck.held);
    FUZZ_CHECK(index.lines() == notedQuestions);
    FUZZ_CHECK(noted.size() == text.count());
    for (std::size_t i = 0; i < noted.size() && i < text.count(); ++i)
        FUZZ_CHECK(text.bytes().substr(noted[i].offset, noted[i].length) == text.line(i));
    const bool utf8 = deck.encoding == kUtf8;
    const int noBreakSpace = utf8 ? -1 : noBreakSpaceByte(deck.encoding);
    for (std::size_t q = 0; q < index.count(); ++q) {
        const std::string_view line = text.line(static_cast<std::size_t>(index.lineAt(q)));
        const std::string_view answer = line.substr(0, line.find(':'));
        FUZZ_CHECK(!answer.empty());
        FUZZ_CHECK(trimBlanks(answer, utf8, noBreakSpace) == answer);
    }
    return 0;
}
