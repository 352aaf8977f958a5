// The real checker on big hostile files: its output must stay short and its memory and time
// in proportion to the file, however long and however escaped the fields it quotes, and however
// many lines have a mistake.
#include "child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace marbelin::test;

struct Outcome {
    int status = -1;
    std::size_t outBytes = 0;
    std::size_t errBytes = 0;
    std::string errHead; // the first kilobytes of standard error, to show and to look at
    std::string outTail; // the last kilobytes of standard output
    double cpuSeconds = 0;
    long peakKiB = 0;
};

// How much of the start of standard error and of the end of standard output is kept.
constexpr std::size_t kKept = 64 * 1024;

// Builds under the sanitizers run several times slower, and their allocator keeps freed memory
// for a while to catch use after free: the bounds of time and memory allow for it there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
constexpr double kSlower = kSanitized ? 10 : 1;
constexpr std::size_t kSanitizerMemory = kSanitized ? std::size_t{512} << 20 : 0;

// The lines of text, without their line breaks; a last unfinished line is left out.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// Runs the checker on args with LC_ALL=C.UTF-8, counting what it writes without keeping it.
Outcome runChecker(const std::vector<std::string>& args) {
    const Child child =
        spawnChild(MARBELIN_CHECK, args, kChildStdout | kChildStderr, {{"LC_ALL", "C.UTF-8"}});
    if (child.pid < 0)
        throw std::runtime_error("cannot start the checker");
    const pid_t pid = child.pid;
    const int out[] = {child.fromStdout}, err[] = {child.fromStderr};

    Outcome result;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    std::vector<char> buffer(1 << 16);
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (pollfd& p : fds) {
            if (p.fd < 0 || p.revents == 0)
                continue;
            ssize_t n = read(p.fd, buffer.data(), buffer.size());
            if (n <= 0) {
                close(p.fd);
                p.fd = -1;
                --open;
                continue;
            }
            if (&p == &fds[0]) {
                result.outBytes += static_cast<std::size_t>(n);
                result.outTail.append(buffer.data(), static_cast<std::size_t>(n));
                if (result.outTail.size() > kKept)
                    result.outTail.erase(0, result.outTail.size() - kKept);
            } else {
                result.errBytes += static_cast<std::size_t>(n);
                if (result.errHead.size() < kKept)
                    result.errHead.append(buffer.data(), static_cast<std::size_t>(n));
            }
        }
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.peakKiB = usage.ru_maxrss;
    return result;
}

