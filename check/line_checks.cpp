#include "line_checks.h"

#include "text_escape.h"

#include <string>

namespace marbelin::check {

namespace {

constexpr std::string_view kBlanks = " \t";

bool isSchemeByte(char c, bool first) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first)
        return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme of a web address ending the answer ("See https" ends in "https"), or empty.
std::string_view trailingScheme(std::string_view answer) {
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
    std::size_t tabs = 0;
    for (char c : run)
        tabs += c == '\t';
    std::size_t n = run.size();
    if (tabs == 0)
        return n == 1 ? "a blank" : std::to_string(n) + " blanks";
    if (tabs == n)
        return n == 1 ? "a tab" : std::to_string(n) + " tabs";
    return std::to_string(n) + " blanks and tabs";
}

// Enough of the start of a text for visible() to fill its width and know that more follows,
// so that a huge field is never copied whole only to be cut.
std::string_view head(std::string_view text) {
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
    static const char digits[] = "0123456789ABCDEF";
    auto hex = [&](std::size_t i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
    };
    if (codec.isUtf8()) {
        std::string bytes;
        for (std::size_t i = offset; i < text.size(); ++i)
            bytes += (i > offset ? " " : "") + hex(i);
        return "the start of a UTF-8 character cut short by the NUL byte (" + bytes + ", byte " +
               std::to_string(column) + " of the line)";
    }
    return "the byte " + hex(offset) + " (byte " + std::to_string(column) +
           " of the line), which " + encodingDisplayName(codec.encoding()) + " does not define";
}

} // namespace

std::size_t wordCount(std::string_view text) {
    std::size_t words = 0;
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
                 [] { return "empty answer: only an empty answer box counts as right"; });
    } else if (answer.find_first_not_of(kBlanks) == answer.npos) {
        sink.add(line, Problem::BlankAtEnd, [&] {
            return "answer " + shown() + " is nothing but " + describeBlanks(answer) +
                   ", which must be typed exactly";
        });
    } else {
        const std::size_t lead = answer.find_first_not_of(kBlanks);
        const std::size_t trail = answer.size() - 1 - answer.find_last_not_of(kBlanks);
        if (lead > 0 || trail > 0) {
            sink.add(line, Problem::BlankAtEnd, [&] {
                std::string where;
                if (lead > 0)
                    where = "begins with " + describeBlanks(answer.substr(0, lead));
                if (trail > 0) {
                    where += where.empty() ? "" : " and ";
                    where += "ends with " + describeBlanks(answer.substr(answer.size() - trail));
                }
                return "answer " + shown() + " " + where + ", which must be typed too";
            });
        }
    }

    bool cut = false;
    std::string_view scheme = trailingScheme(answer);
    if (!scheme.empty() && text.substr(0, 2) == "//") {
        cut = true;
        sink.add(line, Problem::WebAddress, [&] {
            std::string_view rest = text.substr(0, text.find_first_of(kBlanks));
            return "the colon of the web address " +
                   visible(std::string(head(scheme)) + ":" + std::string(head(rest)), true,
                           kQuoteWidth, &codec) +
                   " starts a question: the line is cut into answer " + shown() + " and question " +
                   visible(text, true, kQuoteWidth, &codec);
        });
    } else if (std::size_t words = wordCount(answer); words >= kRunningTextWords) {
        cut = true;
        sink.add(line, Problem::RunningText, [&] {
            return "answer " + shown() + " has " + std::to_string(words) +
                   " words: is this running text cut at a colon rather than a question line?";
        });
    }

    if (std::size_t bad = firstUndefinedByte(answer, codec); bad != answer.npos) {
        sink.add(line, Problem::UndefinedByte, [&] {
            return "answer " + shown() + " holds " + undefinedByte(answer, bad, bad + 1, codec) +
                   ": it can never be typed";
        });
    }
    if (std::size_t bad = firstUndefinedByte(text, codec); bad != text.npos) {
        sink.add(line, Problem::UndefinedByte, [&] {
            return "question text holds " +
                   undefinedByte(text, bad, answer.size() + 2 + bad, codec) +
                   ": it shows as \uFFFD";
        });
    }
    return cut;
}

void checkContinuationLine(std::string_view text, std::size_t line, const TextCodec& codec,
                           FindingSink& sink) {
    if (std::size_t bad = firstUndefinedByte(text, codec); bad != text.npos) {
        sink.add(line, Problem::UndefinedByte, [&] {
            return "question text holds " + undefinedByte(text, bad, bad + 1, codec) +
                   ": it shows as \uFFFD";
        });
    }
}

} // namespace marbelin::check
