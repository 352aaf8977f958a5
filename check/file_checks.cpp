/*
 * Looks for trouble in a quiz file's bytes as a whole and in what its questions share. Four free
 * functions inspect the bytes, and each either returns early or appends one finding to out.
 * RepeatedQuestions and OddBlankAfterColon carry state between questions: the first grows a set
 * with each call of check, the second counts once in its constructor and then just reads the
 * result. Both give the sink a lambda, so a finding beyond its limit costs no formatting. Reported
 * lines and columns start at 1 and columns count bytes, whereas text lines and questions are
 * indexed from 0, hence the - 1 terms.
 */
#include "check/file_checks.h"

#include "decks/unicode_text.h"
#include "engine/messages.h"
#include "engine/text_escape.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace marbelin::check {

using messages::format;
using messages::tr;
using messages::trn;

namespace {

struct Mark {
    std::string_view bytes;
    const char* name;
};

// Marked with N_ for the catalogue and translated where it is used, because a constant is set
// before any language is chosen.
constexpr const char* kUtf8Only = N_("the program reads 8-bit and UTF-8 text only");

// The line (from 1) and the byte of it (from 1) where offset stands.
std::pair<std::size_t, std::size_t> lineAndColumn(const QuizText& text, std::size_t offset) {
    // Lines are views into the same buffer as bytes(), so subtracting base from a line's data
    // pointer gives its offset in the file. The text must have at least one line, since line(low)
    // is read even when the loop never runs.
    const char* base = text.bytes().data();
    std::size_t low = 0, high = text.count(); // the line is the last that starts at or before
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (static_cast<std::size_t>(text.line(middle).data() - base) <= offset)
            low = middle;
        else
            high = middle;
    }
    const auto start = static_cast<std::size_t>(text.line(low).data() - base);
    return {low + 1, offset - start + 1};
}

} // namespace

void checkByteOrderMark(const QuizText& text, const QuestionList& questions, const TextCodec& codec,
                        std::vector<Finding>& out) {
    // No mark is a prefix of another, so the order of the table does not matter and at most one
    // entry matches.
    static const Mark marks[] = {
        {decks::kUtf8ByteOrderMark, "UTF-8"},
        {"\xFF\xFE", N_("UTF-16 (little-endian)")},
        {"\xFE\xFF", N_("UTF-16 (big-endian)")},
    };
    std::string_view bytes = text.bytes();
    for (const Mark& mark : marks) {
        // substr shortens itself at the end of the bytes, so a file shorter than the mark simply
        // compares unequal.
        if (bytes.substr(0, mark.bytes.size()) != mark.bytes)
            continue;
        std::string message = format(
            trn("the file begins with a %1 byte-order mark, which is read as %2 byte of the "
                "first line",
                "the file begins with a %1 byte-order mark, which is read as %2 bytes of the "
                "first line",
                mark.bytes.size()),
            {tr(mark.name), std::to_string(mark.bytes.size())});
        if (!questions.empty() && questions.front().line == 1) {
            // TRANSLATORS: follows "the file begins with a ... byte-order mark, ...".
            message += format(tr(": the answer %1 begins with them and can never be typed"),
                              {visible(questions.front().answer, true, kQuoteWidth, &codec)});
        }
        // The length tells the kinds apart: the UTF-16 marks have two bytes, the UTF-8 mark three.
        // UTF-16 needs converting, while a UTF-8 file only has to lose its mark.
        if (mark.bytes.size() == 2)
            message += format(tr("; %1: save the file as UTF-8"), {tr(kUtf8Only)});
        else
            message += tr("; save the file without it");
        out.push_back({1, Problem::ByteOrderMark, message});
        return;
    }
}

