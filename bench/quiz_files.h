#pragma once
// The generated quiz files the benchmarks read: written into a private temporary folder when
// the run starts and removed with it. Owns the folder and the files; knows nothing of timing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace marbelin::bench {

// The shape of every generated quiz: line 0 is a preamble line, every 25th line after it
// (lines 24, 49, ...) continues the question above it, and every other line is a question line
// "answer:question text" of about 40 bytes, ended by LF.
struct QuizShape {
    std::size_t lines = 0;
    std::size_t questions = 0;
    // Line number of the last question line.
    std::int32_t lastQuestionLine = 0;
    // Line number of question number q (from 1).
    std::int32_t lineOfQuestion(std::size_t q) const;
    static QuizShape ofLines(std::size_t lines);
    static bool isContinuation(std::size_t line) { return line % 25 == 24; }
};

// The bytes of a generated quiz of the given number of lines.
std::string generateQuiz(std::size_t lines);

class QuizFiles {
  public:
    // Creates the folder under $TMPDIR (or /tmp) and writes one quiz per line count.
    explicit QuizFiles(const std::vector<std::size_t>& lineCounts);
    ~QuizFiles();
    QuizFiles(const QuizFiles&) = delete;
    QuizFiles& operator=(const QuizFiles&) = delete;

    const std::string& path(std::size_t lines) const;
    std::size_t bytes(std::size_t lines) const;

  private:
    struct File {
        std::size_t lines;
        std::string path;
        std::size_t bytes;
    };
    std::string dir_;
    std::vector<File> files_;
    const File& find(std::size_t lines) const;
};

} // namespace marbelin::bench
