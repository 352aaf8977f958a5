#include "engine/deck_import.h"

#include "decks/anki_reader.h"
#include "decks/ascii_case.h"
#include "decks/blank_text.h"
#include "decks/cards_reader.h"
#include "decks/delimited_reader.h"
#include "decks/header_names.h"
#include "decks/kvtml_reader.h"
#include "decks/sheet_reader.h"
#include "decks/unicode_text.h"
#include "decks/zip_archive.h"
#include "engine/deck_direction.h"
#include "engine/errors.h"
#include "engine/messages.h"
#include "engine/text_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marbelin::decks {

namespace {

// Which of the bytes that matter to the drill a field holds. Fields are short and a large deck
// has millions: each is read once, sixteen bytes at a time.
enum FieldBytes : unsigned {
    // NUL or CR: the quiz's lines would end there. A NUL comes from delimited text and Anki's
    // fields; a CR from Anki's fields, Mnemosyne's cards and .xlsx cells that write it &#13;,
    // since the delimited and KVTML readers and the OpenDocument sheets make every CR a line
    // feed (tested in DeckContainers).
    kControl = 1,
    kColon = 2,
    kBreak = 4,
    kCombining = 8, // a byte from 0xCC up: a character from U+0300 up, which NFC may change
};

unsigned fieldBytes(std::string_view field) {
    const char* p = field.data();
    const char* const end = p + field.size();
    unsigned seen = 0;
#if defined(__SSE2__)
    const __m128i nul = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), colon = _mm_set1_epi8(':'),
                  lf = _mm_set1_epi8('\n'), combiningLead = _mm_set1_epi8(static_cast<char>(0xCC));
    __m128i control = _mm_setzero_si128(), colons = control, breaks = control, high = control;
    auto take = [&](__m128i chunk) {
        control = _mm_or_si128(control,
                               _mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, cr)));
        colons = _mm_or_si128(colons, _mm_cmpeq_epi8(chunk, colon));
        breaks = _mm_or_si128(breaks, _mm_cmpeq_epi8(chunk, lf));
        // From 0xCC up: the bytes the unsigned maximum with 0xCC leaves as they are.
        high = _mm_or_si128(high, _mm_cmpeq_epi8(_mm_max_epu8(chunk, combiningLead), chunk));
    };
    auto load = [](const char* bytes) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    };
    const std::size_t size = field.size();
    if (size >= 16) {
        for (; end - p > 16; p += 16)
            take(load(p));
        // The last sixteen bytes, overlapping those already taken: a byte seen twice changes
        // nothing, and no padded copy is needed.
        take(load(end - 16));
    } else if (size >= 8) {
        // A short field in two loads that overlap, put together in a register.
        std::uint64_t first, last;
        std::memcpy(&first, p, 8);
        std::memcpy(&last, end - 8, 8);
        take(_mm_set_epi64x(static_cast<long long>(last), static_cast<long long>(first)));
    } else if (size >= 4) {
        std::uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, end - 4, 4);
        take(_mm_set1_epi64x(static_cast<long long>(first | std::uint64_t{last} << 32)));
    } else if (size != 0) {
        // One, two or three bytes: the first, the middle and the last cover them all.
        const auto byte = [&](std::size_t i) {
            return std::uint32_t{static_cast<unsigned char>(p[i])};
        };
        take(_mm_set1_epi32(static_cast<int>(byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16 |
                                             byte(0) << 24)));
    }
    seen |= _mm_movemask_epi8(control) ? kControl : 0u;
    seen |= _mm_movemask_epi8(colons) ? kColon : 0u;
    seen |= _mm_movemask_epi8(breaks) ? kBreak : 0u;
    seen |= _mm_movemask_epi8(high) ? kCombining : 0u;
#else
    for (; p != end; ++p) {
        seen |= (*p == '\0' || *p == '\r') ? kControl : 0u;
        seen |= *p == ':' ? kColon : 0u;
        seen |= *p == '\n' ? kBreak : 0u;
        seen |= static_cast<unsigned char>(*p) >= 0xCC ? kCombining : 0u;
    }
#endif
    return seen;
}

// A ZIP archive's first bytes: a local header, or the end record of an empty archive. No quiz
// file starts with them: they are control bytes.
bool isZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

