#include "engine/errors.h"
#include "engine/question_index.h"
#include "engine/quiz_text.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace marbelin {
namespace {

using namespace std::string_literals;
using test::FakeWindow;
using test::TempFile;

// Builds a string for each line, so a whole split compares with a plain vector in one expectation.
std::vector<std::string> linesOf(const QuizText& text) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.count(); ++i)
        lines.emplace_back(text.line(i));
    return lines;
}

TEST(SplitLines, CutsAtCrLfAndNul) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // Only CR directly followed by LF counts as one break: "A\n\rB" has two, hence the empty line
    // between A and B. A break at the end of the text adds no empty line after it. The s suffix
    // keeps the bytes behind a NUL, which a plain literal would lose on its way into std::string.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"\r\r", {"", ""}},
        {"A:Q", {"A:Q"}},
        {"A:Q\r\n", {"A:Q"}},
        {"A:Q\r", {"A:Q"}},
        {"A:Q\n", {"A:Q"}},
        {"A\n\rB", {"A", "", "B"}},
        {"A\r\nB\rC\nD", {"A", "B", "C", "D"}},
        {"one\ntw\0o\nthree"s, {"one", "tw"}},
        {"\0abc"s, {}},
        {"abc\n\0def"s, {"abc"}},
        {"abc\r\0def"s, {"abc"}},
        {" \tpadded \t\n", {" \tpadded \t"}},
        {"\xEF\xBB\xBF"
         "a:b",
         {"\xEF\xBB\xBF"
          "a:b"}},
        {"\xFF\xFE\n\x01", {"\xFF\xFE", "\x01"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linesOf(QuizText(c.bytes)), c.lines) << testing::PrintToString(c.bytes);
}

TEST(SplitLines, FindsBreaksAtEveryOffsetOfALongLine) {
    // Moves the break one byte further each round, so a search that takes several bytes per step
    // must find it wherever in a step it falls.
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string body(length, 'x');
        EXPECT_EQ(linesOf(QuizText(body + "\r\ntail")), (std::vector<std::string>{body, "tail"}));
        EXPECT_EQ(linesOf(QuizText(body + "\rtail")), (std::vector<std::string>{body, "tail"}));
        EXPECT_EQ(linesOf(QuizText(body + "\ntail")), (std::vector<std::string>{body, "tail"}));
        // A NUL at the very start leaves no line at all.
        EXPECT_EQ(linesOf(QuizText(body + "\0tail"s)),
                  length ? std::vector<std::string>{body} : std::vector<std::string>{});
    }
}

TEST(QuizText, TextEndIsWhereANulStopsReading) {
    // The NUL is byte 3 and the line break before it still counts as read. Without a NUL the end
    // is the size, here 5.
    EXPECT_EQ(QuizText("ab\n\0cd"s).textEnd(), 3u);
    EXPECT_EQ(QuizText("ab\ncd"s).textEnd(), 5u);
}

TEST(ReadWholeFile, ReadsEveryByte) {
    const std::string bytes = "a:b\r\n\0\xFF tail"s;
    TempFile file(bytes);
    EXPECT_EQ(readWholeFile(file.path()), bytes);
}

TEST(ReadWholeFile, ReadsPastTheSizeTheFileAnnounced) {
    // Files under /proc are regular files that announce a size of 0 yet have contents, like a
    // file that grew after it was opened.
    const std::string name = "/proc/version";
    struct stat st {};
    // With a true size announced, the test would pass without touching the case it is for.
    if (::stat(name.c_str(), &st) != 0 || st.st_size != 0)
        GTEST_SKIP() << name << " is not there or announces its true size";
    std::ifstream in(name, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    // An empty expectation would also be met by a reader that believes the size of 0.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(readWholeFile(name), expected);
}

TEST(ReadWholeFile, ReadsEveryByteOfFilesOfTheSizesWhereBuffersTurn) {
    for (const std::size_t size :
         {std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{65535},
          std::size_t{65536}, std::size_t{65537}, std::size_t{131073}, std::size_t{1} << 20}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 23);
        TempFile file(bytes);
        EXPECT_EQ(readWholeFile(file.path()), bytes) << size << " bytes";
    }
}

