#include "deck_import.h"

#include "delimited_reader.h"
#include "errors.h"
#include "kvtml_reader.h"
#include "text_encoding.h"

#include <algorithm>
#include <cstring>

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

// Only blanks, tabs and line breaks: nothing to read or to type.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n") == text.npos;
}

bool holdsControlByte(std::string_view text) {
    return std::memchr(text.data(), '\0', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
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
    if (holdsControlByte(entry.question) || holdsControlByte(entry.answer))
        return LeftOutReason::ControlByte;
    if (isBlank(entry.question))
        return LeftOutReason::EmptyQuestion;
    if (isBlank(entry.answer))
        return LeftOutReason::EmptyAnswer;
    // The answer ends at the first colon of the line, and a line break ends the line.
    if (entry.answer.find(':') != entry.answer.npos)
        return LeftOutReason::ColonInAnswer;
    if (entry.answer.find('\n') != entry.answer.npos)
        return LeftOutReason::BreakInAnswer;
    // The question's first line follows the answer's colon and may hold colons of its own; a
    // further line with one would be read as a question line.
    const std::size_t firstBreak = entry.question.find('\n');
    if (firstBreak != entry.question.npos &&
        entry.question.find(':', firstBreak) != entry.question.npos)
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
        throw EDeckError::cannotRead(fileName, e.line(), e.what());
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
