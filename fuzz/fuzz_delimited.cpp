// Any bytes as delimited text (the first byte picks the options), and as a field's HTML. The
// sink checks what every entry must be, whatever the bytes.
#include "cloze.h"
#include "delimited_reader.h"
#include "fuzz_support.h"
#include "html_text.h"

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
    }

  private:
    std::size_t lines_;
    bool cloze_;
    std::size_t lastLine_ = 0;
};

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
    std::size_t lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        lines += bytes[i] == '\n' ||
                 (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    const std::string_view text = bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    CheckingSink sink(lines, text.starts_with('#') && mayHoldCloze(text));
    try {
        readDelimited(bytes, options, sink);
    } catch (const DeckFormatError& e) {
        FUZZ_CHECK(e.line() >= 1 && e.line() <= lines);
    }

    // The HTML step alone: never longer than its input (no entity decodes to more bytes than it
    // is written with), no line break at either end.
    std::string out;
    const std::string_view rendered = htmlToText(bytes, options.utf8, out);
    FUZZ_CHECK(rendered.size() <= bytes.size());
    FUZZ_CHECK(rendered.empty() || (rendered.front() != '\n' && rendered.back() != '\n'));
    return 0;
}
