#pragma once
// Opening a deck from another program as a quiz: which reader a file name calls for, and the
// quiz's own lines made from the entries as the reader hands them on. An entry the drill
// cannot hold exactly as it stands is left out, never cut or changed, and counted with its
// reason. Pure C++: the window and the checker both load through here.
#include "entry_sink.h"
#include "quiz_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marbelin::decks {

// What a file is read as, by its name (and, for .txt, its first line).
enum class DeckKind {
    Quiz,      // the program's own answer:question lines, read exactly as ever
    Kvtml,     // .kvtml
    Csv,       // .csv: separator detected
    Tsv,       // .tsv, .tab: separated by tabs
    FlashCard, // .txt whose first line is a '#separator:' header
    Anki,      // .apkg, .colpkg: an Anki package
};

// The kind a file name calls for, the extension compared without regard to case. A .txt name is
// Quiz here; whether it is a flash-card export depends on its first bytes (kindOfTxt).
DeckKind kindOfName(std::string_view fileName);
// A .txt file's kind from its bytes: FlashCard when the first line starts with "#separator:".
DeckKind kindOfTxt(std::string_view bytes);

// Why an entry was left out. The order is the order they are tested in, and the order the
// notice lists them in.
enum class LeftOutReason : std::uint8_t {
    TooLong,             // a field longer than the reader collects
    ControlByte,         // a NUL byte or a carriage return in a field
    EmptyQuestion,       // no question text
    EmptyAnswer,         // no answer
    ColonInAnswer,       // the answer would end at its colon
    BreakInAnswer,       // an answer is one line
    ColonInQuestionLine, // a further line of the question would start a new question
};
inline constexpr std::size_t kLeftOutReasons = 7;

struct LeftOutEntry {
    std::size_t line = 0; // the 1-based line of the file where the entry starts
    LeftOutReason reason = LeftOutReason::TooLong;
};

// The reason an entry would be left out, or none when the drill holds it as it stands.
std::optional<LeftOutReason> leftOutReason(const DeckEntry& entry);

struct ImportOptions {
    // Keep each held question's source line and each left-out entry (the checker wants them;
    // the drill only counts).
    bool keepLines = false;
};

// A deck turned into the quiz's own text.
struct ImportedDeck {
    DeckKind kind = DeckKind::Quiz;
    QuizBytes bytes;         // "answer:question" lines, continuation lines after
    std::string encoding;    // the quiz's encoding, an iconv name
    std::size_t entries = 0; // every entry the reader handed on
    std::size_t held = 0;    // those that became questions
    std::array<std::size_t, kLeftOutReasons> leftOutBy{}; // how many left out for each reason
    std::vector<std::size_t> sourceLines;                 // of each held question, when kept
    std::vector<LeftOutEntry> leftOut;                    // when kept, in file order
    // The names of the deck's columns, as the file gives them (a header row's fields, a KVTML
    // file's identifiers), in the quiz's encoding; empty when the file names none.
    std::vector<std::string> columnNames;
    // Of the held entries, those the file offers the other way round as well (bothWays).
    std::size_t bothWays = 0;
    std::size_t leftOutCount() const { return entries - held; }
};

// The sink that writes each entry as quiz lines into a buffer, as the reader hands it on.
class QuizLineSink : public EntrySink {
  public:
    QuizLineSink(ImportedDeck& deck, bool keepLines) : deck_(deck), keepLines_(keepLines) {}
    void entry(const DeckEntry& entry) override;

  private:
    ImportedDeck& deck_;
    bool keepLines_;
};

// The quiz's encoding for delimited bytes: UTF-8 when they are valid UTF-8 (a byte-order mark
// at the start left aside), otherwise the quiz files' 8-bit rule (decideQuizEncoding).
std::string delimitedEncoding(std::string_view bytes, const std::string& localeCharset);

// Reads bytes of the given kind (not Quiz) into quiz lines. Reader errors pass as
// DeckFormatError; memory running out as EOutOfMemory.
ImportedDeck importDeck(DeckKind kind, std::string_view bytes, const std::string& localeCharset,
                        const ImportOptions& options = {});

// A file opened the way the drill opens it: a quiz file's text as ever, or a deck's quiz lines.
struct LoadedQuiz {
    QuizText text;
    std::string encoding;
    // Set for a deck (its bytes moved into text): what was held and what left out.
    std::optional<ImportedDeck> deck;
};

// Loads fileName: a name the decks do not claim is read as QuizText::load reads it and its
// encoding decided from its bytes as ever. A deck that is not what its name says raises
// EDeckError naming the file and the reader's line.
LoadedQuiz loadQuizOrDeck(const std::string& fileName, const std::string& localeCharset,
                          const ImportOptions& options = {});

} // namespace marbelin::decks
