#include "check/analysis.h"

#include "engine/messages.h"

#include "check/file_checks.h"
#include "check/line_checks.h"

#include <algorithm>
#include <vector>

namespace marbelin::check {

Analysis analyse(const QuizText& text) {
    // Decided by the program's own code, from the bytes it keeps, in the locale main has set.
    return analyse(text,
                   decideQuizEncoding(std::string_view(text.bytes()).substr(0, text.textEnd()),
                                      localeCharset(), text.textEnd() < text.bytes().size()));
}

Analysis analyse(const QuizText& text, const std::string& encoding) {
    Analysis result;
    result.lineCount = text.count();
    result.encoding = encoding;
    result.questions = QuestionList(text);
    result.preambleLines =
        result.questions.empty() ? text.count() : result.questions.front().line - 1;
    return result;
}

namespace {

// The findings about the file as a whole, few and made beforehand, each handed on when the
// line it names is reached: those found at the start of the file (byte-order mark, UTF-16, stray
// bytes) before the findings of the line's own checks, those found at its end (a NUL byte, no
// question line at all) after them.
class FileFindings {
  public:
    void addEarly(std::vector<Finding> findings) { add(std::move(findings), true); }
    void addLate(std::vector<Finding> findings) { add(std::move(findings), false); }

    // Hands on those due before the checks of line, or after them.
    void before(std::size_t line, FindingSink& sink) {
        handOn(sink, [&](const Pending& p) {
            return p.finding.line < line || (p.finding.line == line && p.early);
        });
    }
    void after(std::size_t line, FindingSink& sink) {
        handOn(sink, [&](const Pending& p) { return p.finding.line <= line; });
    }
    // Hands on all that are left, such as a NUL byte's line after the last line read.
    void rest(FindingSink& sink) {
        handOn(sink, [](const Pending&) { return true; });
    }

  private:
    struct Pending {
        Finding finding;
        bool early;
    };

    void add(std::vector<Finding> findings, bool early) {
        for (Finding& f : findings)
            pending_.push_back({std::move(f), early});
        // By line, and on one line the early ones first, each group in the order of its checks.
        std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
            return a.finding.line < b.finding.line ||
                   (a.finding.line == b.finding.line && a.early && !b.early);
        });
    }

    template <typename Due> void handOn(FindingSink& sink, Due due) {
        while (next_ < pending_.size() && due(pending_[next_])) {
            const Finding& f = pending_[next_++].finding;
            sink.add(f.line, f.problem, [&] { return f.message; });
        }
    }

    std::vector<Pending> pending_;
    std::size_t next_ = 0;
};

} // namespace

void check(const QuizText& text, const Analysis& analysis, FindingSink& sink) {
    const TextCodec codec(analysis.encoding);
    const QuestionList& questions = analysis.questions;

    FileFindings file;
    std::vector<Finding> early, late;
    checkByteOrderMark(text, questions, codec, early);
    checkUtf16(text, early);
    checkStrayBytes(text, codec, early);
    checkNulByte(text, late);
    if (questions.empty()) {
        late.push_back({1, Problem::NoQuestionLine,
                        messages::tr("no question line: nothing to drill (a question line "
                                     "holds a colon between answer and question)")});
    }
    file.addEarly(std::move(early));
    file.addLate(std::move(late));

    const OddBlankAfterColon blankAfterColon(questions);
    RepeatedQuestions repeated(text, questions,
                               analysis.sourceLines.empty() ? nullptr : &analysis.sourceLines);
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const QuestionEntry entry = questions[q];
        file.before(entry.line, sink);
        const bool cut = checkQuestionLine(entry.answer, entry.text, entry.line, codec, sink);
        blankAfterColon.check(entry, cut, codec, sink);
        repeated.check(entry, codec, sink);
        file.after(entry.line, sink);
        for (std::size_t i = 0; i < entry.continuationLines; ++i) {
            const std::size_t line = entry.line + i + 1;
            file.before(line, sink);
            checkContinuationLine(text.line(line - 1), line, codec, sink);
            file.after(line, sink);
        }
    }
    file.rest(sink);
}

} // namespace marbelin::check
