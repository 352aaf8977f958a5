#include "check/report.h"

#include "engine/messages.h"
#include "engine/text_escape.h"

#include <algorithm>

namespace marbelin::check {

using messages::format;
using messages::tr;
using messages::trn;

namespace {

int digits(std::size_t n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

// one and many hold the number as %1: "%1 line", "%1 lines".
std::string counted(std::size_t n, const char* one, const char* many) {
    return format(trn(one, many, n), {std::to_string(n)});
}

} // namespace

void printListing(std::ostream& out, const Analysis& analysis) {
    const QuestionList& questions = analysis.questions;
    if (questions.empty())
        return;
    const TextCodec codec(analysis.encoding);
    const QuestionEntry last = questions.back();
    const int numberWidth = digits(last.number) + 2;
    // A deck's rows name the lines of the deck.
    const bool deck = !analysis.sourceLines.empty();
    const int lineWidth = digits(deck ? analysis.sourceLines.back() : last.line);
    // The rows are gathered into pieces of a few kilobytes, each written once: a quiz of
    // millions of questions gives millions of rows, and a write per field would be most of the
    // time spent.
    constexpr std::size_t kPiece = 64 * 1024;
    std::string piece;
    const std::string lineWord =
        analysis.position == Analysis::Position::Row
            // TRANSLATORS: the listing's column of a sheet's row numbers, as in
            // "  3  row 12  "Rome"".
            ? tr("row")
            : analysis.position == Analysis::Position::Card
                  // TRANSLATORS: the listing's column of card numbers in a card file, as in
                  // "  3  card 12  "Rome"".
                  ? tr("card")
                  : analysis.position == Analysis::Position::Note
                        // TRANSLATORS: the listing's column of note numbers of an Anki package,
                        // as in "  3  note 12  "Rome"".
                        ? tr("note")
                        // TRANSLATORS: the listing's column of line numbers, as in "  3  line 12
                        // "Rome"".
                        : tr("line");
    auto appendRight = [&piece](std::size_t n, int width) {
        const std::string digits = std::to_string(n);
        piece.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                     ' ');
        piece += digits;
    };
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const QuestionEntry q = questions[i];
        appendRight(q.number, numberWidth);
        piece += "  ";
        piece += lineWord;
        piece += ' ';
        appendRight(deck ? analysis.sourceLines[i] : q.line, lineWidth);
        piece += "  ";
        piece += visible(q.answer, true, kQuoteWidth, &codec);
        if (!q.text.empty()) {
            piece += "  ";
            piece += visible(q.text, false, kQuoteWidth, &codec);
        }
        if (q.continuationLines > 0)
            piece += "  (+" + counted(q.continuationLines, "%1 line", "%1 lines") + ")";
        piece += '\n';
        if (piece.size() >= kPiece) {
            out << inLocaleCharset(piece);
            piece.clear();
        }
    }
    out << inLocaleCharset(piece);
}

WarningWriter::WarningWriter(std::ostream& out, const std::string& fileName)
    : FindingSink(kWarningLimit), out_(out), name_(visible(fileName, false, kWholeText)) {}

void WarningWriter::receive(const Finding& finding) {
    // Standard error writes through at every insertion: the line is made first and written in
    // one piece, so that it is never cut by other output.
    out_ << inLocaleCharset(name_ + ':' + std::to_string(finding.line) +
                            ": warning: " + finding.message + '\n');
}

void WarningWriter::note(std::size_t line, const std::string& message) {
    out_ << inLocaleCharset(name_ + ':' + std::to_string(line) + ": note: " + message + '\n');
}

void WarningWriter::finish() {
    if (count() > received()) {
        // The "note:" prefix stays English, as "warning:" does: editors and scripts look for it.
        out_ << inLocaleCharset(name_ + ": note: " +
                                counted(count() - received(), "%1 more warning not shown",
                                        "%1 more warnings not shown") +
                                '\n');
    }
}

void printSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis,
                  std::size_t warnings) {
    // TRANSLATORS: FILE: LINES, QUESTIONS, PREAMBLE LINES, read as ENCODING, WARNINGS.
    out << inLocaleCharset(
        format(tr("%1: %2, %3, %4, read as %5, %6"),
               {visible(fileName, false, kWholeText),
                counted(analysis.lineCount, "%1 line", "%1 lines"),
                counted(analysis.questions.size(), "%1 question", "%1 questions"),
                counted(analysis.preambleLines, "%1 preamble line", "%1 preamble lines"),
                encodingDisplayName(analysis.encoding),
                warnings == 0 ? std::string(tr("no warnings"))
                              : counted(warnings, "%1 warning", "%1 warnings")}) +
        '\n');
}

void printDeckSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis,
                      std::size_t entries, std::size_t leftOut, std::size_t warnings) {
    // TRANSLATORS: for a deck: FILE: ENTRIES, QUESTIONS, ENTRIES LEFT OUT, read as ENCODING,
    // WARNINGS.
    out << inLocaleCharset(
        format(tr("%1: %2, %3, %4, read as %5, %6"),
               {visible(fileName, false, kWholeText), counted(entries, "%1 entry", "%1 entries"),
                counted(analysis.questions.size(), "%1 question", "%1 questions"),
                // TRANSLATORS: how many entries of a deck cannot be drilled.
                counted(leftOut, "%1 left out", "%1 left out"),
                encodingDisplayName(analysis.encoding),
                warnings == 0 ? std::string(tr("no warnings"))
                              : counted(warnings, "%1 warning", "%1 warnings")}) +
        '\n');
}

} // namespace marbelin::check
