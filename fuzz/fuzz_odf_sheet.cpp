// Any bytes as the XML of an OpenDocument sheet (a .fods file, an .ods file's content.xml).
#include "decks/sheet_reader.h"
#include "entry_checks.h"

#include <cstdint>

using namespace marbelin::decks;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    marbelin::fuzz::CheckedEntries sink(kMostSheetRows, false);
    try {
        readFods(bytes, sink);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
