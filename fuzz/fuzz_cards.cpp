// Any bytes as the card log of a Mnemosyne .cards file (its cards.xml).
#include "decks/cards_reader.h"
#include "entry_checks.h"

#include <cstdint>

using namespace marbelin::decks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    marbelin::fuzz::CheckedEntries sink(size, true);
    try {
        readMnemosyneCardLog(bytes, sink);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
