#pragma once
// Cloze deletions as flash-card programs write them in a field: "{{c1::Paris}} is the capital
// of {{c2::France::a country}}". Each cloze number gives one card: its deletions hidden, the
// others shown whole. Plain byte work on the field as written (HTML and all), before it is
// rendered as text.
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::decks {

// The deletions of one field, found once and turned into as many cards as it has numbers.
//
// A deletion is "{{cN::text}}" or "{{cN::text::hint}}", N a number from 1 on; the hint starts at
// the first "::" of the deletion's own text (not one inside a deletion nested in it). Deletions
// nest: "{{c1::a {{c2::b}} c}}" hides "a b c" on card 1 and only "b" on card 2. An opening
// without its closing "}}" is plain text, and so is everything past the deepest nesting kept
// (kDeepestCloze), so that no field can make the work grow beyond its length.
class ClozeText {
  public:
    explicit ClozeText(std::string_view text);

    // The cloze numbers of the field, ascending, each once; empty when it holds no deletion.
    const std::vector<unsigned>& numbers() const { return numbers_; }

    // Card n: the question is the field with each deletion numbered n shown as "[...]" (or
    // "[hint]") and every other deletion's text shown whole; the answer is the hidden texts,
    // joined by ", " when the number is used more than once.
    void card(unsigned n, std::string& question, std::string& answer) const;

  private:
    struct Deletion {
        std::size_t open;  // where "{{c" starts
        std::size_t body;  // where its text starts, after "::"
        std::size_t hint;  // where its hint starts (after "::"), or npos
        std::size_t close; // where its "}}" starts
        unsigned number;
    };
    // Writes text[from, to) for card n into out, every deletion in it as the card shows it.
    void render(std::size_t from, std::size_t to, unsigned n, std::string& out,
                std::vector<std::string_view>* hidden) const;
    // The deletion opening at pos, or nullptr.
    const Deletion* deletionAt(std::size_t pos) const;

    std::string_view text_;
    std::vector<Deletion> deletions_; // in the order they open
    std::vector<unsigned> numbers_;
};

// The most deletions nested in one another that are read as deletions.
inline constexpr std::size_t kDeepestCloze = 32;

// Whether text may hold a deletion at all: a cheap test before ClozeText.
inline bool mayHoldCloze(std::string_view text) {
    return text.find("{{c") != text.npos || text.find("{{C") != text.npos;
}

} // namespace marbelin::decks