// What a ZIP archive that no name claims holds, as the error box says it: its first few files.
std::string zipFound(std::string_view bytes) {
    return orOutOfMemory([&] {
        std::string names;
        try {
            const ZipArchive zip(bytes);
            // Its files: the folders LibreOffice and others list say nothing of what it is.
            std::vector<std::string> all = zip.names();
            std::erase_if(all, [](const std::string& name) { return name.ends_with('/'); });
            constexpr std::size_t kShown = 4;
            for (std::size_t i = 0; i < all.size() && i < kShown; ++i)
                names += (i ? ", " : "") + all[i].substr(0, 60);
            if (all.size() > kShown || all.empty())
                names += all.empty() ? "..." : ", ...";
        } catch (const DeckFormatError& e) {
            names = messages::format(messages::tr(e.pattern()), e.args());
        }
        // TRANSLATORS: %1 the first files in the archive, separated by commas (or why the
        // archive cannot be read).
        return messages::format(
            messages::tr("a ZIP archive (%1), not a quiz or a deck Marbelin reads"), {names});
    });
}

} // namespace

DeckKind kindOfName(std::string_view fileName) {
    // Only the name's last part: a folder called "x.csv" says nothing of the file in it.
    const std::size_t slash = fileName.rfind('/');
    if (slash != fileName.npos)
        fileName.remove_prefix(slash + 1);
    if (endsWithIgnoringAsciiCase(fileName, ".kvtml"))
        return DeckKind::Kvtml;
    if (endsWithIgnoringAsciiCase(fileName, ".csv"))
        return DeckKind::Csv;
    if (endsWithIgnoringAsciiCase(fileName, ".tsv") || endsWithIgnoringAsciiCase(fileName, ".tab"))
        return DeckKind::Tsv;
    if (endsWithIgnoringAsciiCase(fileName, ".ods"))
        return DeckKind::Ods;
    if (endsWithIgnoringAsciiCase(fileName, ".fods"))
        return DeckKind::Fods;
    if (endsWithIgnoringAsciiCase(fileName, ".xlsx"))
        return DeckKind::Xlsx;
    if (endsWithIgnoringAsciiCase(fileName, ".xls"))
        return DeckKind::Xls;
    if (endsWithIgnoringAsciiCase(fileName, ".cards"))
        return DeckKind::Cards;
    if (endsWithIgnoringAsciiCase(fileName, ".apkg") ||
        endsWithIgnoringAsciiCase(fileName, ".colpkg"))
        return DeckKind::Anki;
    return DeckKind::Quiz;
}

bool isSheet(DeckKind kind) {
    return kind == DeckKind::Ods || kind == DeckKind::Fods || kind == DeckKind::Xlsx ||
           kind == DeckKind::Xls;
}

bool isCardFile(DeckKind kind) {
    return kind == DeckKind::Cards;
}

