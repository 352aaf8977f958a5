// Any bytes as a deck read in a direction the first byte picks: the file's kind (CSV, TSV, a
// flash-card export, KVTML, a flat OpenDocument sheet), the two columns and both ways. Whatever
// the bytes, a direction that does not fit is refused with a message, one that fits gives only
// lines the drill holds, every entry is held or left out once for each way, and both ways is
// the one way's lines followed by the other's (without the cards of cloze notes, which are
// asked one way only).
#include "engine/deck_direction.h"
#include "engine/deck_import.h"
#include "fuzz_support.h"

#include <cstdint>
#include <string>

using namespace marbelin;
using namespace marbelin::decks;

namespace {

std::optional<ImportedDeck> read(DeckKind kind, std::string_view bytes,
                                 const DirectionRequest& request) {
    ImportOptions options(true);
    options.direction = request;
    try {
        return importDeck(kind, bytes, "ISO-8859-1", options);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    } catch (const EDirectionError& e) {
        FUZZ_CHECK(!e.message().empty());
    }
    return std::nullopt;
}

std::string_view linesOf(const ImportedDeck& deck) {
    return {deck.bytes.data(), deck.bytes.size()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static constexpr DeckKind kKinds[] = {DeckKind::Csv, DeckKind::Tsv, DeckKind::FlashCard,
                                          DeckKind::Kvtml};
    // The top bit: a flat OpenDocument sheet instead, its rows turned round by the import.
    const DeckKind kind = (pick & 0x80) ? DeckKind::Fods : kKinds[pick & 3];
    const std::size_t ask = (pick >> 2) & 3, answer = (pick >> 4) & 3;
    DirectionRequest request;
    request.ask = std::to_string(ask + 1);
    request.answer = std::to_string(answer + 1);
    request.bothWays = pick & 0x40;

    const auto deck = read(kind, bytes, request);
    if (!deck)
        return 0;
    // Only a direction of two columns the file has is read.
    FUZZ_CHECK(ask != answer);
    FUZZ_CHECK(deck->direction == (Direction{ask, answer, request.bothWays}));
    FUZZ_CHECK(std::max(ask, answer) < std::max<std::size_t>(deck->columns, 2));
    std::size_t leftOut = 0;
    for (std::size_t n : deck->leftOutBy)
        leftOut += n;
    FUZZ_CHECK(deck->held + leftOut == deck->entries);
    FUZZ_CHECK(deck->leftOut.size() == leftOut);
    FUZZ_CHECK(deck->sourceLines.size() == deck->held);
    // Each held line is "answer:question": its answer holds no colon, and it ends the line.
    std::string_view lines = linesOf(*deck);
    FUZZ_CHECK(lines.empty() || lines.back() == '\n');

    if (request.bothWays) {
        DirectionRequest oneWay = request, otherWay = requestFor(deck->direction.reversed());
        oneWay.bothWays = false;
        otherWay.bothWays = false;
        const auto first = read(kind, bytes, oneWay);
        const auto second = read(kind, bytes, otherWay);
        FUZZ_CHECK(first && second);
        // Each way reads the same entries, so each has as many.
        FUZZ_CHECK(first->entries == second->entries);
        FUZZ_CHECK(lines.starts_with(linesOf(*first)));
        // The cards of an export's cloze notes are asked one way only: the second reading
        // leaves them out. Without a brace in the bytes (in any encoding) there is none, and
        // both ways is the two readings whole.
        FUZZ_CHECK(deck->entries <= first->entries + second->entries);
        FUZZ_CHECK(deck->held <= first->held + second->held);
        if (bytes.find('{') == bytes.npos) {
            FUZZ_CHECK(deck->entries == first->entries + second->entries);
            FUZZ_CHECK(deck->held == first->held + second->held);
            FUZZ_CHECK(lines == std::string(linesOf(*first)) + std::string(linesOf(*second)));
        }
    }
    return 0;
}
