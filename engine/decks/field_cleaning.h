#pragma once
// A deck's fields as flash-card programs compare them: no blanks at either end (spaces, tabs,
// no-break spaces, line breaks), Unicode NFC so that decomposed accents match what a keyboard
// types, and an answer on one line. Applied to every entry of every deck format where the
// entries reach the quiz lines, never to a quiz file.
#include "decks/entry_sink.h"

#include <string>
#include <string_view>

namespace marbelin::decks {

// Cleans the fields of a deck in one encoding. Owns what it learnt of the encoding and the two
// buffers that the fields NFC changes are written to, reused from entry to entry.
class FieldCleaner {
  public:
    // encoding is the deck's, an iconv name; "" is UTF-8 (as KVTML always is).
    explicit FieldCleaner(const std::string& encoding);
    // text without the blanks at both ends and, in UTF-8, in NFC: a view into text, or into
    // buffer when NFC changed it. Invalid UTF-8 is only trimmed.
    std::string_view clean(std::string_view text, std::string& buffer) const;
    // entry with both fields cleaned; valid until the next call.
    DeckEntry clean(const DeckEntry& entry);
    // The two halves of clean(), for a caller that scans the fields anyway and so knows which
    // hold a byte from 0xCC up (the only ones NFC can change, see toNfc): entry trimmed, and
    // entry's fields in NFC (in UTF-8; unchanged in an 8-bit set), valid until the next call.
    DeckEntry trimmed(const DeckEntry& entry) const;
    DeckEntry composed(const DeckEntry& entry);
    bool utf8() const { return utf8_; }
    // The byte that is a no-break space in the deck's 8-bit set, or -1 (always -1 in UTF-8).
    int noBreakSpace() const { return noBreakSpace_; }

  private:
    bool utf8_;
    int noBreakSpace_;
    std::string question_, answer_;
};

// text without blanks at either end: space, tab, CR, LF, VT, FF and, in UTF-8, the Unicode
// spaces (no-break, the typographic spaces, the ideographic space, the line and paragraph
// separators, the byte-order mark); in an 8-bit set, the byte noBreakSpace (unless -1).
std::string_view trimBlanks(std::string_view text, bool utf8, int noBreakSpace);

// UTF-8 text in Unicode NFC: text itself when it is already NFC (ASCII and text below U+0300,
// which holds no byte from 0xCC up, are passed without utf8proc) or not valid UTF-8, else the
// composed text in buffer.
std::string_view toNfc(std::string_view text, std::string& buffer);

// An answer as one line: each line break, with the blanks and tabs around it, becomes one
// blank ("bon\nbonne" is "bon bonne"), as a typed answer that cannot hold a line break is
// compared with it. text itself when it holds no line break, else the joined text in buffer.
std::string_view answerOnOneLine(std::string_view text, std::string& buffer);

// The byte that the 8-bit set encoding (an iconv name) gives U+00A0 NO-BREAK SPACE, or -1 when
// none does or encoding is not known.
int noBreakSpaceByte(const std::string& encoding);

} // namespace marbelin::decks
