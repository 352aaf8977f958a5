#pragma once
// Opening a deck from another program as a quiz: which reader a file name calls for, and the
// quiz's own lines made from the entries as the reader hands them on. An entry the drill
// cannot hold exactly as it stands is left out, never cut or changed, and counted with its
// reason. Pure C++: the window and the checker both load through here.
#include "decks/direction.h"
#include "decks/entry_sink.h"
#include "decks/field_cleaning.h"
#include "engine/question_index.h"
#include "engine/quiz_text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbelin::decks {

// What a file is read as, by its name (and, for .txt, its first line).
enum class DeckKind {
    Quiz,      // the program's own answer:question lines, read exactly as ever
    Kvtml,     // .kvtml
    Csv,       // .csv: separator detected
    Tsv,       // .tsv, .tab: separated by tabs; and a .txt of "Unicode text" (kindOfTxt)
    FlashCard, // .txt whose first line is a '#separator:' header
    Ods,       // .ods: an OpenDocument spreadsheet
    Fods,      // .fods: the same as flat XML
    Xlsx,      // .xlsx: an Office Open XML workbook
    Xls,       // .xls: the old binary workbook, refused with a message to save it otherwise
    Cards,     // .cards: Mnemosyne's cards for sharing
    Anki,      // .apkg, .colpkg: an Anki package
    TabExport, // .txt of tab-separated lines and no colon: HTML fields, as such exports write
};

// Whether a deck's entries are rows of a sheet (their lines are row numbers) or cards of a
// card file (their lines are card numbers), rather than lines of a text file.
bool isSheet(DeckKind kind);
bool isCardFile(DeckKind kind);

// The kind a file name calls for, the extension compared without regard to case. A .txt name is
// Quiz here; whether it is a flash-card export depends on its first bytes (kindOfTxt).
DeckKind kindOfName(std::string_view fileName);
// A .txt file's kind from its bytes: FlashCard when the first line starts with "#separator:" in
// any letter case; Tsv when the bytes begin with a UTF-16 or UTF-32 byte-order mark (what
// spreadsheets save as "Unicode text") and hold no colon before their first NUL; TabExport when no
// line holds a colon and every line that is not blank holds a tab (the tab-separated export of
// spaced-repetition programs, which write a field's line breaks as <br>); else Quiz. Under the quiz
// rules neither of the last two would drill anything.
DeckKind kindOfTxt(std::string_view bytes);

// Why an entry was left out. The order is the order they are tested in, and the order the
// notice lists them in.
enum class LeftOutReason : std::uint8_t {
    TooLong,             // a field longer than the reader collects
    ControlByte,         // a NUL byte or a carriage return in a field
    OtherSeparator,      // a row of one field that another separator than the file's would cut
    EmptyQuestion,       // no question text
    EmptyAnswer,         // no answer
    ColonInAnswer,       // the answer would end at its colon
    BreakInAnswer,       // an answer is one line (the sink joins an answer's lines first)
    ColonInQuestionLine, // a further line of the question would start a new question
};
inline constexpr std::size_t kLeftOutReasons = 8;

struct LeftOutEntry {
    std::size_t line = 0; // the 1-based line of the file where the entry starts
    LeftOutReason reason = LeftOutReason::TooLong;
};

// The reason an entry would be left out, or none when the drill holds it as it stands. When
// composes is given, it is set to whether a field holds a byte from 0xCC up, so that only such
// entries go through NFC (FieldCleaner::composed): the fields are scanned here anyway, and
// NFC never changes a colon, a line break, a NUL, a CR or a blank, so the reason stays.
std::optional<LeftOutReason> leftOutReason(const DeckEntry& entry, bool* composes = nullptr);

struct ImportOptions {
    ImportOptions(bool keepLines = false) : keepLines(keepLines) {}
    // Keep each held question's source line and each left-out entry (the checker wants them;
    // the drill only counts).
    bool keepLines = false;
    // What is asked and what answered (deck_direction.h); nothing given: the first column asked.
    DirectionRequest direction;
    // Keep a deck's file bytes beside its quiz lines, so that it can be read again in another
    // direction (the window, until Start).
    bool keepFileBytes = false;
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
    // The first row that was taken for the names of the columns, in UTF-8 as the notice quotes
    // it; empty when no row was.
    std::string headerRow;
    // The direction it was read in; how many columns the file has to choose from (a KVTML
    // file's languages, a delimited file's widest row); whether its columns are a one-language
    // KVTML file's comment (column 0) and word (column 1). Both ways, each entry is counted in
    // entries, held and leftOut once for each way (an entry held one way only, once).
    Direction direction;
    std::size_t columns = 2;
    bool byComment = false;
    // Of the held entries, those the file offers the other way round as well (bothWays).
    std::size_t bothWays = 0;
    // Of the held entries, those the file holds one way only (DeckEntry::oneWay): a deck of
    // nothing else reads the same in every direction.
    std::size_t oneWay = 0;
    // Where each line of bytes lies, and which are question lines (each entry's first), kept as
    // they are written: the same as cutting the bytes afterwards, without a pass over them.
    LineTable lines;
    std::vector<std::int32_t> questionLines;
    std::size_t leftOutCount() const { return entries - held; }
};