TEST(ReadWholeFile, ReadsFilesThatAnnounceNoSizeUpToTheMargin) {
    // Regular files of /proc that announce a size of 0, the larger ones past the first buffer
    // and, where the kernel's symbol table is that long, past the margin.
    for (const char* name : {"/proc/version", "/proc/self/cmdline", "/proc/kallsyms"}) {
        struct stat st {};
        if (::stat(name, &st) != 0 || st.st_size != 0)
            continue;
        std::ifstream in(name, std::ios::binary);
        const std::string whole{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(readWholeFile(name), whole.substr(0, kUnannouncedReadLimit)) << name;
    }
}

TEST(ReadWholeFile, AFileThatKeepsGrowingIsReadAsItWasWhenOpened) {
    // A writer appending at full speed while the file is read: the read ends at once with what
    // the file held, instead of following the writer for as long as it writes.
    const std::string start(std::size_t{32} << 20, 'q');
    TempFile file(start);
    std::atomic<bool> stop{false}, wrote{false}, go{false};
    // The writer stops on its own after a bounded amount, so that a reader that follows it
    // cannot fill the disk. Its first chunk is written before the read, the rest during it: the
    // file holds little more than it was made with when opened, read in a moment even under the
    // sanitizers, and the time measures whether the read follows the writer. It is made large
    // enough that a reader that follows falls behind, as one that grows its buffer as it goes.
    const std::size_t writerLimit = std::size_t{1} << 30;
    std::thread writer([&] {
        std::ofstream out(file.path(), std::ios::binary | std::ios::app);
        const std::string chunk(65536, 'w');
        for (std::size_t written = 0; written < writerLimit && !stop.load();
             written += chunk.size()) {
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            out.flush();
            wrote = true;
            while (!go.load())
                std::this_thread::yield();
        }
    });
    while (!wrote.load())
        std::this_thread::yield();
    const auto before = std::filesystem::file_size(file.path());
    go = true;
    const auto began = std::chrono::steady_clock::now();
    const QuizBytes bytes = readQuizBytes(file.path());
    const auto took = std::chrono::steady_clock::now() - began;
    const std::string_view read(bytes.data(), bytes.size());
    stop = true;
    writer.join();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_GE(read.size(), before);
    // What the writer adds between the size taken above and the open is far below this; a
    // reader that follows the writer reads hundreds of megabytes more.
    EXPECT_LT(read.size(), before + (std::size_t{64} << 20));
    EXPECT_EQ(read.substr(0, start.size()), start);
}

TEST(ReadWholeFile, RefusesWhatIsNoReadableRegularFile) {
    // The process id keeps test runs going on at the same time from claiming one name, which would
    // make mkfifo fail.
    const std::string fifo =
        std::filesystem::temp_directory_path() / ("marbelin-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string names[] = {
        "/no/such/dir/quiz.txt", std::filesystem::temp_directory_path().string(), "/dev/zero",
        fifo, // must fail at once instead of waiting for a writer
    };
    for (const auto& name : names) {
        try {
            readWholeFile(name);
            // ADD_FAILURE lets the loop go on, where FAIL would return and leave the fifo behind.
            ADD_FAILURE() << name << " was read";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(e.message(), "Cannot open file " + name);
        }
    }
    ::unlink(fifo.c_str());
}

TEST(QuestionIndex, HoldsQuestionLinesAndFindsTheirNumbers) {
    // Question lines 0, 2 and 5; 12 is there so that line 1 cannot match it by text.
    std::string bytes = "a:b\ncont\n:empty answer\nx\ny\nlast:\n";
    for (int i = 6; i < 12; ++i)
        bytes += "filler\n";
    bytes += "q12:z\n";
    QuizText text(bytes);
    QuestionIndex index;
    index.build(text);
    EXPECT_EQ(index.lines(), (std::vector<std::int32_t>{0, 2, 5, 12}));
    EXPECT_EQ(index.questionNumberOf(0), 1);
    EXPECT_EQ(index.questionNumberOf(5), 3);
    EXPECT_EQ(index.questionNumberOf(12), 4);
    EXPECT_FALSE(index.questionNumberOf(1));
    EXPECT_FALSE(index.questionNumberOf(-1));
    EXPECT_FALSE(index.questionNumberOf(99));
}

TEST(OpenFlow, CancelledDialogChangesNothing) {
    FakeWindow w;
    w.Open.accept = false;
    // Should the drill ignore the cancel, it would go on to this name.
    w.Open.name = "/never/read.txt";
    w.drill.openQuiz();
    EXPECT_EQ(w.Open.runs, 1);
    EXPECT_TRUE(w.openButton.visible);
    EXPECT_FALSE(w.Start.visible);
    EXPECT_EQ(w.drill.quizLines().count(), 0u);
}

TEST(OpenFlow, LoadsReseedsAndIndexes) {
    FakeWindow w;
    int clockReads = 0;
    w.drill.setClock([&] {
        ++clockReads;
        return std::int64_t{42};
    });
    w.open("European capitals\r\nParis:Capital of France?\nRome:Capital of Italy?");
    EXPECT_FALSE(w.openButton.visible);
    EXPECT_TRUE(w.Start.visible);
    EXPECT_EQ(w.drill.quizLines().count(), 3u);
    EXPECT_EQ(w.drill.questionIndex().lines(), (std::vector<std::int32_t>{1, 2}));
    // Statuses are kept per line, not per question: three here for two questions.
    EXPECT_EQ(w.drill.lineStatusSize(), 3u);
    EXPECT_EQ(clockReads, 1);
}

TEST(OpenFlow, MissingFileHidesOpenShowsStartAndLoadsNothing) {
    FakeWindow w;
    int clockReads = 0;
    w.drill.setClock([&] {
        ++clockReads;
        return std::int64_t{0};
    });
    w.Open.name = "/no/such dir/quiz .txt";
    try {
        w.drill.openQuiz();
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.message(), "Cannot open file /no/such dir/quiz .txt");
    }
    // The buttons have swapped although openQuiz threw.
    EXPECT_FALSE(w.openButton.visible);
    EXPECT_TRUE(w.Start.visible);
    EXPECT_EQ(w.drill.quizLines().count(), 0u);
    EXPECT_EQ(w.drill.questionIndex().count(), 0u);
    EXPECT_EQ(clockReads, 0) << "a failed load must not reseed";

    // The drill can still be started on the empty list.
    w.drill.start();
    // With no question to show, the position stays at -1 while the label still reads "Question 1".
    EXPECT_EQ(w.state().position, -1);
    EXPECT_TRUE(w.Question.lines.empty());
    EXPECT_EQ(w.QNum.value, "Question 1");
}

TEST(OpenFlow, ManyLinesAreServedWithoutALimit) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += "a" + std::to_string(i) + ":q\n";
    FakeWindow w;
    w.start(bytes);
    EXPECT_EQ(w.drill.questionIndex().count(), 5000u);
    w.Skip.value = "5000";
    w.drill.skipTo();
    w.answer("a4999");
    EXPECT_EQ(w.drill.lineStatus(4999), lsRight);
    EXPECT_EQ(w.QNum.value, "Question 5000");
}

} // namespace
} // namespace marbelin
