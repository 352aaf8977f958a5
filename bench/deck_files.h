#pragma once
// The decks the deck benchmarks open: one generated deck of a million entries written as KVTML,
// as CSV and as a quiz file, and its first hundred thousand as an Anki package and as CSV, in a
// private temporary folder removed with it. Owns the folder and the files; knows nothing of timing.
#include <cstddef>
#include <cstdint>
#include <string>

namespace marbelin::bench {

inline constexpr std::size_t kDeckEntries = 1000000;
// The Anki package holds the first of them as notes, beside a CSV of the same entries.
inline constexpr std::size_t kAnkiNotes = 100000;

class DeckFiles {
  public:
    // Writes the three files of a deck of entries entries under $TMPDIR (or /tmp).
    explicit DeckFiles(std::size_t entries);
    ~DeckFiles();
    DeckFiles(const DeckFiles&) = delete;
    DeckFiles& operator=(const DeckFiles&) = delete;

    std::size_t entries() const { return entries_; }
    const std::string& kvtml() const { return kvtml_; }
    const std::string& csv() const { return csv_; }
    const std::string& quiz() const { return quiz_; }
    // The first kAnkiNotes entries as an Anki package of the current schema (written by the
    // tests' package writer) and as CSV.
    const std::string& anki() const { return anki_; }
    const std::string& ankiCsv() const { return ankiCsv_; }
    // The size of a file of the three, in bytes.
    std::size_t bytes(const std::string& path) const;

  private:
    std::size_t entries_;
    std::string dir_, kvtml_, csv_, quiz_, anki_, ankiCsv_;
};

// The deck files of this run; set by main before the deck cases are registered.
const DeckFiles& deckFiles();
void setDeckFiles(const DeckFiles* files);

// An answer of 6 to 10 letters, different from entry to entry (seed moves on), as the quiz
// files have: the decks of every format hold the same kind of text.
std::string answerOf(std::uint64_t& seed);
// Writes text to path whole, or throws.
void writeFile(const std::string& path, const std::string& text);

} // namespace marbelin::bench
