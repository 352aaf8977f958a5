#include "file_checks.h"

#include "encoding.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace marbelin::check {

namespace {

struct Mark {
    std::string_view bytes;
    const char* name;
};

} // namespace

void checkByteOrderMark(const QuizText& text, const std::vector<QuestionEntry>& questions,
                        std::vector<Finding>& out) {
    static const Mark marks[] = {
        {"\xEF\xBB\xBF", "UTF-8"},
        {"\xFF\xFE", "UTF-16 (little-endian)"},
        {"\xFE\xFF", "UTF-16 (big-endian)"},
    };
    std::string_view bytes = text.bytes();
    for (const Mark& mark : marks) {
        if (bytes.substr(0, mark.bytes.size()) != mark.bytes)
            continue;
        std::string message = std::string("the file begins with a ") + mark.name +
                              " byte-order mark, which is read as " +
                              std::to_string(mark.bytes.size()) + " bytes of the first line";
        if (!questions.empty() && questions.front().line == 1) {
            message += ": the answer " + visible(questions.front().answer, true) +
                       " begins with them and can never be typed";
        }
        if (mark.bytes.size() == 2)
            message += "; save the file as plain text in the locale's encoding";
        else
            message += "; save the file without it";
        out.push_back({1, Problem::ByteOrderMark, message});
        return;
    }
}

void checkNulByte(const QuizText& text, std::vector<Finding>& out) {
    std::size_t nul = text.textEnd();
    if (nul >= text.bytes().size())
        return;
    // The NUL either ends the last line read, or stands right after its line break (or at the
    // very start) and so begins a line of its own that is never read.
    std::size_t line = text.count() + 1;
    std::size_t column = 1;
    if (text.count() > 0) {
        std::string_view last = text.line(text.count() - 1);
        std::size_t lastOffset = static_cast<std::size_t>(last.data() - text.bytes().data());
        if (lastOffset + last.size() == nul) {
            line = text.count();
            column = last.size() + 1;
        }
    }
    std::size_t rest = text.bytes().size() - nul - 1;
    std::string message =
        "a NUL byte at byte " + std::to_string(column) + " of the line ends the text: ";
    if (rest == 0) {
        message += "nothing follows it, but it would hide whatever is added after it";
    } else {
        message += "the rest of the file, " + std::to_string(rest) +
                   (rest == 1 ? " byte" : " bytes") + " from here on, is ignored";
    }
    out.push_back({line, Problem::NulByte, message});
}

void checkDuplicates(const QuizText& text, const std::vector<QuestionEntry>& questions,
                     std::vector<Finding>& out) {
    std::unordered_map<std::string, std::size_t> first; // question text -> index in questions
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const QuestionEntry& entry = questions[q];
        // Empty continuation lines at the end only separate questions; they are not compared.
        std::size_t shown = entry.continuationLines;
        while (shown > 0 && text.line(entry.line - 1 + shown).empty())
            --shown;
        std::string key(entry.text);
        for (std::size_t i = 1; i <= shown; ++i) {
            key += '\n';
            key += text.line(entry.line - 1 + i);
        }
        auto [it, inserted] = first.emplace(std::move(key), q);
        if (inserted)
            continue;
        const QuestionEntry& earlier = questions[it->second];
        std::string message = "question " + std::to_string(entry.number) + " repeats question " +
                              std::to_string(earlier.number) + " of line " +
                              std::to_string(earlier.line);
        if (earlier.answer != entry.answer) {
            message += ", with another answer: " + visible(entry.answer, true) + " here, " +
                       visible(earlier.answer, true) + " there";
        }
        out.push_back({entry.line, Problem::DuplicateQuestion, message});
    }
}

void checkBlankAfterColon(const std::vector<QuestionEntry>& questions, std::vector<Finding>& out) {
    auto blankAfterColon = [](const QuestionEntry& e) {
        return !e.text.empty() && (e.text.front() == ' ' || e.text.front() == '\t');
    };
    std::size_t odd = static_cast<std::size_t>(
        std::count_if(questions.begin(), questions.end(), blankAfterColon));
    if (odd == 0 || odd * 2 >= questions.size())
        return;
    std::unordered_set<std::size_t> known; // lines already reported as cut at a colon
    for (const Finding& f : out) {
        if (f.problem == Problem::RunningText || f.problem == Problem::WebAddress)
            known.insert(f.line);
    }
    for (const QuestionEntry& entry : questions) {
        if (!blankAfterColon(entry) || known.count(entry.line) != 0)
            continue;
        out.push_back({entry.line, Problem::RunningText,
                       "a blank follows the colon, unlike in most questions of this file: is " +
                           visible(entry.answer, true) +
                           " running text cut at a colon rather than an answer?"});
    }
}

} // namespace marbelin::check
