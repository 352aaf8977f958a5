#pragma once
// What a deck reader hands on: one entry at a time, as it reads, so that a deck of a million
// entries is never held twice. The readers know their file formats and nothing of the drill;
// the sink decides what the drill can hold.
#include "messages.h"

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
};

class EntrySink {
  public:
    virtual ~EntrySink() = default;
    virtual void entry(const DeckEntry& entry) = 0;
};

// A file that is not what its name says: broken XML, an unbalanced quote. The message is the
// reader's own, without the line: an English pattern marked with N_() where it is raised, with
// %1, %2, ... for its arguments, so that it can be translated where the user is told of it.
// what() is the English text. line is 1-based (0 when the file has none to point at).
class DeckFormatError : public std::runtime_error {
  public:
    DeckFormatError(std::size_t line, const char* pattern, std::vector<std::string> args = {})
        : std::runtime_error(messages::format(pattern, args)), line_(line), pattern_(pattern),
          args_(std::move(args)) {}
    std::size_t line() const { return line_; }
    // The message in the user's language.
    std::string translated() const { return messages::format(messages::tr(pattern_), args_); }

  private:
    std::size_t line_;
    const char* pattern_; // a text of the program: it lives as long as the program
    std::vector<std::string> args_;
};

} // namespace marbelin::decks