TEST(BigHostileFile, GivesShortOutputInBoundedMemoryAndTime) {
    std::string dir = (fs::temp_directory_path() / "marbelin-big-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    // A name holding a line break and a terminal control sequence.
    const fs::path quiz = fs::path(dir) / "big\n\x1B[31mquiz.txt";
    constexpr std::size_t kField = 8 << 20;
    {
        // A huge answer of bytes that the file's encoding (Windows-1252, as it is not UTF-8)
        // does not define, after a blank; a huge question text of control
        // characters, and the same text again under another answer: every field quoted in a
        // warning or a row of the listing is four times its size once escaped.
        std::ofstream file(quiz, std::ios::binary);
        const std::string bad(kField, '\x81');
        const std::string bell(kField, '\x07');
        file << ' ' << bad << ':' << bell << "\nx:" << bell << '\n';
    }
    const std::size_t fileBytes = fs::file_size(quiz);

    const Outcome r = runChecker({quiz.string()});
    fs::remove_all(dir);

    // What the checker wrote may hold the raw name and fields: show it escaped.
    const std::string head = testing::PrintToString(r.errHead.substr(0, 600));
    EXPECT_EQ(r.status, 1) << head;
    // Three warnings and a listing of two rows, each a line of a few hundred bytes.
    EXPECT_LT(r.errBytes, 2048u) << head;
    EXPECT_LT(r.outBytes, 2048u);
    const std::string name = dir + "/big\\x0A\\x1B[31mquiz.txt";
    const std::vector<std::string> warnings = linesOf(r.errHead);
    EXPECT_EQ(warnings.size(), 3u) << head;
    for (const std::string& w : warnings) {
        EXPECT_EQ(w.rfind(name + ":", 0), 0u)
            << "not in the FILE:LINE: form: " << testing::PrintToString(w.substr(0, 600));
    }
    // The file is read whole and its lines indexed; a few copies of it are the most to expect.
    EXPECT_LT(static_cast<std::size_t>(r.peakKiB) * 1024,
              4 * fileBytes + (32u << 20) + kSanitizerMemory)
        << "peak " << r.peakKiB << " KiB for a file of " << fileBytes << " bytes";
    EXPECT_LT(r.cpuSeconds, 3.0 * kSlower);
}

TEST(BigHostileFile, MillionsOfFaultyLinesGiveAHundredWarningsAndANote) {
    std::string dir = (fs::temp_directory_path() / "marbelin-big-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path quiz = fs::path(dir) / "colons.txt";
    // 16 MiB of lines holding only a colon: every line is a question with an empty answer, and
    // every one after the first repeats the first one's (empty) question. Two warnings a line.
    // (2 MiB under the sanitizers, where the checker runs a dozen times slower.)
    constexpr std::size_t kLines = kSanitized ? std::size_t{1} << 20 : std::size_t{8} << 20;
    {
        std::string bytes(2 * kLines, ':');
        for (std::size_t i = 1; i < bytes.size(); i += 2)
            bytes[i] = '\n';
        std::ofstream(quiz, std::ios::binary) << bytes;
    }
    const std::size_t fileBytes = fs::file_size(quiz);

    const Outcome r = runChecker({quiz.string()});
    fs::remove_all(dir);

    const std::string head = testing::PrintToString(r.errHead.substr(0, 600));
    EXPECT_EQ(r.status, 1) << head;
    // The program keeps the bytes, 16 bytes a line to find it and 4 bytes a question in its
    // index: some eleven times a file of lines this short. The checker must add next to nothing
    // to that, whatever it finds.
    EXPECT_LT(static_cast<std::size_t>(r.peakKiB) * 1024,
              fileBytes + 24 * kLines + (32u << 20) + kSanitizerMemory)
        << "peak " << r.peakKiB << " KiB for a file of " << fileBytes << " bytes";
    EXPECT_LT(r.cpuSeconds, 5.0 * kSlower);
    // The first hundred warnings, in line order, then one note of how many more there were.
    EXPECT_LT(r.errBytes, 16u << 10) << r.errBytes << " bytes on standard error: " << head;
    const std::vector<std::string> written = linesOf(r.errHead);
    ASSERT_EQ(written.size(), 101u) << head;
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < 100; ++i) {
        const std::string prefix = quiz.string() + ":";
        ASSERT_EQ(written[i].rfind(prefix, 0), 0u) << written[i];
        std::size_t end = 0;
        lines.push_back(std::stoul(written[i].substr(prefix.size()), &end));
        EXPECT_EQ(written[i].substr(prefix.size() + end, 11), ": warning: ") << written[i];
    }
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end())) << testing::PrintToString(lines);
    EXPECT_EQ(lines.front(), 1u);
    constexpr std::size_t kWarnings = 2 * kLines - 1;
    EXPECT_EQ(written[100], quiz.string() + ": note: " + std::to_string(kWarnings - 100) +
                                " more warnings not shown");
    // The listing has a row per question, a few dozen bytes each; the summary counts every
    // warning.
    EXPECT_LT(r.outBytes, 32 * kLines);
    const std::string summary = quiz.string() + ": " + std::to_string(kLines) + " lines, " +
                                std::to_string(kLines) + " questions, 0 preamble lines, " +
                                "read as UTF-8, " + std::to_string(kWarnings) + " warnings\n";
    ASSERT_GE(r.outTail.size(), summary.size());
    EXPECT_EQ(r.outTail.substr(r.outTail.size() - summary.size()), summary);
}

} // namespace
