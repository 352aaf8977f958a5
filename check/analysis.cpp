#include "analysis.h"

#include "file_checks.h"
#include "line_checks.h"
#include "question_index.h"

#include <algorithm>

namespace marbelin::check {

Analysis analyse(const QuizText& text) {
    Analysis result;
    result.lineCount = text.count();
    // Decided by the program's own code, from the bytes it keeps, in the locale main has set.
    result.encoding = decideQuizEncoding(std::string_view(text.bytes()).substr(0, text.textEnd()),
                                         localeCharset());
    const TextCodec codec(result.encoding);

    // The question lines are those the program's own index finds.
    QuestionIndex index;
    index.build(text);
    const std::vector<std::int32_t>& starts = index.lines();
    result.preambleLines = starts.empty() ? text.count() : static_cast<std::size_t>(starts[0]);

    for (std::size_t q = 0; q < starts.size(); ++q) {
        std::size_t lineNumber = static_cast<std::size_t>(starts[q]);
        std::size_t next =
            q + 1 < starts.size() ? static_cast<std::size_t>(starts[q + 1]) : text.count();
        std::string_view line = text.line(lineNumber);
        std::size_t colon = firstColon(line);

        QuestionEntry entry;
        entry.number = q + 1;
        entry.line = lineNumber + 1;
        entry.answer = line.substr(0, colon);
        entry.text = line.substr(colon + 1);
        entry.continuationLines = next - lineNumber - 1;
        result.questions.push_back(entry);
    }

    std::vector<Finding>& out = result.findings;
    checkByteOrderMark(text, result.questions, codec, out);
    checkUtf16(text, out);
    checkStrayBytes(text, codec, out);
    for (const QuestionEntry& entry : result.questions) {
        checkQuestionLine(entry.answer, entry.text, entry.line, codec, out);
        for (std::size_t i = 0; i < entry.continuationLines; ++i)
            checkContinuationLine(text.line(entry.line + i), entry.line + i + 1, codec, out);
    }
    checkBlankAfterColon(result.questions, codec, out);
    checkDuplicates(text, result.questions, codec, out);
    checkNulByte(text, out);
    if (starts.empty()) {
        out.push_back({1, Problem::NoQuestionLine,
                       "no question line: nothing to drill (a question line holds a colon "
                       "between answer and question)"});
    }

    std::stable_sort(out.begin(), out.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return result;
}

} // namespace marbelin::check
