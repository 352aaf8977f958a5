// Files a user may pick that are no quiz at all: each ends in a clean load or its clear error,
// and the drill stays usable afterwards.
#include "engine/errors.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace marbelin {
namespace {

using namespace std::string_literals;
using test::FakeOpenDialog;
using test::FakeWindow;
using test::TempFile;
using Lines = std::vector<std::string>;

TEST(BadFiles, FileDeletedAfterTheDialog) {
    FakeWindow w;
    TempFile file("a:b\n");
    // The file disappears between the choice and the load.
    FakeOpenDialog dialog;
    dialog.name = file.path();
    dialog.whileUp = [&] { std::remove(file.path().c_str()); };
    Controls c = w.controls();
    c.Open = &dialog;
    Drill drill(c);
    EXPECT_THROW(drill.openQuiz(), EFOpenError);
    EXPECT_FALSE(w.openButton.visible);
    EXPECT_TRUE(w.Start.visible);
    drill.start();
    drill.nextRandom();
    EXPECT_EQ(w.Question.lines, (Lines{kFinishedText}));
}

TEST(BadFiles, BinaryBytesLoadAsLines) {
    // 0xFF and other high bytes belong to their lines; the NUL ends the text.
    FakeWindow w;
    w.start("\xFF\xFE:\xFF\r\n\x01\x02\x7F\n\xC3(:\x80\x80\n\0\xFF\xFF:never"s);
    EXPECT_EQ(w.drill.quizLines().count(), 3u);
    EXPECT_EQ(w.drill.questionIndex().count(), 2u);
    EXPECT_EQ(w.drill.expectedAnswer(), "\xFF\xFE");
    EXPECT_EQ(w.Question.lines, (Lines{"\xFF", "\x01\x02\x7F"}));
    w.answer("\xFF\xFE");
    EXPECT_EQ(w.state().correct, 1);
    w.drill.next();
    EXPECT_EQ(w.drill.expectedAnswer(), "\xC3(");
}

TEST(BadFiles, OnlyNulAndHighBytes) {
    FakeWindow w;
    w.start(std::string(4096, '\0') + std::string(4096, '\xFF'));
    EXPECT_EQ(w.drill.quizLines().count(), 0u);
    EXPECT_EQ(w.state().position, -1);
    w.Skip.value = "1";
    EXPECT_THROW(w.drill.skipTo(), EStringListError);
    w.drill.resumeUnseen();
    w.drill.redoWrong();
    w.drill.listWrongAnswers();
    EXPECT_TRUE(w.ListWrong.lines.empty());
}

TEST(BadFiles, AMillionQuestions) {
    std::string bytes;
    bytes.reserve(20'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        bytes += "a" + std::to_string(i) + ":question " + std::to_string(i) + "\n";
    FakeWindow w;
    w.start(bytes);
    ASSERT_EQ(w.drill.questionIndex().count(), 1'000'000u);
    w.Skip.value = "1000000";
    w.drill.skipTo();
    EXPECT_EQ(w.QNum.value, "Question 1000000");
    w.answer("wrong");
    w.drill.nextRandom();
    EXPECT_NE(w.state().currentLine, 999'999);
    w.drill.listWrongAnswers();
    EXPECT_EQ(w.ListWrong.lines, (Lines{"#1000000 a999999"}));
}

// Two gigabytes without a single line break: one line, no question, nothing to display.
TEST(BadFilesSlow, TwoGigabytesOnOneLine) {
    // In memory where there is a tmpfs for it: the test is about reading, not about the disk.
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                          ? "/dev/shm"
                                          : std::filesystem::temp_directory_path();
    const std::string path = (dir / ("marbelin-2g-" + std::to_string(::getpid()))).string();
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(1 << 20, 'a');
        for (int i = 0; i < 2048; ++i)
            ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
        ::close(fd);
    }
    FakeWindow w;
    w.Open.name = path;
    try {
        w.drill.openQuiz();
        ASSERT_EQ(w.drill.quizLines().count(), 1u);
        EXPECT_EQ(w.drill.quizLines().line(0).size(), std::size_t{2048} << 20);
    } catch (const EOutOfMemory&) {
        EXPECT_EQ(w.drill.quizLines().count(), 0u);
    }
    std::remove(path.c_str());
    w.drill.start();
    EXPECT_TRUE(w.Question.lines.empty());
    w.drill.next();
    EXPECT_EQ(w.Question.lines, (Lines{kFinishedText}));
}

} // namespace
} // namespace marbelin
