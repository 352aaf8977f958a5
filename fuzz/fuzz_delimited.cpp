// Any bytes as delimited text (the first byte picks the options), and as a field's HTML. The
// sink checks what every entry must be, whatever the bytes.
#include "decks/cloze.h"
#include "decks/delimited_reader.h"
#include "decks/field_cleaning.h"
#include "decks/html_text.h"
#include "decks/unicode_text.h"
#include "fuzz_support.h"

#include <cstdint>
#include <string>

using namespace marbelin;
using namespace marbelin::decks;

namespace {

// Each row starts on a later line than the one before, within the file, except the cards of
// one cloze note, which share its row's line (only in a flash-card export with a deletion in
// it); no field is longer than the reader collects; line breaks are LF only.
class CheckingSink : public EntrySink {
  public:
    CheckingSink(std::size_t lines, bool mayHoldClozeNotes)
        : lines_(lines), cloze_(mayHoldClozeNotes) {}
    void entry(const DeckEntry& e) override {
        FUZZ_CHECK(e.line > lastLine_ || (cloze_ && e.line == lastLine_));
        FUZZ_CHECK(e.line <= lines_);
        lastLine_ = e.line;
        FUZZ_CHECK(e.question.size() <= kLongestField);
        FUZZ_CHECK(e.answer.size() <= kLongestField);
        FUZZ_CHECK(e.question.find('\r') == e.question.npos);
        FUZZ_CHECK(e.answer.find('\r') == e.answer.npos);
        FUZZ_CHECK(!e.otherSeparator || e.answer.empty());
        // Cleaning leaves no blank at either end and never lengthens 8-bit text.
        for (std::string_view field : {e.question, e.answer}) {
            const std::string_view trimmed = trimBlanks(field, false, 0xA0);
            FUZZ_CHECK(trimmed.size() <= field.size());
            FUZZ_CHECK(trimBlanks(trimmed, false, 0xA0) == trimmed);
        }
        entries_ = true;
    }
    // Once at most, before any entry: the first row, its names as the reader has them.
    void columnNames(std::string_view row, std::string_view question,
                     std::string_view answer) override {
        FUZZ_CHECK(!entries_ && !names_);
        FUZZ_CHECK(!question.empty() && !answer.empty());
        FUZZ_CHECK(question.size() <= kLongestField && answer.size() <= kLongestField);
        FUZZ_CHECK(row.find('\n') == row.npos || row.find('"') != row.npos);
        names_ = true;
    }

  private:
    std::size_t lines_;
    bool cloze_;
    std::size_t lastLine_ = 0;
    bool entries_ = false, names_ = false;
};

std::size_t lineCount(std::string_view bytes) {
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        lines += bytes[i] == '\n' ||
                 (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t pick = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    DelimitedOptions options;
    options.utf8 = pick & 1;
    switch ((pick >> 1) & 3) {
    case 1:
        options.separator = '\t';
        break;
    case 2:
        options.separator = static_cast<char>(pick >> 3); // any byte, even a quote or a CR
        break;
    default:
        break; // detected
    }
    // The top bit renders HTML as a tab-separated export asks, unless it is the separator's.
    options.html = (pick & 0x80) && ((pick >> 1) & 3) != 2;
    if (!options.utf8)
        options.charset = (pick & 0x40) ? "KOI8-R" : "WINDOWS-1252";
    const std::size_t lines = lineCount(bytes);
    const std::string_view text = withoutUtf8ByteOrderMark(bytes);
    CheckingSink sink(lines, text.starts_with('#') && mayHoldCloze(text));
    try {
        readDelimited(bytes, options, sink);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(e.line() >= 1 && e.line() <= lines);
    }

    // Unicode text behind a byte-order mark: made UTF-8 or refused at a line of the text, and
    // the UTF-8 read as any other.
    if (const auto mark = wideByteOrderMark(bytes)) {
        try {
            const std::string utf8 = wideToUtf8(bytes, *mark);
            const std::string_view wideText = withoutUtf8ByteOrderMark(utf8);
            CheckingSink wide(lineCount(utf8), wideText.starts_with('#') && mayHoldCloze(wideText));
            try {
                readDelimited(utf8, options, wide);
            } catch (const DeckFormatError& e) {
                FUZZ_CHECK(e.line() >= 1 && e.line() <= lineCount(utf8));
            }
        } catch (const DeckFormatError& e) {
            FUZZ_CHECK(e.line() >= 1);
        }
    }

    // The cleaning steps alone, on the bytes as UTF-8: trimmed text has no blank left, an
    // answer on one line has no line break and is never longer.
    const std::string_view trimmed = trimBlanks(bytes, true, -1);
    FUZZ_CHECK(trimBlanks(trimmed, true, -1) == trimmed);
    std::string joined;
    const std::string_view line = answerOnOneLine(bytes, joined);
    FUZZ_CHECK(line.find('\n') == line.npos && line.size() <= bytes.size());
    std::string composed;
    toNfc(bytes, composed);

    // The HTML step alone: never longer than its input (no entity decodes to more bytes than it
    // is written with), no line break at either end.
    std::string out;
    const std::string_view rendered = htmlToText(bytes, options.utf8, out);
    FUZZ_CHECK(rendered.size() <= bytes.size());
    FUZZ_CHECK(rendered.empty() || (rendered.front() != '\n' && rendered.back() != '\n'));
    return 0;
}
