/*
 * Checks one line at a time and sends what it finds to the sink. checkQuestionLine goes through
 * the answer's blanks, then signs of a line cut at its colon, then undefined bytes in answer and
 * text, so one line can give several findings; checkContinuationLine does only the byte check. The
 * helpers above them find the place or word a phrase, and no state is kept between calls. Messages
 * are built in lambdas that the sink calls at once or not at all, which is why they may capture
 * locals by reference.
 */
#include "check/line_checks.h"

#include "decks/ascii_case.h"
#include "engine/messages.h"
#include "engine/text_escape.h"

#include <string>

namespace marbelin::check {

using messages::format;
using messages::tr;
using messages::trn;

namespace {

constexpr std::string_view kBlanks = " \t";

// The first byte must be a letter, so "3com" is no scheme although digits may follow later.
bool isSchemeByte(char c, bool first) {
    if (first)
        return decks::isAsciiLetter(c);
    return decks::isAsciiLetter(c) || decks::isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
}

// The scheme of a web address ending the answer ("See https" ends in "https"), or empty.
std::string_view trailingScheme(std::string_view answer) {
    // Takes the word after the last blank or tab, or the whole answer if there is none. An answer
    // ending in a blank leaves an empty word and so no scheme. One unfit byte rejects the whole
    // word: "(http" gives nothing.
    std::size_t start = answer.find_last_of(kBlanks);
    std::string_view word = start == answer.npos ? answer : answer.substr(start + 1);
    if (word.empty())
        return {};
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (!isSchemeByte(word[i], i == 0))
            return {};
    }
    return word;
}

// "a blank", "3 tabs", "2 blanks and tabs".
std::string describeBlanks(std::string_view run) {
    // Expects a run of blanks and tabs only, as everything that is not a tab is counted as a
    // blank. An empty run is allowed and gives a phrase that the caller does not use.
    std::size_t tabs = 0;
    for (char c : run)
        tabs += c == '\t';
    std::size_t n = run.size();
    const std::string count = std::to_string(n);
    if (tabs == 0)
        return n == 1 ? tr("a blank") : format(trn("%1 blank", "%1 blanks", n), {count});
    if (tabs == n)
        return n == 1 ? tr("a tab") : format(trn("%1 tab", "%1 tabs", n), {count});
    return format(trn("%1 blanks and tabs", "%1 blanks and tabs", n), {count});
}

// Enough of the start of a text for visible() to fill its width and know that more follows,
// so that a huge field is never copied whole only to be cut.
std::string_view head(std::string_view text) {
    // A UTF-8 character takes at most four bytes, so these 324 bytes hold at least 81 characters,
    // one more than the width.
    return text.substr(0, 4 * (kQuoteWidth + 1));
}

// The offset of the first byte of text that codec gives no character, or npos. In a quiz read
// as UTF-8 that can only be the start of a character that a NUL byte cut short, at the end of
// the last line read: the decision made sure that every other byte belongs to a character.
std::size_t firstUndefinedByte(std::string_view text, const TextCodec& codec) {
    if (codec.isUtf8())
        return firstInvalidUtf8(text);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!codec.definesByte(static_cast<unsigned char>(text[i])))
            return i;
    return text.npos;
}

std::string undefinedByte(std::string_view text, std::size_t offset, std::size_t column,
                          const TextCodec& codec) {
    // offset and i index into text, whereas column is the place in the whole line, from 1; the two
    // differ for question text, which starts after the colon.
    auto hex = [&](std::size_t i) { return hexByte(static_cast<unsigned char>(text[i])); };
    if (codec.isUtf8()) {
        std::string bytes;
        // In UTF-8 the cut character runs to the end of the text, so all bytes from offset on are
        // listed, for example "E2 82".
        for (std::size_t i = offset; i < text.size(); ++i)
            bytes += (i > offset ? " " : "") + hex(i);
        return format(tr("the start of a UTF-8 character cut short by the NUL byte (%1, byte %2 of "
                         "the line)"),
                      {bytes, std::to_string(column)});
    }
    return format(tr("the byte %1 (byte %2 of the line), which %3 does not define"),
                  {hex(offset), std::to_string(column), encodingDisplayName(codec.encoding())});
}

} // namespace

std::size_t wordCount(std::string_view text) {
    std::size_t words = 0;
    // pos moves from the start of a word to the blank after it and on to the next word. For " a b"
    // it goes 1, 2, 3 and the count is 2. Leading, trailing and repeated blanks add nothing.
    std::size_t pos = text.find_first_not_of(kBlanks);
    while (pos != text.npos) {
        ++words;
        pos = text.find_first_of(kBlanks, pos);
        if (pos == text.npos)
            break;
        pos = text.find_first_not_of(kBlanks, pos);
    }
    return words;
}