// Hands every entry on with its question and answer swapped, when asked: the other way of a
// reader that only ever reads its first two columns in order. An entry the file holds one way
// only (DeckEntry::oneWay) is handed on as it is; on the second reading of both ways it has been
// asked already, and is not handed on at all.
class SwappingSink : public EntrySink {
  public:
    SwappingSink(EntrySink& to, bool swap, bool secondWay = false)
        : to_(to), swap_(swap), secondWay_(secondWay) {}
    void entry(const DeckEntry& entry) override {
        if (entry.oneWay && secondWay_)
            return;
        if (!swap_ || entry.oneWay)
            return to_.entry(entry);
        DeckEntry swapped = entry;
        std::swap(swapped.question, swapped.answer);
        to_.entry(swapped);
    }
    void columnNames(std::string_view row, std::string_view question,
                     std::string_view answer) override {
        if (swap_)
            std::swap(question, answer);
        to_.columnNames(row, question, answer);
    }

  private:
    EntrySink& to_;
    bool swap_;
    bool secondWay_;
};

// A sheet's first row, when its two cells name columns (header_names.h: "Deutsch" and
// "Französisch", "Wort" and "Übersetzung"), is handed on as the names of the columns and not
// drilled, as the delimited reader takes a CSV's first row. The sheet readers hand on every
// row that is not empty; the row is quoted as its two cells with a bar between them.
class SheetHeaderSink : public EntrySink {
  public:
    explicit SheetHeaderSink(EntrySink& to) : to_(to) {}
    void entry(const DeckEntry& entry) override;
    void columnNames(std::string_view row, std::string_view question,
                     std::string_view answer) override {
        to_.columnNames(row, question, answer);
    }

  private:
    EntrySink& to_;
    bool first_ = true;
    std::string row_;
};

// Writes the quiz lines into deck.bytes and notes, as it writes them, where each line lies and
// which are question lines (deck.lines, deck.questionLines).
class QuizLineSink : public EntrySink {
  public:
    QuizLineSink(ImportedDeck& deck, bool keepLines)
        : deck_(deck), keepLines_(keepLines), cleaner_(deck.encoding) {}
    void entry(const DeckEntry& entry) override;
    void columnNames(std::string_view row, std::string_view question,
                     std::string_view answer) override;
    // The columns the reader now hands on as question and answer, to name them by.
    void reading(const Direction& direction) { reading_ = direction; }

  private:
    ImportedDeck& deck_;
    Direction reading_;
    bool keepLines_;
    FieldCleaner cleaner_;
    std::string answerLine_; // an answer's lines joined
};

// The quiz's encoding for delimited bytes: UTF-8 when they are valid UTF-8 (a byte-order mark
// at the start left aside) or begin with a UTF-16 or UTF-32 byte-order mark (they are made
// UTF-8 before they are read), otherwise the quiz files' 8-bit rule (decideQuizEncoding).
std::string delimitedEncoding(std::string_view bytes, const std::string& localeCharset);

// Reads bytes of the given kind (not Quiz) into quiz lines, in the direction the options ask
// for; both ways, all the entries one way, then all of them the other way, so that drilling in
// file order never asks an entry the other way right after its answer was shown. Reader errors
// pass as DeckFormatError; a direction that does not fit the file as EDirectionError
// (deck_direction.h); memory running out as EOutOfMemory.
ImportedDeck importDeck(DeckKind kind, std::string_view bytes, const std::string& localeCharset,
                        const ImportOptions& options = {});

// The deck's quiz lines as a quiz text and its question index, each taken out of deck.
QuizText quizTextOf(ImportedDeck& deck);
QuestionIndex questionIndexOf(ImportedDeck& deck);

// A file opened the way the drill opens it: a quiz file's text as ever, or a deck's quiz lines.
struct LoadedQuiz {
    QuizText text;
    // For a deck, its question lines as written; for a quiz file, none (the drill finds them).
    std::optional<QuestionIndex> index;
    std::string encoding;
    // Set for a deck (its bytes moved into text): what was held and what left out.
    std::optional<ImportedDeck> deck;
    // A deck's file bytes, when the options kept them.
    QuizBytes fileBytes;
};

// Loads fileName: a name the decks do not claim is read as QuizText::load reads it and its
// encoding decided from its bytes as ever, unless it is a ZIP archive, which no quiz is: that
// raises EDeckError naming what the archive holds. A deck that is not what its name says raises
// EDeckError naming the file and the reader's line; a direction that does not fit the file
// (one given for a quiz file, a column the deck lacks) raises EDeckError naming the file.
LoadedQuiz loadQuizOrDeck(const std::string& fileName, const std::string& localeCharset,
                          const ImportOptions& options = {});

} // namespace marbelin::decks
