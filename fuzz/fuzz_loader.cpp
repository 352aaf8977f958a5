// Any bytes as a quiz file, through the real open flow, then every question in file order.
#include "engine/errors.h"
#include "fake_window.h"
#include "fuzz_support.h"

#include <cstring>

using namespace marbelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::MemoryFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    file.write(bytes);

    test::FakeWindow w;
    w.Open.name = file.path();
    // A ZIP archive is refused, and then nothing is loaded; any other bytes load.
    try {
        w.drill.openQuiz();
    } catch (const EDeckError&) {
        FUZZ_CHECK(fuzz::startsAsZip(bytes));
        FUZZ_CHECK(w.drill.quizLines().count() == 0);
        return 0;
    }
    FUZZ_CHECK(!fuzz::startsAsZip(bytes));
    const QuizText& list = w.drill.quizLines();
    const QuestionIndex& holder = w.drill.questionIndex();

    // The lines cover the text before the first NUL exactly, less the line breaks.
    const std::size_t end = std::min(bytes.size(), bytes.find('\0'));
    std::size_t covered = 0, from = 0;
    for (std::size_t i = 0; i < list.count(); ++i) {
        std::string_view line = list.line(i);
        FUZZ_CHECK(line.data() >= list.bytes().data() + from);
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == line.npos);
        FUZZ_CHECK(static_cast<std::size_t>(line.data() - list.bytes().data()) + line.size() <=
                   end);
        from = static_cast<std::size_t>(line.data() - list.bytes().data()) + line.size();
        covered += line.size();
    }
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < end; ++i)
        breaks += bytes[i] == '\n' || bytes[i] == '\r';
    FUZZ_CHECK(covered + breaks == end);
    FUZZ_CHECK(list.count() <= breaks + 1);

    w.drill.start();
    const auto lineCount = static_cast<std::int64_t>(list.count());
    for (std::size_t q = 0; q < holder.count(); ++q) {
        if (q > 0)
            w.drill.next();
        const auto& s = w.drill.quizState();
        FUZZ_CHECK(s.currentLine == holder.lineAt(q));
        FUZZ_CHECK(w.QNum.value == "Question " + std::to_string(q + 1));
        std::string_view line = list.line(static_cast<std::size_t>(s.currentLine));
        FUZZ_CHECK(line.substr(0, line.find(':')) == w.drill.expectedAnswer());
        FUZZ_CHECK(!w.Question.lines.empty() && w.Question.lines[0] == w.drill.questionText());
        FUZZ_CHECK(s.position >= 0 && s.position < lineCount);
    }
    return 0;
}
