#include "report.h"

#include "encoding.h"

#include <iomanip>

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
    if (analysis.questions.empty())
        return;
    const TextCodec codec(analysis.encoding);
    const int numberWidth = digits(analysis.questions.back().number);
    const int lineWidth = digits(analysis.questions.back().line);
    for (const QuestionEntry& q : analysis.questions) {
        out << std::setw(numberWidth + 2) << q.number << "  line " << std::setw(lineWidth) << q.line
            << "  " << visible(q.answer, true, kQuoteWidth, &codec);
        if (!q.text.empty())
            out << "  " << visible(q.text, false, kQuoteWidth, &codec);
        if (q.continuationLines > 0)
            out << "  (+" << counted(q.continuationLines, "line", "lines") << ")";
        out << '\n';
    }
}

void printWarnings(std::ostream& out, const std::string& fileName, const Analysis& analysis) {
    // Standard error writes through at every insertion, so the lines are gathered into pieces
    // of a few kilobytes, each written once: few writes, and little memory however many
    // warnings there are.
    constexpr std::size_t kPiece = 64 * 1024;
    const std::string name = visible(fileName, false, kWholeText);
    std::string piece;
    for (const Finding& f : analysis.findings) {
        piece += name;
        piece += ':';
        piece += std::to_string(f.line);
        piece += ": warning: ";
        piece += f.message;
        piece += '\n';
        if (piece.size() >= kPiece) {
            out << piece;
            piece.clear();
        }
    }
    out << piece;
}

void printSummary(std::ostream& out, const std::string& fileName, const Analysis& analysis) {
    out << visible(fileName, false, kWholeText) << ": "
        << counted(analysis.lineCount, "line", "lines") << ", "
        << counted(analysis.questions.size(), "question", "questions") << ", "
        << counted(analysis.preambleLines, "preamble line", "preamble lines") << ", read as "
        << encodingDisplayName(analysis.encoding) << ", "
        << (analysis.findings.empty() ? std::string("no warnings")
                                      : counted(analysis.findings.size(), "warning", "warnings"))
        << '\n';
}

} // namespace marbelin::check
