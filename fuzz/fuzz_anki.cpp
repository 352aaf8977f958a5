// Any bytes as an Anki collection's database, and (after a first byte of 'P') as a whole
// package: the reader either hands on entries that keep its promises or raises
// DeckFormatError; nothing else, and never a crash, a hang or a read outside the bytes.
#include "decks/anki_reader.h"
#include "fuzz_support.h"

#include <cstdint>
#include <string>

using namespace marbelin;
using namespace marbelin::decks;

namespace {

// Entries are bounded, numbered by their notes from 1 on, and never go back.
class Checking : public EntrySink {
  public:
    void entry(const DeckEntry& e) override {
        for (std::string_view field : {e.question, e.answer})
            FUZZ_CHECK(field.size() <= 8 * kLongestField); // rendering never grows much
        FUZZ_CHECK(e.line >= 1);
        FUZZ_CHECK(e.line >= last_);
        // A cloze note's cards share its number; the next note is the next number.
        FUZZ_CHECK(e.line <= last_ + 1);
        last_ = e.line;
    }

  private:
    std::size_t last_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Checking sink;
    try {
        if (data[0] == 'P') {
            // A small bound keeps each input quick: a bomb is refused as soon as it passes it.
            readAnkiPackage(bytes, sink, 16 << 20);
        } else {
            std::string database(bytes);
            readAnkiCollection(database, sink);
        }
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
