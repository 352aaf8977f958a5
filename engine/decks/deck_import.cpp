#include "deck_import.h"

#include "anki_reader.h"
#include "delimited_reader.h"
#include "errors.h"
#include "kvtml_reader.h"
#include "messages.h"
#include "text_encoding.h"

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marbelin::decks {

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithNoCase(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size())
        return false;
    const std::string_view end = name.substr(name.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Which of the bytes that matter to the drill a field holds. Fields are short and a large deck
// has millions: each is read once, sixteen bytes at a time.
enum FieldBytes : unsigned {
    kControl = 1, // NUL or CR: the quiz's lines would end there
    kColon = 2,
    kBreak = 4,
};

unsigned fieldBytes(std::string_view field) {
    const char* p = field.data();
    const char* const end = p + field.size();
    unsigned seen = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), colon = _mm_set1_epi8(':'),
                  lf = _mm_set1_epi8('\n');
    __m128i control = _mm_setzero_si128(), colons = control, breaks = control;
    auto take = [&](const char* bytes) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
        control = _mm_or_si128(control,
                               _mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, cr)));
        colons = _mm_or_si128(colons, _mm_cmpeq_epi8(chunk, colon));
        breaks = _mm_or_si128(breaks, _mm_cmpeq_epi8(chunk, lf));
    };
    for (; end - p >= 16; p += 16)
        take(p);
    if (p != end) {
        // The last few bytes, padded with a letter that is none of them.
        char tail[16];
        std::memset(tail, 'a', sizeof tail);
        std::memcpy(tail, p, static_cast<std::size_t>(end - p));
        take(tail);
    }
    seen |= _mm_movemask_epi8(control) ? kControl : 0u;
    seen |= _mm_movemask_epi8(colons) ? kColon : 0u;
    seen |= _mm_movemask_epi8(breaks) ? kBreak : 0u;
#else
    for (; p != end; ++p) {
        seen |= (*p == '\0' || *p == '\r') ? kControl : 0u;
        seen |= *p == ':' ? kColon : 0u;
        seen |= *p == '\n' ? kBreak : 0u;
    }
#endif
    return seen;
}

// Only blanks, tabs and line breaks: nothing to read or to type.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n") == text.npos;
}

} // namespace

DeckKind kindOfName(std::string_view fileName) {
    // Only the name's last part: a folder called "x.csv" says nothing of the file in it.
    const std::size_t slash = fileName.rfind('/');
    if (slash != fileName.npos)
        fileName.remove_prefix(slash + 1);
    if (endsWithNoCase(fileName, ".kvtml"))
        return DeckKind::Kvtml;
    if (endsWithNoCase(fileName, ".csv"))
        return DeckKind::Csv;
    if (endsWithNoCase(fileName, ".tsv") || endsWithNoCase(fileName, ".tab"))
        return DeckKind::Tsv;
    if (endsWithNoCase(fileName, ".apkg") || endsWithNoCase(fileName, ".colpkg"))
        return DeckKind::Anki;
    return DeckKind::Quiz;
}

DeckKind kindOfTxt(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    // A quiz line holding "#separator:" would be a question whose answer is "#separator"; no
    // one writes that, and an export always begins with it.
    return bytes.starts_with("#separator:") ? DeckKind::FlashCard : DeckKind::Quiz;
}

std::optional<LeftOutReason> leftOutReason(const DeckEntry& entry) {
    if (entry.tooLong)
        return LeftOutReason::TooLong;
    const unsigned question = fieldBytes(entry.question);
    const unsigned answer = fieldBytes(entry.answer);
    if ((question | answer) & kControl)
        return LeftOutReason::ControlByte;
    if (isBlank(entry.question))
        return LeftOutReason::EmptyQuestion;
    if (isBlank(entry.answer))
        return LeftOutReason::EmptyAnswer;
    // The answer ends at the first colon of the line, and a line break ends the line.
    if (answer & kColon)
        return LeftOutReason::ColonInAnswer;
    if (answer & kBreak)
        return LeftOutReason::BreakInAnswer;
    // The question's first line follows the answer's colon and may hold colons of its own; a
    // further line with one would be read as a question line.
    if ((question & (kColon | kBreak)) == (kColon | kBreak) &&
        entry.question.find(':', entry.question.find('\n')) != entry.question.npos)
        return LeftOutReason::ColonInQuestionLine;
    return std::nullopt;
}

