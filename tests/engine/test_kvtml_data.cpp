// Every vocabulary file Debian ships (kdeedu-kvtml-data, installed by tools/setup.sh), opened
// through the drill's own load as the window opens it: each one either drills its first
// question (Start, the right answer typed, the verdict right) or says why not (the error box's
// text, or the notice of what was left out).
#include "engine/errors.h"
#include "fake_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace marbelin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDataDir = "/usr/share/apps/kvtml";

TEST(KvtmlData, EveryFileDrillsOrSaysWhy) {
    if (!fs::is_directory(kDataDir))
        GTEST_SKIP() << kDataDir << " is missing: tools/setup.sh installs kdeedu-kvtml-data";
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(kDataDir))
        if (entry.is_regular_file() && entry.path().extension() == ".kvtml")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    ASSERT_FALSE(paths.empty());

    std::size_t drilled = 0, refused = 0, nothingToDrill = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        test::FakeWindow w;
        w.Open.name = path;
        try {
            w.drill.openQuiz();
        } catch (const EDeckError& e) {
            // Named, with the file and the line where reading stopped; nothing loaded.
            EXPECT_TRUE(e.message().starts_with("Cannot read " + path)) << e.message();
            EXPECT_EQ(w.drill.quizLines().count(), 0u);
            ++refused;
            continue;
        }
        ASSERT_LE(w.notice.shown.size(), 1u);
        if (w.drill.questionIndex().count() == 0) {
            // Nothing to drill: the notice says that every entry was left out, and why.
            ASSERT_EQ(w.notice.shown.size(), 1u);
            EXPECT_NE(w.notice.shown[0].find(" could not be drilled: "), std::string::npos);
            const std::string count = w.notice.shown[0].substr(0, w.notice.shown[0].find(' '));
            EXPECT_TRUE(w.notice.shown[0].starts_with(count + " of " + count + " entries"))
                << w.notice.shown[0];
            ++nothingToDrill;
            continue;
        }
        w.drill.start();
        ASSERT_FALSE(w.drill.expectedAnswer().empty());
        EXPECT_EQ(w.QNum.value, "Question 1");
        w.answer(w.drill.expectedAnswer());
        EXPECT_EQ(w.state().attempted, 1);
        EXPECT_EQ(w.state().correct, 1);
        EXPECT_EQ(w.state().answerState, asRight);
        EXPECT_NE(std::find(w.Question.lines.begin(), w.Question.lines.end(), kCorrectText),
                  w.Question.lines.end());
        ++drilled;
    }
    // Most of the files drill; say what happened to all of them.
    std::printf("%zu files: %zu drill, %zu refused with the reader's error, %zu with nothing to "
                "drill\n",
                paths.size(), drilled, refused, nothingToDrill);
    EXPECT_GT(drilled, paths.size() / 2);
}

} // namespace
} // namespace marbelin
