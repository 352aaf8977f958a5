#include "decks/row_scanner.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marbelin::decks {

std::size_t FieldText::room() const {
    return kLongestField - text().size();
}

void FieldText::toBuffer() {
    if (!inBuffer_) {
        buffer_.assign(view_);
        inBuffer_ = true;
    }
}

void FieldText::appendMore(std::string_view piece) {
    if (tooLong_ || piece.empty())
        return;
    if (!inBuffer_ && view_.empty()) {
        view_ = piece.substr(0, kLongestField);
        tooLong_ = piece.size() > kLongestField;
        return;
    }
    toBuffer();
    const std::size_t room = this->room();
    buffer_.append(piece.substr(0, room));
    tooLong_ = piece.size() > room;
}

void FieldText::appendQuoted(std::string_view piece) {
    if (piece.find('\r') == piece.npos) {
        append(piece);
        return;
    }
    if (tooLong_)
        return;
    toBuffer();
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (buffer_.size() == kLongestField) {
            tooLong_ = true;
            return;
        }
        if (piece[i] != '\r') {
            buffer_ += piece[i];
        } else {
            buffer_ += '\n';
            if (i + 1 < piece.size() && piece[i + 1] == '\n')
                ++i;
        }
    }
}

RowScanner::RowScanner(std::string_view text, std::size_t pos, std::size_t line, char separator,
                       std::size_t questionColumn, std::size_t answerColumn)
    : text_(text), pos_(pos), line_(line), separator_(separator), questionColumn_(questionColumn),
      answerColumn_(answerColumn), nextSeparator_(text, separator), nextCr_(text, '\r'),
      nextLf_(text, '\n') {
    ends_[static_cast<unsigned char>(separator)] = true;
    ends_['\r'] = ends_['\n'] = true;
}

bool RowScanner::next(Row& row) {
    if (pos_ >= text_.size())
        return false;
    row.line = line_;
    row.fields = 0;
    row.question.clear();
    row.answer.clear();
    const std::size_t start = pos_;
    for (;;) {
        const std::size_t column = row.fields++;
        FieldText* field = column == questionColumn_ ? &row.question
                           : column == answerColumn_ ? &row.answer
                                                     : nullptr;
        if (pos_ < text_.size() && text_[pos_] == '"')
            readQuoted(field);
        else
            readUnquoted(field);
        if (pos_ < text_.size() && text_[pos_] == separator_) {
            ++pos_;
            continue;
        }
        break;
    }
    row.raw = text_.substr(start, pos_ - start);
    // The field ended at a line break or at the end of the text.
    if (pos_ < text_.size()) {
        if (text_[pos_++] == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        ++line_;
    }
    return true;
}

// Most fields are a few words: their end is found sixteen bytes at a time, at once. A field
// longer than kShortField is searched with memchr, each kind of byte once over the text.
std::size_t RowScanner::unquotedEnd() {
    const std::size_t shortEnd = std::min(text_.size(), pos_ + kShortField);
    std::size_t i = pos_;
#if defined(__SSE2__)
    // Sixteen bytes at a time while sixteen remain in the text: a field of a few words is
    // passed in one or two steps (the byte loop below alone makes a million-row CSV open 1.2
    // times as long).
    const __m128i separator = _mm_set1_epi8(separator_), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n');
    for (; i < shortEnd && text_.size() - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + i));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(chunk, separator),
                         _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        // The first of them, even past shortEnd: no byte before it ends the field.
        if (mask != 0)
            return i + static_cast<unsigned>(__builtin_ctz(mask));
    }
#endif
    for (; i < shortEnd; ++i)
        if (ends_[static_cast<unsigned char>(text_[i])])
            return i;
    return searchOn(shortEnd);
}

// The end of a field longer than kShortField, from shortEnd on.
std::size_t RowScanner::searchOn(std::size_t shortEnd) {
    std::size_t end = shortEnd;
    while (end < text_.size()) {
        end = std::min({nextSeparator_.from(end), nextCr_.from(end), nextLf_.from(end)});
        // The end of a search window, unless it happens to be one of the bytes: look on.
        if (end < text_.size() && ends_[static_cast<unsigned char>(text_[end])])
            break;
    }
    return end;
}

// A field that does not start with a quote runs to the next separator or line break; a quote
// inside it is kept as it is, as spreadsheets do.
void RowScanner::readUnquoted(FieldText* field) {
    const std::size_t end = unquotedEnd();
    if (field)
        field->append(text_.substr(pos_, end - pos_));
    pos_ = end;
}

// A quoted field runs to the quote that is not doubled; it may hold separators and line
// breaks. Text after its closing quote, up to the separator, is kept as it is ("a"b gives ab).
void RowScanner::readQuoted(FieldText* field) {
    const std::size_t openLine = line_;
    std::size_t from = pos_ + 1;
    for (;;) {
        const void* found = from < text_.size()
                                ? std::memchr(text_.data() + from, '"', text_.size() - from)
                                : nullptr;
        if (!found)
            throw DeckFormatError(openLine, N_("a quoted field is never closed"));
        const auto quote = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
        const std::string_view piece = text_.substr(from, quote - from);
        countLineBreaks(piece);
        if (field)
            field->appendQuoted(piece);
        if (quote + 1 < text_.size() && text_[quote + 1] == '"') {
            if (field)
                field->append(text_.substr(quote, 1));
            from = quote + 2;
            continue;
        }
        pos_ = quote + 1;
        break;
    }
    if (pos_ < text_.size() && text_[pos_] != separator_ && text_[pos_] != '\r' &&
        text_[pos_] != '\n')
        readUnquoted(field);
}

// Counts the lines a piece of a quoted field ends: each LF, and each CR not followed by LF.
void RowScanner::countLineBreaks(std::string_view piece) {
    if (piece.find('\r') == piece.npos) {
        const char* p = piece.data();
        const char* end = p + piece.size();
        while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p)))) {
            ++line_;
            if (++p == end)
                break;
        }
        return;
    }
    for (std::size_t i = 0; i < piece.size(); ++i)
        line_ += piece[i] == '\n' ||
                 (piece[i] == '\r' && (i + 1 == piece.size() || piece[i + 1] != '\n'));
}

} // namespace marbelin::decks