bool checkQuestionLine(std::string_view answer, std::string_view text, std::size_t line,
                       const TextCodec& codec, FindingSink& sink) {
    auto shown = [&] { return visible(answer, true, kQuoteWidth, &codec); };

    if (answer.empty()) {
        sink.add(line, Problem::EmptyAnswer,
                 [] { return tr("empty answer: only an empty answer box counts as right"); });
    } else if (answer.find_first_not_of(kBlanks) == answer.npos) {
        sink.add(line, Problem::BlankAtEnd, [&] {
            return format(tr("answer %1 is nothing but %2, which must be typed exactly"),
                          {shown(), describeBlanks(answer)});
        });
    } else {
        const std::size_t lead = answer.find_first_not_of(kBlanks);
        // For "  Rome " (7 bytes) the last other byte is at index 5, so trail is 7 - 1 - 5 = 1,
        // and lead is 2.
        const std::size_t trail = answer.size() - 1 - answer.find_last_not_of(kBlanks);
        if (lead > 0 || trail > 0) {
            sink.add(line, Problem::BlankAtEnd, [&] {
                const std::string first = describeBlanks(answer.substr(0, lead));
                const std::string last = describeBlanks(answer.substr(answer.size() - trail));
                if (trail == 0)
                    return format(tr("answer %1 begins with %2, which must be typed too"),
                                  {shown(), first});
                if (lead == 0)
                    return format(tr("answer %1 ends with %2, which must be typed too"),
                                  {shown(), last});
                return format(
                    tr("answer %1 begins with %2 and ends with %3, which must be typed too"),
                    {shown(), first, last});
            });
        }
    }

    bool cut = false;
    std::string_view scheme = trailingScheme(answer);
    // Tested before the word count, so a long sentence ending in an address is reported once, as
    // an address. "See https" followed by text starting with "//" matches; "Note" followed by "
    // see below" does not.
    if (!scheme.empty() && text.substr(0, 2) == "//") {
        cut = true;
        sink.add(line, Problem::WebAddress, [&] {
            // The address ends at the first blank or tab; without one, npos makes substr take the
            // whole text.
            std::string_view rest = text.substr(0, text.find_first_of(kBlanks));
            return format(tr("the colon of the web address %1 starts a question: the line is cut "
                             "into answer %2 and question %3"),
                          {visible(std::string(head(scheme)) + ":" + std::string(head(rest)), true,
                                   kQuoteWidth, &codec),
                           shown(), visible(text, true, kQuoteWidth, &codec)});
        });
    } else if (std::size_t words = wordCount(answer); words >= kRunningTextWords) {
        cut = true;
        sink.add(line, Problem::RunningText, [&] {
            return format(trn("answer %1 has %2 word: is this running text cut at a colon rather "
                              "than a question line?",
                              "answer %1 has %2 words: is this running text cut at a colon "
                              "rather than a question line?",
                              words),
                          {shown(), std::to_string(words)});
        });
    }

    // Separate from the findings above and without effect on cut. Only the first such byte of each
    // part is reported.
    if (std::size_t bad = firstUndefinedByte(answer, codec); bad != answer.npos) {
        sink.add(line, Problem::UndefinedByte, [&] {
            return format(tr("answer %1 holds %2: it can never be typed"),
                          {shown(), undefinedByte(answer, bad, bad + 1, codec)});
        });
    }
    if (std::size_t bad = firstUndefinedByte(text, codec); bad != text.npos) {
        sink.add(line, Problem::UndefinedByte, [&] {
            // The text starts behind the answer and the colon, and columns start at 1, hence + 2:
            // after "Rome:" the first byte of the text is byte 6.
            return format(tr("question text holds %1: it shows as \uFFFD"),
                          {undefinedByte(text, bad, answer.size() + 2 + bad, codec)});
        });
    }
    return cut;
}

void checkContinuationLine(std::string_view text, std::size_t line, const TextCodec& codec,
                           FindingSink& sink) {
    // The whole line is text here, with no answer or colon before it, so the column is just bad +
    // 1.
    if (std::size_t bad = firstUndefinedByte(text, codec); bad != text.npos) {
        sink.add(line, Problem::UndefinedByte, [&] {
            return format(tr("question text holds %1: it shows as \uFFFD"),
                          {undefinedByte(text, bad, bad + 1, codec)});
        });
    }
}

} // namespace marbelin::check
