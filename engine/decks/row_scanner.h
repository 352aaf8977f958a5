#pragma once
// Cuts delimited text into rows and fields (RFC 4180 quoting), one row at a time, keeping only
// the two fields it is asked for. Owns the two fields' buffers, reused from row to row; every
// other field is passed over without being copied.
#include "decks/entry_sink.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace marbelin::decks {

// One field's text: a view into the input when it needs no unquoting, else the buffer. Never
// longer than kLongestField: what lies beyond is not collected and tooLong() says so.
class FieldText {
  public:
    void clear() {
        view_ = {};
        inBuffer_ = false;
        tooLong_ = false;
    }
    // Adds bytes that stay as they are. The first piece of a field that fits is only viewed,
    // at once: nearly every field is one such piece.
    void append(std::string_view piece) {
        if (!inBuffer_ && view_.empty() && !tooLong_ && piece.size() <= kLongestField) {
            view_ = piece;
            return;
        }
        appendMore(piece);
    }
    // Adds the bytes of a quoted field, its line breaks (CR LF, CR, LF) each made LF.
    void appendQuoted(std::string_view piece);
    std::string_view text() const { return inBuffer_ ? std::string_view(buffer_) : view_; }
    bool tooLong() const { return tooLong_; }
    // The buffer's size, for the tests that check that a huge field costs no memory.
    std::size_t capacity() const { return buffer_.capacity(); }

  private:
    void appendMore(std::string_view piece);
    std::size_t room() const;
    void toBuffer();

    std::string buffer_;
    std::string_view view_;
    bool inBuffer_ = false;
    bool tooLong_ = false;
};

struct Row {
    std::size_t line = 0;   // the 1-based line where the row starts
    std::string_view raw;   // the row's bytes, without its line break
    std::size_t fields = 0; // how many fields it has
    FieldText question;     // the field of the question column, empty when there is none
    FieldText answer;       // the same for the answer column

    // Nothing but separators, spaces and tabs: the row gives no entry, and says nothing of
    // the separator either.
    bool isEmpty(char separator) const {
        const char blanks[] = {separator, ' ', '\t'};
        return raw.find_first_not_of(std::string_view(blanks, sizeof blanks)) == raw.npos;
    }
};

class RowScanner {
  public:
    // Reads text from pos, which is at the start of line `line`. Columns are 0-based; a column
    // of string_view::npos keeps nothing.
    RowScanner(std::string_view text, std::size_t pos, std::size_t line, char separator,
               std::size_t questionColumn, std::size_t answerColumn);

    // Reads the next row into row; false when the text has no more. A quote that is never
    // closed raises DeckFormatError with the line where it opened.
    bool next(Row& row);
    // Where the next row would start.
    std::size_t position() const { return pos_; }

  private:
    // The next place of one byte at or after a position, found again only once passed, so
    // that each kind of byte looked for is scanned about once over the whole text. A search
    // looks at most kWindow bytes ahead: a byte that the text lacks (CR in a file of LF lines)
    // then costs a scan of the part read, not of the whole text for every row; from() returns
    // the end of the window when the byte is not in it.
    class NextByte {
      public:
        static constexpr std::size_t kWindow = 64 * 1024;
        NextByte(std::string_view text, char byte) : text_(text), byte_(byte) {}
        std::size_t from(std::size_t pos) {
            if (at_ < pos || (at_ == pos && !found_) || !known_) {
                const std::size_t length = std::min(text_.size() - pos, kWindow);
                const void* found =
                    length ? std::memchr(text_.data() + pos, byte_, length) : nullptr;
                found_ = found != nullptr;
                at_ = found_
                          ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data())
                          : pos + length;
                known_ = true;
            }
            return at_;
        }

      private:
        std::string_view text_;
        char byte_;
        std::size_t at_ = 0;
        bool found_ = false;
        bool known_ = false;
    };

    void readUnquoted(FieldText* field);
    void readQuoted(FieldText* field);
    std::size_t unquotedEnd();
    std::size_t searchOn(std::size_t shortEnd);
    void countLineBreaks(std::string_view piece);

    static constexpr std::size_t kShortField = 64;

    std::string_view text_;
    std::size_t pos_;
    std::size_t line_;
    char separator_;
    std::size_t questionColumn_;
    std::size_t answerColumn_;
    NextByte nextSeparator_, nextCr_, nextLf_;
    std::array<bool, 256> ends_{}; // the bytes that end an unquoted field
};

} // namespace marbelin::decks
