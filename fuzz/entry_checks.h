#pragma once
// What every entry of the sheet and card readers must be, whatever the bytes: fields within the
// limit, UTF-8 without NUL, cut only where they ran past the limit, and positions (rows, card
// numbers) that only ever grow.
#include "decks/entry_sink.h"
#include "fuzz_support.h"

#include <string_view>

namespace marbelin::fuzz {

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
