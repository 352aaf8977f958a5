// Bad quiz files chosen in the real window, through the scenario driver: each ends in a clean
// load or its clear error box, and the window goes on working afterwards.
#include "drive_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace marbelin::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The directory name carries the process id, so test processes running side by side keep apart.
// Tests within one process reuse the same directory in turn: two live Scratch objects would share
// it, and the first to go would delete the other's files.
struct Scratch {
    fs::path dir;
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        dir = base / ("marbelin-window-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// Compares whole lines, so an error text must match exactly, path and full stop included.
bool contains(const Lines& reply, const std::string& line) {
    return std::find(reply.begin(), reply.end(), line) != reply.end();
}

// After a load, good or bad, the drill starts and every button answers.
void expectUsable(DriveProcess& drive) {
    // Some callers have already clicked Start, so it is clicked only while still visible; either
    // way Group must be showing afterwards.
    if (drive.send("visible Start").front() == "Start visible")
        drive.send("click Start");
    EXPECT_EQ(drive.send("visible Group").front(), "Group visible");
    // The replies are dropped, since only surviving the commands counts here. finish() comes last,
    // so callers make this their final use of the drive.
    for (const char* command : {"click Next", "click Button2", "click Answer", "click Wrong",
                                "click DoWrong", "click Continue", "key KP3", "tick Timer1"})
        drive.send(command);
    drive.send("set Skip 1");
    drive.send("click Button1");
    EXPECT_EQ(drive.finish(), 0);
}

TEST(WindowBadFiles, UnopenableFilesGiveTheErrorAtOnce) {
    Scratch scratch;
    const std::string fifo = (scratch.dir / "pipe.txt").string();
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here;
    // the time limit below covers that case, and the endless /dev/zero too.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string vanished = scratch.write("vanished.txt", "a:b\n");
    fs::remove(vanished);
    for (const std::string& path : {std::string("/no/such/folder/quiz.txt"), scratch.dir.string(),
                                    fifo, std::string("/dev/zero"), vanished}) {
        DriveProcess drive(driverPath());
        const auto started = std::chrono::steady_clock::now();
        const Lines reply = drive.send("open " + path);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << path;
        EXPECT_TRUE(contains(reply, "error: Cannot open file " + path + ".")) << path;
        EXPECT_EQ(drive.send("show List").front(), "List: 0 lines") << path;
        EXPECT_EQ(drive.send("visible Start").front(), "Start visible") << path;
        expectUsable(drive);
    }
}

TEST(WindowBadFiles, BinaryAndUndecodableBytesLoad) {
    Scratch scratch;
    using namespace std::string_literals;
    // The s suffix makes a std::string that keeps its embedded zero bytes; a plain literal would
    // end at the first one. The single \n splits the 1013 bytes into the two lines expected below.
    const std::string binary = scratch.write(
        "binary.txt", "\xFF\xFF\xFF\n\xFF:\xFF\0\xFF\xFF\0\0:"s + std::string(1000, '\0'));
    // A hex escape swallows every hex digit after it, so each one here must be followed by
    // something else: a colon, a comma, a t.
    const std::string latin1 =
        scratch.write("latin1.txt", "caf\xE9:Un caf\xE9, s'il vous pla\xEEt\n");
    {
        DriveProcess drive(driverPath());
        EXPECT_EQ(drive.send("open " + binary).size(), 1u) << "no error for a binary file";
        EXPECT_EQ(drive.send("show List").front(), "List: 2 lines");
        EXPECT_EQ(drive.send("show Holder")[1], "  |1");
        expectUsable(drive);
    }
    {
        DriveProcess drive(driverPath());
        drive.send("open " + latin1);
        drive.send("click Start");
        EXPECT_EQ(drive.send("show QNum").front(), "QNum=Question 1");
        // Not UTF-8, so read as Windows-1252: the typed "café" is turned into its bytes and
        // matches.
        drive.send("set Ans caf\xC3\xA9");
        // The state is parsed from the last line of the reply.
        const DriveState s = parseState(drive.send("click Answer").back());
        EXPECT_EQ(s.attempted, 1);
        EXPECT_EQ(s.correct, 1);
        expectUsable(drive);
    }
}

TEST(WindowBadFiles, AMillionLines) {
    Scratch scratch;
    std::string bytes;
    // Builds a1:q1 up to a1000000:q1000000, so the number in an answer tells which line it came
    // from.
    for (int i = 1; i <= 1'000'000; ++i)
        bytes += "a" + std::to_string(i) + ":q" + std::to_string(i) + "\n";
    const std::string path = scratch.write("million.txt", bytes);
    DriveProcess drive(driverPath());
    drive.send("open " + path);
    drive.send("click Start");
    drive.send("set Skip 1000000");
    drive.send("click Button1");
    EXPECT_EQ(drive.send("show QNum").front(), "QNum=Question 1000000");
    drive.send("set Ans a1000000");
    const DriveState s = parseState(drive.send("click Answer").back());
    EXPECT_EQ(s.correct, 1);
    EXPECT_EQ(s.currentLine, 999'999);
    expectUsable(drive);
}

// Two gigabytes without a line break: loads as one line, or says "Out of memory".
TEST(WindowBadFilesSlow, TwoGigabytesOnOneLine) {
    Scratch scratch;
    const std::string path = (scratch.dir / "huge.txt").string();
    {
        // The inner scope closes the stream before the driver opens the file. 2048 blocks of 1 MiB
        // make 2147483648 bytes, one more than a 32-bit signed int can hold.
        std::ofstream out(path, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 2048; ++i)
            out << block;
    }
    DriveProcess drive(driverPath());
    const Lines reply = drive.send("open " + path);
    const bool loaded = reply.size() == 1;
    EXPECT_TRUE(loaded || contains(reply, "error: Out of memory.")) << reply.front();
    // Removed early so that the name does not hold two gigabytes through the remaining steps.
    fs::remove(path);
    drive.send("click Start");
    // Holds for both outcomes: the line has no colon, and a refused load leaves nothing to show.
    EXPECT_EQ(drive.send("show Question").front(), "Question: 0 lines");
    expectUsable(drive);
}

} // namespace
} // namespace marbelin::test
