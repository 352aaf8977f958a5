#pragma once
// What a deck reader hands on: one entry at a time, as it reads, so that a deck of a million
// entries is never held twice. The readers know their file formats and nothing of the drill;
// the sink decides what the drill can hold.
#include "decks/catalogue_marks.h"
#include "decks/placeholders.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbelin::decks {

// The most bytes of one field (a question, an answer) a reader collects. A longer field is
// never drilled: the reader stops collecting it there and marks the entry too long, so that a
// text of a hundred megabytes costs no more than this.
inline constexpr std::size_t kLongestField = 64 * 1024;

// One entry of a deck, as its reader found it. Text is bytes in the deck's encoding (UTF-8 for
// KVTML; the file's own bytes for delimited text); a question of several lines has them
// separated by LF. Either part may be empty: the sink decides what that means.
struct DeckEntry {
    std::string_view question;
    std::string_view answer;
    std::size_t line = 0; // the 1-based line of the file where the entry starts
    bool tooLong = false; // some field was longer than kLongestField and was not collected whole
    // The row held one field only, and another of tab, semicolon and comma than the file's
    // separator would have cut it: the file was likely written with that one.
    bool otherSeparator = false;
    // The file offers the entry the other way round as well (an Anki note type's reverse card):
    // the answer asked and the question answered.
    bool bothWays = false;
    // The entry is asked only as the file has it, whatever direction is chosen: a cloze
    // deletion (the other way round would ask the hidden text and show the text with "[...]"
    // as its answer), or one of two cards the file already holds for the two directions of
    // one fact. The other way round it is neither swapped nor asked a second time.
    bool oneWay = false;
};

class EntrySink {
  public:
    virtual ~EntrySink() = default;
    virtual void entry(const DeckEntry& entry) = 0;
    // A first row taken for the names of the columns instead of an entry: its bytes as the file
    // has them (line break left out) and the question's and the answer's column's names.
    virtual void columnNames(std::string_view row, std::string_view question,
                             std::string_view answer) {
        (void)row, (void)question, (void)answer;
    }
};

// A file that is not what its name says: broken XML, an unbalanced quote. The message is the
// reader's own, without the line: an English pattern marked with N_() where it is raised, with
// %1, %2, ... for its arguments, so that a translation may put them elsewhere. what() is the
// English text. line is 1-based (0 when the file has none to point at).
class DeckFormatError : public std::runtime_error {
  public:
    DeckFormatError(std::size_t line, const char* pattern, std::vector<std::string> args = {})
        : std::runtime_error(fillPlaceholders(pattern, args)), line_(line), pattern_(pattern),
          args_(std::move(args)) {}
    std::size_t line() const { return line_; }
    const char* pattern() const { return pattern_; }
    const std::vector<std::string>& args() const { return args_; }

  private:
    std::size_t line_;
    const char* pattern_; // a text of the program: it lives as long as the program
    std::vector<std::string> args_;
};

} // namespace marbelin::decks
