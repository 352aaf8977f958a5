#include "report.h"

#include "text_escape.h"

#include <algorithm>

namespace marbelin::check {

namespace {

int digits(std::size_t n) {
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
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
    auto appendRight = [&piece](std::size_t n, int width) {
        const std::string digits = std::to_string(n);
        piece.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                     ' ');
        piece += digits;
    };
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const QuestionEntry q = questions[i];
        appendRight(q.number, numberWidth);
        piece += "  line ";
        appendRight(deck ? analysis.sourceLines[i] : q.line, lineWidth);
        piece += "  ";
        piece += visible(q.answer, true, kQuoteWidth, &codec);
        if (!q.text.empty()) {
            piece += "  ";
            piece += visible(q.text, false, kQuoteWidth, &codec);
        }
        if (q.continuationLines > 0)
            piece += "  (+" + counted(q.continuationLines, "line", "lines") + ")";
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

void WarningWriter::finish() {
    if (count() > received()) {
        out_ << inLocaleCharset(name_ + ": note: " + std::to_string(count() - received()) +
                                " more " + (count() - received() == 1 ? "warning" : "warnings") +
                                " not shown\n");
    }
}

void printSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis,
                  std::size_t warnings) {
    out << inLocaleCharset(
        visible(fileName, false, kWholeText) + ": " + counted(analysis.lineCount, "line", "lines") +
        ", " + counted(analysis.questions.size(), "question", "questions") + ", " +
        counted(analysis.preambleLines, "preamble line", "preamble lines") + ", read as " +
        encodingDisplayName(analysis.encoding) + ", " +
        (warnings == 0 ? std::string("no warnings") : counted(warnings, "warning", "warnings")) +
        '\n');
}

void printDeckSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis,
                      std::size_t entries, std::size_t leftOut, std::size_t warnings) {
    out << inLocaleCharset(
        visible(fileName, false, kWholeText) + ": " + counted(entries, "entry", "entries") + ", " +
        counted(analysis.questions.size(), "question", "questions") + ", " +
        std::to_string(leftOut) + " left out, read as " + encodingDisplayName(analysis.encoding) +
        ", " +
        (warnings == 0 ? std::string("no warnings") : counted(warnings, "warning", "warnings")) +
        '\n');
}

} // namespace marbelin::check
