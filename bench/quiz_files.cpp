/*
 * Generates the quizzes the benchmarks run on and keeps them on disk for as long as a QuizFiles
 * object lives. generateQuiz and QuizShape follow the same line pattern, so positions and counts
 * can be computed without reading a file back. The constructor writes the files and records their
 * sizes; path() and bytes() then look them up by line count.
 */
#include "quiz_files.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace marbelin::bench {

QuizShape QuizShape::ofLines(std::size_t lines) {
    QuizShape shape;
    shape.lines = lines;
    for (std::size_t line = lines; line-- > 1;) {
        if (!isContinuation(line)) {
            shape.lastQuestionLine = static_cast<std::int32_t>(line);
            break;
        }
    }
    // Line 0 is the preamble; of the others, one in 25 is a continuation line.
    shape.questions = lines == 0 ? 0 : (lines - 1) - (lines - 1 + 1) / 25;
    return shape;
}

std::int32_t QuizShape::lineOfQuestion(std::size_t q) const {
    // Lines 25b to 25b + 23 of each run of 25 are question lines, except line 0, the preamble.
    const std::size_t i = q - 1;
    if (i < 23)
        return static_cast<std::int32_t>(i + 1);
    const std::size_t j = i - 23;
    return static_cast<std::int32_t>(25 * (1 + j / 24) + j % 24);
}

std::string generateQuiz(std::size_t lines) {
    std::string text;
    // An estimate that avoids regrowth: question lines take 39 to 43 bytes while line numbers fit
    // seven digits.
    text.reserve(lines * 41);
    // The fixed seed makes the text identical in every run for the same line count.
    std::uint64_t seed = 0x2545F4914F6CDD1DULL;
    char buffer[96];
    for (std::size_t line = 0; line < lines; ++line) {
        int n;
        if (line == 0) {
            n = std::snprintf(buffer, sizeof buffer, "Generated drill of %zu lines\n", lines);
        } else if (QuizShape::isContinuation(line)) {
            n = std::snprintf(buffer, sizeof buffer, "  and think of entry %07zu above\n", line);
        } else {
            // An answer of 6 to 10 letters, then the question text.
            char answer[11];
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of such a generator repeat soonest, so they are dropped.
            std::uint64_t bits = seed >> 16;
            const int length = 6 + static_cast<int>(bits % 5);
            for (int k = 0; k < length; ++k) {
                bits = bits / 26 + (bits % 26) * 0x9E3779B9u;
                answer[k] = static_cast<char>('a' + bits % 26);
            }
            answer[length] = '\0';
            n = std::snprintf(buffer, sizeof buffer, "%s:Which word means entry %07zu?\n", answer,
                              line);
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

QuizFiles::QuizFiles(const std::vector<std::size_t>& lineCounts) {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/marbelin-bench-XXXXXX";
    // mkdtemp fills in the X's in place, so the folder's real name is known only after this call.
    if (!::mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a folder for the quiz files in " + tmpl);
    dir_ = tmpl;
    for (std::size_t lines : lineCounts) {
        File file{lines, dir_ + "/quiz-" + std::to_string(lines) + ".txt", 0};
        const std::string text = generateQuiz(lines);
        std::FILE* out = std::fopen(file.path.c_str(), "wb");
        // fclose is checked too, since buffered bytes may fail to reach the disk only then.
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() ||
            std::fclose(out) != 0)
            throw std::runtime_error("cannot write " + file.path);
        file.bytes = text.size();
        files_.push_back(std::move(file));
    }
}

QuizFiles::~QuizFiles() {
    // The files go first because rmdir removes only an empty folder.
    for (const File& file : files_)
        std::remove(file.path.c_str());
    ::rmdir(dir_.c_str());
}

// Throws for a line count that was not given to the constructor. The reference points into files_,
// so it is good only while this object lives.
const QuizFiles::File& QuizFiles::find(std::size_t lines) const {
    for (const File& file : files_)
        if (file.lines == lines)
            return file;
    throw std::out_of_range("no generated quiz of " + std::to_string(lines) + " lines");
}

const std::string& QuizFiles::path(std::size_t lines) const {
    return find(lines).path;
}

std::size_t QuizFiles::bytes(std::size_t lines) const {
    return find(lines).bytes;
}

} // namespace marbelin::bench