namespace {

// No line holds a colon, every line that is not blank holds a tab, and some line does.
bool isTabSeparatedText(std::string_view bytes) {
    // A quiz file has a colon on its first question line: most files stop here at once.
    if (bytes.find(':') != bytes.npos)
        return false;
    bool tab = false;
    for (std::size_t pos = 0; pos < bytes.size();) {
        std::size_t end = bytes.find('\n', pos);
        if (end == bytes.npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(pos, end - pos);
        if (line.find('\t') != line.npos)
            tab = true;
        else if (line.find_first_not_of(" \r") != line.npos)
            return false;
        pos = end + 1;
    }
    return tab;
}

} // namespace

DeckKind kindOfTxt(std::string_view bytes) {
    // Read as a quiz, "Unicode text" ends at its first NUL byte, which comes within a few bytes;
    // a file that still holds a colon before it drills as ever.
    if (wideByteOrderMark(bytes) && bytes.substr(0, bytes.find('\0')).find(':') == bytes.npos)
        return DeckKind::Tsv;
    bytes = withoutUtf8ByteOrderMark(bytes);
    // A quiz line holding "#separator:" would be a question whose answer is "#separator"; no
    // one writes that, and an export always begins with it.
    constexpr std::string_view kSeparator = "#separator:";
    if (startsWithIgnoringAsciiCase(bytes, kSeparator))
        return DeckKind::FlashCard;
    return isTabSeparatedText(bytes) ? DeckKind::TabExport : DeckKind::Quiz;
}

namespace {

// leftOutReason of an entry with these fields, given what the scan finds in the answer, with
// what it found in the question kept (0 for an entry too long).
std::optional<LeftOutReason> leftOutReasonOf(const DeckEntry& entry, std::string_view questionText,
                                             std::string_view answerText, unsigned& question,
                                             unsigned answer) {
    question = 0;
    if (entry.tooLong)
        return LeftOutReason::TooLong;
    question = fieldBytes(questionText);
    if ((question | answer) & kControl)
        return LeftOutReason::ControlByte;
    if (entry.otherSeparator)
        return LeftOutReason::OtherSeparator;
    if (onlyBlanks(questionText, kSpacesTabsAndLineFeeds))
        return LeftOutReason::EmptyQuestion;
    if (onlyBlanks(answerText, kSpacesTabsAndLineFeeds))
        return LeftOutReason::EmptyAnswer;
    // The answer ends at the first colon of the line, and a line break ends the line.
    if (answer & kColon)
        return LeftOutReason::ColonInAnswer;
    if (answer & kBreak)
        return LeftOutReason::BreakInAnswer;
    // The question's first line follows the answer's colon and may hold colons of its own; a
    // further line with one would be read as a question line.
    if ((question & (kColon | kBreak)) == (kColon | kBreak) &&
        questionText.find(':', questionText.find('\n')) != questionText.npos)
        return LeftOutReason::ColonInQuestionLine;
    return std::nullopt;
}

} // namespace

std::optional<LeftOutReason> leftOutReason(const DeckEntry& entry, bool* composes) {
    unsigned question = 0;
    const unsigned answer = entry.tooLong ? 0 : fieldBytes(entry.answer);
    const auto reason = leftOutReasonOf(entry, entry.question, entry.answer, question, answer);
    if (composes)
        *composes = ((question | answer) & kCombining) != 0;
    return reason;
}

namespace {

// A byte that is no blank and begins or ends no blank of any encoding: printable ASCII.
bool plainEnd(char c) {
    return c > ' ' && c < '\x7F';
}

} // namespace

void QuizLineSink::entry(const DeckEntry& entry) {
    // Most fields begin and end with a letter: nothing to trim, and nothing to call for it.
    auto trim = [&](std::string_view field) {
        return !field.empty() && plainEnd(field.front()) && plainEnd(field.back())
                   ? field
                   : trimBlanks(field, cleaner_.utf8(), cleaner_.noBreakSpace());
    };
    // The fields as views of their own: the entry is not copied for them.
    std::string_view question = trim(entry.question), answer = trim(entry.answer);
    // The scan of the answer tells whether it has lines to join; joined, it is scanned again.
    unsigned answerBytes = entry.tooLong ? 0 : fieldBytes(answer);
    if (answerBytes & kBreak) {
        answer = answerOnOneLine(answer, answerLine_);
        answerBytes = fieldBytes(answer);
    }
    ++deck_.entries;
    unsigned questionBytes = 0;
    if (const auto reason = leftOutReasonOf(entry, question, answer, questionBytes, answerBytes)) {
        ++deck_.leftOutBy[static_cast<std::size_t>(*reason)];
        if (keepLines_)
            deck_.leftOut.push_back({entry.line, *reason});
        return;
    }
    if ((questionBytes | answerBytes) & kCombining) {
        DeckEntry trimmed = entry;
        trimmed.question = question;
        trimmed.answer = answer;
        const DeckEntry composed = cleaner_.composed(trimmed);
        question = composed.question;
        answer = composed.answer;
    }
    QuizBytes& out = deck_.bytes;
    const std::size_t at = out.size();
    out.resize(at + answer.size() + 1 + question.size() + 1);
    char* p = out.data() + at;
    std::memcpy(p, answer.data(), answer.size());
    p += answer.size();
    *p++ = ':';
    std::memcpy(p, question.data(), question.size());
    p += question.size();
    *p = '\n';
    // The lines as splitLines would cut them: the first holds the answer's colon and is the
    // question line; each line break of the question starts a line of its own.
    if (deck_.lines.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::bad_alloc(); // more lines than a line number counts
    deck_.questionLines.push_back(static_cast<std::int32_t>(deck_.lines.size()));
    const std::size_t end = out.size() - 1;
    std::size_t from = at;
    if (questionBytes & kBreak) {
        const char* const bytes = out.data();
        for (const char* b; (b = static_cast<const char*>(
                                 std::memchr(bytes + from, '\n', end - from))) != nullptr;) {
            const auto lineEnd = static_cast<std::size_t>(b - bytes);
            deck_.lines.push_back({from, lineEnd - from});
            from = lineEnd + 1;
        }
    }
    deck_.lines.push_back({from, end - from});
    ++deck_.held;
    deck_.bothWays += entry.bothWays ? 1 : 0;
    deck_.oneWay += entry.oneWay ? 1 : 0;
    if (keepLines_)
        deck_.sourceLines.push_back(entry.line);
}

void SheetHeaderSink::entry(const DeckEntry& entry) {
    const bool first = first_;
    first_ = false;
    if (first && !entry.tooLong && namesColumns(entry.question, entry.answer, true, kUtf8)) {
        // Quoted as the sheet shows its cells, blanks at their ends left out.
        row_.assign(withoutBlanksAtEnds(entry.question, kSpacesTabsAndLineFeeds))
            .append(" | ")
            .append(withoutBlanksAtEnds(entry.answer, kSpacesTabsAndLineFeeds));
        to_.columnNames(row_, entry.question, entry.answer);
        return;
    }
    to_.entry(entry);
}

void QuizLineSink::columnNames(std::string_view row, std::string_view question,
                               std::string_view answer) {
    // Both ways reads the row twice: the first reading names the columns.
    if (!deck_.headerRow.empty())
        return;
    std::string buffer;
    deck_.columnNames.resize(std::max(reading_.ask, reading_.answer) + 1);
    deck_.columnNames[reading_.ask] = std::string(cleaner_.clean(question, buffer));
    deck_.columnNames[reading_.answer] = std::string(cleaner_.clean(answer, buffer));
    deck_.headerRow = cleaner_.utf8() ? std::string(row) : TextCodec(deck_.encoding).toUtf8(row);
}

std::string delimitedEncoding(std::string_view bytes, const std::string& localeCharset) {
    if (wideByteOrderMark(bytes))
        return kUtf8;
    bytes = withoutUtf8ByteOrderMark(bytes);
    if (isValidUtf8(bytes))
        return kUtf8;
    return decideQuizEncoding(bytes, localeCharset);
}

namespace {

// Room for about as many lines as the deck is guessed to give, so that the tables are hardly
// ever copied to grow (a copy would hold the old and the new table at once); the room left
// unused is never touched (see bulk_allocator.h).
void reserveLines(ImportedDeck& deck, std::size_t lines) {
    lines = std::min<std::size_t>(lines, std::size_t{1} << 22);
    deck.lines.reserve(lines);
    deck.questionLines.reserve(lines);
}

} // namespace

QuizText quizTextOf(ImportedDeck& deck) {
    QuizText text(std::move(deck.bytes), std::move(deck.lines));
    deck.bytes = QuizBytes();
    deck.lines = LineTable();
    return text;
}

QuestionIndex questionIndexOf(ImportedDeck& deck) {
    QuestionIndex index(std::move(deck.questionLines));
    deck.questionLines = std::vector<std::int32_t>();
    return index;
}

ImportedDeck importDeck(DeckKind kind, std::string_view bytes, const std::string& localeCharset,
                        const ImportOptions& options) {
    return orOutOfMemory([&] {
        ImportedDeck deck;
        deck.kind = kind;
        const std::size_t ways = 1 + (options.direction.bothWays ? 1 : 0);
        if (kind == DeckKind::Kvtml) {
            deck.encoding = kUtf8;
            QuizLineSink sink(deck, options.keepLines);
            // The XML's markup is most of a KVTML file: the quiz lines take a fraction of it.
            deck.bytes.reserve(ways * (bytes.size() / 8 + 64));
            // An entry takes a hundred bytes of markup at the least.
            reserveLines(deck, ways * (bytes.size() / 64 + 1));
            // Resolved once the identifiers are known; the second reading of both ways reads
            // the same columns the other way.
            std::optional<Direction> chosen;
            const ColumnChooser choose = [&](const std::vector<KvtmlIdentifier>& identifiers) {
                if (!chosen) {
                    chosen = resolveKvtmlDirection(options.direction, identifiers);
                    deck.direction = *chosen;
                    deck.columns = std::max<std::size_t>(identifiers.size(), 2);
                    deck.byComment = identifiers.size() == 1;
                    for (const KvtmlIdentifier& identifier : identifiers)
                        deck.columnNames.push_back(identifier.name.empty() ? identifier.locale
                                                                           : identifier.name);
                    return *chosen;
                }
                return chosen->reversed();
            };
            readKvtml(bytes, sink, choose);
            if (ways == 2)
                readKvtml(bytes, sink, choose);
        } else if (isSheet(kind) || isCardFile(kind) || kind == DeckKind::Anki) {
            // Their XML is UTF-8 (or UTF-16, which expat hands on as UTF-8); an Anki package's
            // database is UTF-8.
            deck.encoding = kUtf8;
            deck.direction = resolveDelimitedDirection(options.direction);
            // These readers hand on the first two columns; the other way round swaps them.
            checkDelimitedColumns(deck.direction, 2);
            QuizLineSink sink(deck, options.keepLines);
            for (std::size_t way = 0; way < ways; ++way) {
                const Direction reading = way == 0 ? deck.direction : deck.direction.reversed();
                sink.reading(reading);
                SwappingSink swapped(sink, reading.ask == 1, way == 1);
                SheetHeaderSink sheet(swapped);
                switch (kind) {
                case DeckKind::Ods:
                    readOds(bytes, sheet);
                    break;
                case DeckKind::Fods:
                    readFods(bytes, sheet);
                    break;
                case DeckKind::Xlsx:
                    readXlsx(bytes, sheet);
                    break;
                case DeckKind::Cards:
                    readMnemosyneCards(bytes, swapped);
                    break;
                case DeckKind::Anki:
                    if (way == 0)
                        deck.columnNames = readAnkiPackage(bytes, swapped).columnNames;
                    else
                        readAnkiPackage(bytes, swapped);
                    break;
                default:
                    refuseXls(bytes);
                }
            }
        } else {
            // "Unicode text" is read as the UTF-8 it becomes.
            std::string wide;
            if (const auto mark = wideByteOrderMark(bytes)) {
                wide = wideToUtf8(bytes, *mark);
                bytes = wide;
            }
            deck.encoding = delimitedEncoding(bytes, localeCharset);
            QuizLineSink sink(deck, options.keepLines);
            DelimitedOptions delimited;
            if (kind == DeckKind::Tsv || kind == DeckKind::TabExport)
                delimited.separator = '\t';
            delimited.html = kind == DeckKind::TabExport;
            delimited.utf8 = deck.encoding == kUtf8;
            if (!delimited.utf8)
                delimited.charset = deck.encoding;
            deck.direction = resolveDelimitedDirection(options.direction);
            // A row's quiz line is hardly ever longer than the row and its line break (only NFC
            // lengthens a few characters), so this is as a rule the only allocation.
            deck.bytes.reserve(ways * (bytes.size() + 1));
            // A line per 32 bytes, as the quiz file's cut guesses.
            reserveLines(deck, ways * (bytes.size() / 32 + 1));
            sink.reading(deck.direction);
            deck.columns = readDelimited(bytes, delimited, sink, deck.direction);
            checkDelimitedColumns(deck.direction, deck.columns);
            if (ways == 2) {
                sink.reading(deck.direction.reversed());
                // The cards of a cloze note were asked on the first reading.
                SwappingSink secondWay(sink, false, true);
                readDelimited(bytes, delimited, secondWay, deck.direction.reversed());
            }
        }
        return deck;
    });
}

LoadedQuiz loadQuizOrDeck(const std::string& fileName, const std::string& localeCharset,
                          const ImportOptions& options) {
    LoadedQuiz loaded;
    DeckKind kind = kindOfName(fileName);
    QuizBytes bytes = readQuizBytes(fileName);
    if (kind == DeckKind::Quiz && endsWithIgnoringAsciiCase(fileName, ".txt"))
        kind = kindOfTxt(std::string_view(bytes.data(), bytes.size()));
    if (kind == DeckKind::Quiz && isZip(std::string_view(bytes.data(), bytes.size())))
        throw EDeckError::cannotRead(fileName, 0,
                                     zipFound(std::string_view(bytes.data(), bytes.size())));
    if (kind == DeckKind::Quiz && options.direction.given())
        throw EDeckError::cannotRead(
            fileName, 0, orOutOfMemory([] {
                return std::string(
                    messages::tr("a quiz file asks its questions one way: the direction options "
                                 "are for decks"));
            }));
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
    } catch (const EDirectionError& e) {
        throw EDeckError::cannotRead(fileName, 0, e.message());
    }
    // The file's bytes go before the lines are cut: the two are never held with the table,
    // unless they are asked for.
    if (options.keepFileBytes)
        loaded.fileBytes = std::move(bytes);
    QuizBytes().swap(bytes);
    loaded.encoding = deck.encoding;
    loaded.text = quizTextOf(deck);
    loaded.index = questionIndexOf(deck);
    loaded.deck = std::move(deck);
    return loaded;
}

} // namespace marbelin::decks
