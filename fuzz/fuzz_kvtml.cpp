// Any bytes as a KVTML deck: the reader either hands on entries that keep its promises or
// raises DeckFormatError; nothing else, and never a crash or a read outside the bytes.
#include "decks/field_cleaning.h"
#include "decks/kvtml_reader.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstdint>

using namespace marbelin;
using namespace marbelin::decks;
using marbelin::fuzz::isUtf8;

namespace {

// What every entry must be: bounded, UTF-8 without CR or NUL, on a line of the file, in order.
class Checking : public EntrySink {
  public:
    explicit Checking(std::size_t lines) : lines_(lines) {}
    void entry(const DeckEntry& e) override {
        for (std::string_view field : {e.question, e.answer}) {
            FUZZ_CHECK(field.size() <= kLongestField);
            FUZZ_CHECK(isUtf8(field));
            FUZZ_CHECK(field.find('\r') == field.npos);
            FUZZ_CHECK(field.find('\0') == field.npos);
        }
        // A field is cut only where it ran past the limit, and only then.
        if (e.tooLong)
            FUZZ_CHECK(e.question.size() + 4 > kLongestField ||
                       e.answer.size() + 4 > kLongestField);
        FUZZ_CHECK(e.line >= 1 && e.line <= lines_);
        FUZZ_CHECK(e.line >= last_);
        last_ = e.line;
        // Cleaned as the drill takes it: still UTF-8, no blank left at either end, NFC once
        // for all, and an answer of one line.
        const DeckEntry cleaned = cleaner_.clean(e);
        for (std::string_view field : {cleaned.question, cleaned.answer}) {
            FUZZ_CHECK(isUtf8(field));
            FUZZ_CHECK(trimBlanks(field, true, -1) == field);
            std::string again;
            FUZZ_CHECK(toNfc(field, again) == field);
        }
        std::string line;
        const std::string_view answer = answerOnOneLine(cleaned.answer, line);
        FUZZ_CHECK(answer.find('\n') == answer.npos);
        FUZZ_CHECK(answer.size() <= cleaned.answer.size());
    }

  private:
    FieldCleaner cleaner_{""};
    std::size_t lines_;
    std::size_t last_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Expat counts a line at every LF, CR and CRLF; in UTF-16 each is still one such byte.
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                     std::count(bytes.begin(), bytes.end(), '\r'));
    Checking sink(lines);
    try {
        readKvtml(bytes, sink);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(e.line() <= lines);
        FUZZ_CHECK(*e.what() != '\0');
    }
    return 0;
}