void QuizLineSink::entry(const DeckEntry& entry) {
    ++deck_.entries;
    if (const auto reason = leftOutReason(entry)) {
        ++deck_.leftOutBy[static_cast<std::size_t>(*reason)];
        if (keepLines_)
            deck_.leftOut.push_back({entry.line, *reason});
        return;
    }
    QuizBytes& out = deck_.bytes;
    const std::size_t at = out.size();
    out.resize(at + entry.answer.size() + 1 + entry.question.size() + 1);
    char* p = out.data() + at;
    std::memcpy(p, entry.answer.data(), entry.answer.size());
    p += entry.answer.size();
    *p++ = ':';
    std::memcpy(p, entry.question.data(), entry.question.size());
    p += entry.question.size();
    *p = '\n';
    ++deck_.held;
    deck_.bothWays += entry.bothWays ? 1 : 0;
    if (keepLines_)
        deck_.sourceLines.push_back(entry.line);
}

std::string delimitedEncoding(std::string_view bytes, const std::string& localeCharset) {
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    if (isValidUtf8(bytes))
        return kUtf8;
    return decideQuizEncoding(bytes, localeCharset);
}

ImportedDeck importDeck(DeckKind kind, std::string_view bytes, const std::string& localeCharset,
                        const ImportOptions& options) {
    return orOutOfMemory([&] {
        ImportedDeck deck;
        deck.kind = kind;
        QuizLineSink sink(deck, options.keepLines);
        if (kind == DeckKind::Kvtml) {
            deck.encoding = kUtf8;
            // The XML's markup is most of a KVTML file: the quiz lines take a fraction of it.
            deck.bytes.reserve(bytes.size() / 8 + 64);
            readKvtml(bytes, sink);
        } else if (kind == DeckKind::Anki) {
            deck.encoding = kUtf8;
            deck.columnNames = readAnkiPackage(bytes, sink).columnNames;
        } else {
            deck.encoding = delimitedEncoding(bytes, localeCharset);
            DelimitedOptions delimited;
            if (kind == DeckKind::Tsv)
                delimited.separator = '\t';
            delimited.utf8 = deck.encoding == kUtf8;
            // A row's quiz line is never longer than the row and its line break, so this is
            // the only allocation.
            deck.bytes.reserve(bytes.size() + 1);
            readDelimited(bytes, delimited, sink);
        }
        return deck;
    });
}

LoadedQuiz loadQuizOrDeck(const std::string& fileName, const std::string& localeCharset,
                          const ImportOptions& options) {
    LoadedQuiz loaded;
    DeckKind kind = kindOfName(fileName);
    QuizBytes bytes = readQuizBytes(fileName);
    if (kind == DeckKind::Quiz && endsWithNoCase(fileName, ".txt"))
        kind = kindOfTxt(std::string_view(bytes.data(), bytes.size()));
    if (kind == DeckKind::Quiz) {
        loaded.text = QuizText(std::move(bytes));
        const QuizText& text = loaded.text;
        loaded.encoding = orOutOfMemory([&] {
            return decideQuizEncoding(std::string_view(text.bytes()).substr(0, text.textEnd()),
                                      localeCharset, text.textEnd() < text.bytes().size());
        });
        return loaded;
    }
    ImportedDeck deck;
    try {
        deck =
            importDeck(kind, std::string_view(bytes.data(), bytes.size()), localeCharset, options);
    } catch (const DeckFormatError& e) {
        // The reader's message in the user's language.
        const std::string message =
            orOutOfMemory([&] { return messages::format(messages::tr(e.pattern()), e.args()); });
        throw EDeckError::cannotRead(fileName, e.line(), message);
    }
    // The file's bytes go before the lines are cut: the two are never held with the table.
    QuizBytes().swap(bytes);
    loaded.encoding = deck.encoding;
    loaded.text = QuizText(std::move(deck.bytes));
    deck.bytes = QuizBytes();
    loaded.deck = std::move(deck);
    return loaded;
}

} // namespace marbelin::decks
