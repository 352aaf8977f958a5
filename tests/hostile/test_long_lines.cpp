// Lines far longer than any quiz has, on screen: a question text, an answer, a question of
// millions of lines. The drill keeps every byte and judges by them; the controls are given a
// bounded part, so that showing the question stays quick and memory stays near the file's size.
#include "controls/display_bound.h"
#include "drive_process.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace marbelin::test {
namespace {

using Lines = std::vector<std::string>;

TEST(DisplayBound, CutsOnlyOverlongTextsAndNeverInsideACharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::size_t shown;
        bool cut;
    };
    const Case cases[] = {
        {"shorter than the limit", "abc", 4, 3, false},
        {"exactly the limit", "abcd", 4, 4, false},
        {"longer", "abcdef", 4, 4, true},
        {"cut after a whole character", "ab\xC3\xA9z", 4, 4, true},
        {"cut inside a 2-byte character", "abc\xC3\xA9", 4, 3, true},
        {"cut inside a 3-byte character", "ab\xE2\x82\xAC!", 3, 2, true},
        {"cut before the last byte of a 3-byte one", "ab\xE2\x82\xAC!", 4, 2, true},
        {"cut before the last byte of a 4-byte one", "a\xF0\x9F\x98\x80!", 4, 1, true},
        {"cut after a 4-byte one", "a\xF0\x9F\x98\x80!", 5, 5, true},
        {"a run of stray continuation bytes", "a\x80\x80\x80\x80\x80\x80", 5, 2, true},
        {"Latin-1 bytes are no continuation", "caf\xE9\xE9\xE9", 4, 4, true},
        {"nothing fits", "\xC3\xA9", 1, 0, true},
    };
    for (const Case& c : cases) {
        const DisplayPart part = displayBound(c.text, c.limit);
        EXPECT_EQ(part.shown, std::string_view(c.text).substr(0, c.shown)) << c.name;
        EXPECT_EQ(part.cut, c.cut) << c.name;
    }
    const std::string line(kDisplayLineBytes + 1, 'x');
    EXPECT_EQ(displayBound(line).shown.size(), kDisplayLineBytes);
    EXPECT_FALSE(displayBound(std::string_view(line).substr(0, 4095)).cut)
        << "a line of the longest a quiz may have is shown whole";
}

// CPU time used so far and peak resident memory of a process, from /proc.
struct Usage {
    double cpuSeconds = 0;
    std::size_t peakBytes = 0;
};

Usage usageOf(pid_t pid) {
    Usage u;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which ends at the last ')': utime and stime are the
    // 12th and 13th of them.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    for (int i = 1; i <= 11; ++i)
        rest >> field;
    long long utime = 0, stime = 0;
    rest >> utime >> stime;
    u.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            u.peakBytes = std::stoull(line.substr(6)) * 1024;
    }
    return u;
}

struct QuizFile {
    std::string path;
    std::size_t bytes = 0;
    explicit QuizFile(const std::string& contents) {
        char pattern[] = "/tmp/marbelin-long-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd < 0)
            throw std::runtime_error("mkstemp");
        ::close(fd);
        path = pattern;
        std::ofstream(path, std::ios::binary) << contents;
        bytes = contents.size();
    }
    ~QuizFile() { ::unlink(path.c_str()); }
};

// Memory the driver may take beyond the quiz: Qt, the window and the fonts. Under
// AddressSanitizer every allocation carries red zones and freed memory is held back in a
// quarantine of up to 256 MiB, so there the driver may take three times as much; the fault
// these bounds catch costs gigabytes either way.
#ifdef MARBELIN_SANITIZED
constexpr std::size_t kSanitizerFactor = 3;
#else
constexpr std::size_t kSanitizerFactor = 1;
#endif
constexpr std::size_t kBaseline = kSanitizerFactor * (96u << 20);

// Runs command and returns its reply with the CPU time it took the driver.
Lines timed(DriveProcess& drive, const std::string& command, double& seconds) {
    const double before = usageOf(drive.pid()).cpuSeconds;
    Lines reply = drive.send(command);
    seconds = usageOf(drive.pid()).cpuSeconds - before;
    return reply;
}

const std::string kEllipsis = "\xE2\x80\xA6";

TEST(LongLines, AQuestionLineOfTenMegabytesShowsAtOnceAndIsJudgedByItsAnswer) {
    std::string text;
    while (text.size() < (10u << 20))
        text += "a long question text ";
    const QuizFile quiz("ans:" + text + "\nnext:Second question\n");

    DriveProcess drive(driverPath());
    drive.send("open " + quiz.path);
    double start = 0;
    timed(drive, "click Start", start);
    RecordProperty("start_cpu_ms", static_cast<int>(start * 1000));
    EXPECT_LT(start, 1.0) << "showing the question took " << start << " s of CPU";
    EXPECT_EQ(drive.send("show QNum").front(), "QNum=Question 1");

    drive.send("set Ans ans");
    double answer = 0;
    const DriveState s = parseState(timed(drive, "click Answer", answer).back());
    EXPECT_LT(answer, 1.0);
    EXPECT_EQ(s.correct, 1);
    EXPECT_EQ(drive.send("show AnsBox").front(), "AnsBox=ans");

    const Usage u = usageOf(drive.pid());
    RecordProperty("peak_mib", static_cast<int>(u.peakBytes >> 20));
    EXPECT_LT(u.peakBytes, kSanitizerFactor * 4 * quiz.bytes + kBaseline)
        << "peak " << (u.peakBytes >> 20) << " MiB for a file of " << (quiz.bytes >> 20) << " MiB";
    EXPECT_EQ(drive.finish(), 0);
}