void checkUtf16(const QuizText& text, std::vector<Finding>& out) {
    const std::string_view start = std::string_view(text.bytes()).substr(0, 512);
    // Four bytes make two pairs, the least that is taken as a pattern.
    if (start.size() < 4 || start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF")
        return; // too short to tell, or the byte-order mark has been reported
    // Text of the first 256 characters of Unicode in UTF-16: in every pair, one byte is zero
    // and the other is not, always on the same side.
    bool little = true, big = true;
    // Both guesses start true and a pair that breaks the pattern clears them for good. The bytes
    // 41 00 3A 00 leave little true and clear big at the first pair. A character above the first
    // 256 has no zero byte in its high half and clears both, so such a text gives no finding. An
    // odd last byte is not looked at.
    for (std::size_t i = 0; i + 1 < start.size(); i += 2) {
        little = little && start[i] != '\0' && start[i + 1] == '\0';
        big = big && start[i] == '\0' && start[i + 1] != '\0';
    }
    if (!little && !big)
        return;
    // Never both at once: the first pair already rules out one of the two. N_ marks both wordings
    // for the catalogue, and tr then translates the one chosen.
    out.push_back({1, Problem::Utf16,
                   format(tr(little ? N_("every other byte is zero: the file looks like UTF-16 "
                                         "(little-endian) without a byte-order mark; %1: save "
                                         "the file as UTF-8")
                                    : N_("every other byte is zero: the file looks like UTF-16 "
                                         "(big-endian) without a byte-order mark; %1: save the "
                                         "file as UTF-8")),
                          {tr(kUtf8Only)})});
}

void checkStrayBytes(const QuizText& text, const TextCodec& codec, std::vector<Finding>& out) {
    if (codec.isUtf8())
        return;
    // Bytes from the NUL on are not part of the text, so they count neither as stray nor as
    // characters.
    std::string_view rest = std::string_view(text.bytes()).substr(0, text.textEnd());
    std::size_t stray = 0, characters = 0;
    std::size_t first = std::string_view::npos; // offset of the first stray byte
    std::string_view example;                   // the first UTF-8 character above ASCII
    std::size_t offset = 0;
    while (!rest.empty()) {
        // Without an invalid byte the search gives npos, which min turns into the length of rest;
        // that value also ends the outer loop below.
        const std::size_t bad = std::min(firstInvalidUtf8(rest), rest.size());
        // Everything before bad is valid UTF-8, so a byte from 0xC0 up can only begin a character,
        // and continuation bytes (0x80 to 0xBF) fall through uncounted. The lead byte also gives
        // the length of the example: below 0xE0 two bytes, below 0xF0 three, otherwise four.
        for (std::size_t i = 0; i < bad; ++i) {
            const auto byte = static_cast<unsigned char>(rest[i]);
            if (byte >= 0xC0) { // a lead byte: one character of two to four bytes
                ++characters;
                if (example.empty())
                    example = rest.substr(i, byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4);
            }
        }
        if (bad == rest.size())
            break;
        if (stray++ == 0)
            first = offset + bad;
        // Drops the valid part and one stray byte, then resumes behind it. offset moves by the
        // same amount, so that offset + bad remains a position in the whole file.
        rest.remove_prefix(bad + 1);
        offset += bad + 1;
    }
    // For C3 A9 E9 C3 A9 there is one stray byte against two characters, which is reported; one
    // against one is not. Having no characters also returns here, so example is never empty below.
    if (stray == 0 || stray >= characters)
        return; // an 8-bit file, rightly read as one
    const auto [line, column] = lineAndColumn(text, first);
    const std::string name = encodingDisplayName(codec.encoding());
    const std::string hex = hexByte(static_cast<unsigned char>(text.bytes()[first]));
    std::string message =
        stray == 1
            ? format(tr("byte %1 of the line (%2) is not UTF-8, though the rest of the file is"),
                     {std::to_string(column), hex})
            : format(trn("byte %1 of the line (%2) is the first of %3 bytes that are not UTF-8 in "
                         "a file otherwise of UTF-8",
                         "byte %1 of the line (%2) is the first of %3 bytes that are not UTF-8 in "
                         "a file otherwise of UTF-8",
                         stray),
                     {std::to_string(column), hex, std::to_string(stray)});
    // Neither call passes the codec, as both texts are UTF-8 by now: the example as it stands, and
    // its bytes decoded one by one in the 8-bit encoding. In ISO-8859-1, é (C3 A9) would show as
    // Ã©.
    message += format(tr(": the whole file is therefore read as %1, so every UTF-8 letter in it "
                         "will look wrong (%2 shows as %3); re-saving the file as UTF-8 mends it"),
                      {name, visible(example, true), visible(codec.toUtf8(example), true)});
    out.push_back({line, Problem::StrayBytes, message});
}

void checkNulByte(const QuizText& text, std::vector<Finding>& out) {
    // textEnd() is the offset of the NUL, or the size of the bytes when there is none.
    std::size_t nul = text.textEnd();
    if (nul >= text.bytes().size())
        return;
    // The NUL either ends the last line read, or stands right after its line break (or at the
    // very start) and so begins a line of its own that is never read.
    std::size_t line = text.count() + 1;
    std::size_t column = 1;
    // Guards count() - 1 against wrapping when the NUL is the very first byte.
    if (text.count() > 0) {
        std::string_view last = text.line(text.count() - 1);
        std::size_t lastOffset = static_cast<std::size_t>(last.data() - text.bytes().data());
        if (lastOffset + last.size() == nul) {
            line = text.count();
            column = last.size() + 1;
        }
    }
    std::size_t rest = text.bytes().size() - nul - 1;
    // The file is UTF-8 up to a character the NUL cuts short, and holds other letters of UTF-8:
    // still read as UTF-8 (see decideQuizEncoding), with the bytes of that character shown as
    // replacement characters. Without such letters the file is read as 8-bit text, in which
    // those bytes are letters of their own, and the NUL only ends the text.
    const std::size_t cut = utf8TailCutByNul(text.bytes().substr(0, nul));
    std::string message =
        cut == 0 ? format(tr("a NUL byte at byte %1 of the line ends the text: "),
                          {std::to_string(column)})
                 : format(trn("a NUL byte at byte %1 of the line cuts a UTF-8 character short "
                              "(its one byte shows as \uFFFD) and ends the text: ",
                              "a NUL byte at byte %1 of the line cuts a UTF-8 character short "
                              "(each of its %2 bytes shows as \uFFFD) and ends the text: ",
                              cut),
                          {std::to_string(column), std::to_string(cut)});
    if (rest == 0) {
        message += tr("nothing follows it, but it would hide whatever is added after it");
    } else {
        message += format(trn("the rest of the file, %1 byte from here on, is ignored",
                              "the rest of the file, %1 bytes from here on, is ignored", rest),
                          {std::to_string(rest)});
    }
    out.push_back({line, Problem::NulByte, message});
}

// Keeps references to text and questions and the pointer to sourceLines, so all of them must
// outlive this object. The hash and equality functions reach them through this.
RepeatedQuestions::RepeatedQuestions(const QuizText& text, const QuestionList& questions,
                                     const std::vector<std::size_t>* sourceLines)
    : text_(text), questions_(questions), sourceLines_(sourceLines),
      seen_(0, Hash{this}, Same{this}) {}

std::size_t RepeatedQuestions::textLines(const QuestionEntry& entry) const {
    // Empty continuation lines at the end only separate questions; they are not compared.
    std::size_t lines = entry.continuationLines;
    while (lines > 0 && text_.line(entry.line - 1 + lines).empty())
        --lines;
    return lines;
}

std::size_t RepeatedQuestions::Hash::operator()(std::size_t question) const {
    const QuestionEntry entry = owner->questions_[question];
    const std::hash<std::string_view> hash;
    std::size_t h = hash(entry.text);
    // Must count lines just as Same does: questions that compare equal have to give the same hash,
    // or the set would miss the repeat.
    const std::size_t lines = owner->textLines(entry);
    for (std::size_t i = 1; i <= lines; ++i) // mixed in as hash_combine does
        h ^=
            hash(owner->text_.line(entry.line - 1 + i)) + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
    return h;
}

bool RepeatedQuestions::Same::operator()(std::size_t a, std::size_t b) const {
    const QuestionEntry first = owner->questions_[a];
    const QuestionEntry second = owner->questions_[b];
    const std::size_t lines = owner->textLines(first);
    // The line counts have to agree before the loop, which would otherwise read beyond the shorter
    // question. Answers are not compared, so the same text with another answer still counts as a
    // repeat.
    if (first.text != second.text || owner->textLines(second) != lines)
        return false;
    for (std::size_t i = 1; i <= lines; ++i) {
        if (owner->text_.line(first.line - 1 + i) != owner->text_.line(second.line - 1 + i))
            return false;
    }
    return true;
}

void RepeatedQuestions::check(const QuestionEntry& entry, const TextCodec& codec,
                              FindingSink& sink) {
    // A failed insert returns the element already there, so the first question with this text is
    // the one named: if 2, 5 and 9 are alike, both 5 and 9 are reported as repeating 2.
    const auto [it, inserted] = seen_.insert(entry.number - 1);
    if (inserted)
        return;
    const QuestionEntry earlier = questions_[*it];
    sink.add(entry.line, Problem::DuplicateQuestion, [&] {
        std::string message = format(
            tr("question %1 repeats question %2 of line %3"),
            {std::to_string(entry.number), std::to_string(earlier.number),
             std::to_string(sourceLines_ ? (*sourceLines_)[earlier.number - 1] : earlier.line)});
        if (earlier.answer != entry.answer) {
            message += format(tr(", with another answer: %1 here, %2 there"),
                              {visible(entry.answer, true, kQuoteWidth, &codec),
                               visible(earlier.answer, true, kQuoteWidth, &codec)});
        }
        return message;
    });
}

namespace {

bool hasBlankAfterColon(const QuestionEntry& entry) {
    return !entry.text.empty() && (entry.text.front() == ' ' || entry.text.front() == '\t');
}

} // namespace

OddBlankAfterColon::OddBlankAfterColon(const QuestionList& questions) {
    std::size_t blank = 0;
    for (std::size_t q = 0; q < questions.size(); ++q)
        blank += hasBlankAfterColon(questions[q]);
    // A strict minority: with 6 questions, 2 blanks are odd but 3 are not.
    odd_ = blank > 0 && blank * 2 < questions.size();
}

void OddBlankAfterColon::check(const QuestionEntry& entry, bool alreadyCut, const TextCodec& codec,
                               FindingSink& sink) const {
    // alreadyCut keeps a line from getting a second finding for the same colon.
    if (!odd_ || alreadyCut || !hasBlankAfterColon(entry))
        return;
    sink.add(entry.line, Problem::RunningText, [&] {
        return format(tr("a blank follows the colon, unlike in most questions of this file: is %1 "
                         "running text cut at a colon rather than an answer?"),
                      {visible(entry.answer, true, kQuoteWidth, &codec)});
    });
}

} // namespace marbelin::check
