#pragma once
// What every entry of the sheet and card readers must be, whatever the bytes: fields within the
// limit, UTF-8 without NUL, cut only where they ran past the limit, and positions (rows, card
// numbers) that only ever grow.
#include "entry_sink.h"
#include "fuzz_support.h"

#include <string_view>

namespace marbelin::fuzz {

inline bool isUtf8(std::string_view s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned c = b[i];
        std::size_t length = c < 0x80                 ? 1
                             : c >= 0xC2 && c <= 0xDF ? 2
                             : c >= 0xE0 && c <= 0xEF ? 3
                             : c >= 0xF0 && c <= 0xF4 ? 4
                                                      : 0;
        if (length == 0 || i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
        if ((c == 0xE0 && b[i + 1] < 0xA0) || (c == 0xF0 && b[i + 1] < 0x90) ||
            (c == 0xF4 && b[i + 1] >= 0x90))
            return false;
        i += length;
    }
    return true;
}

class CheckedEntries : public decks::EntrySink {
  public:
    // most: the largest position there may be; step: whether each position is the last plus one.
    CheckedEntries(std::size_t most, bool step) : most_(most), step_(step) {}
    void entry(const decks::DeckEntry& e) override {
        for (std::string_view field : {e.question, e.answer}) {
            FUZZ_CHECK(field.size() <= decks::kLongestField);
            FUZZ_CHECK(isUtf8(field));
            FUZZ_CHECK(field.find('\0') == field.npos);
        }
        if (e.tooLong)
            FUZZ_CHECK(e.question.size() + 4 > decks::kLongestField ||
                       e.answer.size() + 4 > decks::kLongestField);
        FUZZ_CHECK(e.line >= 1 && e.line <= most_);
        FUZZ_CHECK(step_ ? e.line == last_ + 1 : e.line > last_);
        last_ = e.line;
    }

  private:
    std::size_t most_;
    bool step_;
    std::size_t last_ = 0;
};

} // namespace marbelin::fuzz