TEST(LongLines, AHugeAnswerIsShownCutAndListed) {
    // Five million two-byte characters: a cut in the wrong place would split one.
    std::string answer;
    for (int i = 0; i < 5'000'000; ++i)
        answer += "\xC3\xA9";
    const QuizFile quiz(answer + ":Which?\nb:Second question\n");

    DriveProcess drive(driverPath());
    drive.send("open " + quiz.path);
    drive.send("click Start");
    drive.send("set Ans x");
    double check = 0;
    const DriveState s = parseState(timed(drive, "click Answer", check).back());
    RecordProperty("answer_cpu_ms", static_cast<int>(check * 1000));
    EXPECT_LT(check, 1.0) << "revealing the answer took " << check << " s of CPU";
    EXPECT_EQ(s.correct, 0);
    EXPECT_EQ(s.answerState, 0) << "judged wrong";

    // The box shows the bounded prefix, whole characters only, and an ellipsis.
    const std::string shown = drive.send("show AnsBox").front();
    const std::string prefix = "AnsBox=";
    ASSERT_EQ(shown.rfind(prefix, 0), 0u);
    EXPECT_EQ(shown.size(), prefix.size() + kDisplayLineBytes + kEllipsis.size())
        << "shown " << shown.size() << " bytes";
    EXPECT_EQ(shown.compare(prefix.size(), kDisplayLineBytes, answer, 0, kDisplayLineBytes), 0);
    EXPECT_EQ(shown.substr(shown.size() - kEllipsis.size()), kEllipsis);

    double list = 0;
    timed(drive, "click Wrong", list);
    RecordProperty("list_cpu_ms", static_cast<int>(list * 1000));
    EXPECT_LT(list, 1.0) << "listing took " << list << " s of CPU";
    // The list keeps the whole answer; only its row on screen is cut.
    const Lines rows = drive.send("show ListWrong");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "ListWrong: 1 lines");
    EXPECT_EQ(rows[1], "  |#1 " + answer);

    const Usage u = usageOf(drive.pid());
    RecordProperty("peak_mib", static_cast<int>(u.peakBytes >> 20));
    EXPECT_LT(u.peakBytes, kSanitizerFactor * 4 * quiz.bytes + kBaseline)
        << "peak " << (u.peakBytes >> 20) << " MiB for a file of " << (quiz.bytes >> 20) << " MiB";
    EXPECT_EQ(drive.finish(), 0);
}

TEST(LongLines, AQuestionOfAMillionLinesShowsItsFirstThousands) {
    std::string contents = "a:First line\n";
    for (int i = 0; i < 1'000'000; ++i)
        contents += "x\n";
    contents += "b:Second question\n";
    const QuizFile quiz(contents);

    DriveProcess drive(driverPath());
    drive.send("open " + quiz.path);
    double start = 0;
    const DriveState s = parseState(timed(drive, "click Start", start).back());
    RecordProperty("start_cpu_ms", static_cast<int>(start * 1000));
    EXPECT_LT(start, 2.0) << "showing the question took " << start << " s of CPU";
    // The scan went through every line of the question, to the next question line.
    EXPECT_EQ(s.position, 1'000'001);
    drive.send("set Ans a");
    EXPECT_EQ(parseState(drive.send("click Answer").back()).correct, 1);
    EXPECT_EQ(drive.finish(), 0);
}

// Start on a question of six million continuation lines (a file of 78 MB): the memo keeps only
// the lines it shows, so Start takes no more than twice the CPU time of opening the file, and
// next to no memory beyond what the open took.
TEST(LongLines, StartOnAQuestionOfSixMillionLinesCostsNoMoreThanTheOpen) {
    constexpr int kLines = 6'000'000;
    std::string contents = "a:First line\n";
    contents.reserve(13 * static_cast<std::size_t>(kLines) + 64);
    for (int i = 0; i < kLines; ++i)
        contents += "continuation\n";
    contents += "b:Second question\n";
    const QuizFile quiz(contents);
    contents = std::string();

    DriveProcess drive(driverPath());
    const Usage idle = usageOf(drive.pid());
    double open = 0;
    timed(drive, "open " + quiz.path, open);
    const Usage opened = usageOf(drive.pid());
    double start = 0;
    const DriveState s = parseState(timed(drive, "click Start", start).back());
    const Usage started = usageOf(drive.pid());
    EXPECT_EQ(s.position, kLines + 1) << "the scan went on to the next question line";

    const std::size_t openBytes = opened.peakBytes - idle.peakBytes;
    const std::size_t startBytes = started.peakBytes - opened.peakBytes;
    RecordProperty("file_mib", static_cast<int>(quiz.bytes >> 20));
    RecordProperty("open_cpu_ms", static_cast<int>(open * 1000));
    RecordProperty("start_cpu_ms", static_cast<int>(start * 1000));
    RecordProperty("open_peak_mib", static_cast<int>(opened.peakBytes >> 20));
    RecordProperty("start_peak_mib", static_cast<int>(started.peakBytes >> 20));
    // CPU time is counted in ticks of 10 ms: allow one on either side.
    EXPECT_LE(start, kSanitizerFactor * 2 * open + 0.02)
        << "Start took " << start << " s of CPU, the open " << open << " s";
    EXPECT_LT(startBytes, kSanitizerFactor * (16u << 20))
        << "Start added " << (startBytes >> 20) << " MiB to the " << (openBytes >> 20)
        << " MiB of the open (peak " << (started.peakBytes >> 20) << " MiB)";

    drive.send("set Ans a");
    EXPECT_EQ(parseState(drive.send("click Answer").back()).correct, 1);
    EXPECT_EQ(drive.finish(), 0);
}

} // namespace
} // namespace marbelin::test
