// Ten thousand mixed actions on a quiz of a million questions, played in the real window by the
// scenario driver. The test keeps its own account of the drill, from the rules alone and from
// which question the window says is on display, and checks the window's score, statuses and
// choices against it after every action.
#include "drive_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <unistd.h>

namespace marbelin::test {
namespace {

namespace fs = std::filesystem;

constexpr long long kQuestions = 1'000'000;
constexpr int kActions = 10'000;

// Question n (from 1) sits on line lineOf(n): every tenth question has one continuation line.
long long lineOf(long long n) {
    return (n - 1) + (n - 1) / 10;
}
std::string answerOf(long long n) {
    return "a" + std::to_string(n);
}

struct Model {
    std::map<long long, int> status; // line -> 1 wrong, 2 right; absent: never attempted
    long long attempted = 0, correct = 0;
    long long current = -1; // line on display, -1 before the first question
    int answerState = 1;
    std::map<long long, long long> numberOfLine;

    int statusOf(long long line) const {
        auto it = status.find(line);
        return it == status.end() ? 0 : it->second;
    }
    long long firstUnattempted() const {
        long long n = 1;
        while (status.count(lineOf(n)))
            ++n;
        return n <= kQuestions ? lineOf(n) : -1;
    }
    long long firstWrong() const {
        for (const auto& [line, s] : status)
            if (s == 1)
                return line;
        return -1;
    }
};

TEST(DriveUnderLoad, TenThousandActionsOnAMillionQuestions) {
    const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
    const fs::path file = base / ("marbelin-load-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        for (long long n = 1; n <= kQuestions; ++n) {
            out << answerOf(n) << ":question " << n << "\n";
            if (n % 10 == 0)
                out << "a continuation line\n";
        }
    }
    Model m;
    DriveProcess drive(driverPath());
    drive.send("seed 2024");
    drive.send("open " + file.string());
    fs::remove(file);

    auto check = [&](const std::vector<std::string>& reply, const std::string& what) {
        const DriveState s = parseState(reply.back());
        ASSERT_EQ(s.attempted, m.attempted) << what;
        ASSERT_EQ(s.correct, m.correct) << what;
        ASSERT_EQ(s.answerState, m.answerState) << what;
        if (m.current >= 0) {
            ASSERT_EQ(s.currentLine, m.current) << what;
        }
    };
    // A move displayed the question the window now reports; take it over into the model.
    auto moved = [&](const std::vector<std::string>& reply) {
        const DriveState s = parseState(reply.back());
        m.current = s.currentLine;
        m.answerState = 1;
        return s;
    };

    check(drive.send("click Start"), "start");
    m.current = 0;
    std::mt19937 rng(7);
    for (int i = 0; i < kActions; ++i) {
        const int action = static_cast<int>(rng() % 100);
        const long long n = (m.current - m.current / 11) + 1; // question number on display
        std::string what = "action " + std::to_string(i);
        if (action < 35) { // answer, right two times out of three
            const bool right = rng() % 3 != 0;
            drive.send("set Ans " + (right ? answerOf(n) : std::string("nope")));
            const auto reply = drive.send("click Answer");
            if (m.answerState == 1) {
                if (m.statusOf(m.current) == 0)
                    ++m.attempted;
                m.status[m.current] = right ? 2 : 1;
                m.correct += right;
                m.answerState = right ? 3 : 0;
            }
            check(reply, what + " answer");
        } else if (action < 42) {
            const auto reply = drive.send("click Override");
            if (m.answerState == 0) {
                m.answerState = 2;
                m.status[m.current] = 2;
                ++m.correct;
            } else {
                ASSERT_EQ(reply.front(), "notice: There is nothing to override!") << what;
            }
            check(reply, what + " override");
        } else if (action < 55) {
            const long long before = m.current;
            const auto reply = drive.send(rng() % 2 ? "click Button2" : "key KP3");
            const DriveState s = moved(reply);
            ASSERT_NE(s.currentLine, before) << what << " next rand showed the same question";
            ASSERT_EQ(m.statusOf(s.currentLine), 0) << what << " next rand showed an attempted one";
            check(reply, what + " next rand");
        } else if (action < 70) {
            const long long before = m.current;
            const DriveState s = moved(drive.send("click Next"));
            const long long expected = before == lineOf(kQuestions) ? before : lineOf(n + 1);
            ASSERT_EQ(s.currentLine, expected) << what << " next";
        } else if (action < 85) {
            const long long target = 1 + static_cast<long long>(rng() % kQuestions);
            drive.send("set Skip " + std::to_string(target));
            const DriveState s = moved(drive.send("click Button1"));
            ASSERT_EQ(s.currentLine, lineOf(target)) << what << " skip to";
        } else if (action < 90) {
            const long long expected = m.firstWrong();
            const auto reply = drive.send("click DoWrong");
            if (expected >= 0) {
                ASSERT_EQ(moved(reply).currentLine, expected) << what << " do wrong";
            }
            check(reply, what + " do wrong");
        } else if (action < 95) {
            const long long expected = m.firstUnattempted();
            const auto reply = drive.send("click Continue");
            if (expected >= 0) {
                ASSERT_EQ(moved(reply).currentLine, expected) << what << " continue";
            }
            check(reply, what + " continue");
        } else if (action < 97) {
            drive.send("click Wrong");
            const auto rows = drive.send("show ListWrong");
            long long wrong = 0;
            for (const auto& [line, s] : m.status)
                wrong += s == 1;
            ASSERT_EQ(rows.front(), "ListWrong: " + std::to_string(wrong) + " lines") << what;
        } else {
            drive.send("tick Timer1");
            ASSERT_EQ(drive.send("show Score").front(),
                      "Score=Score: " + std::to_string(m.correct) + "/" +
                          std::to_string(m.attempted))
                << what;
        }
        // A failed check inside the lambdas ends only the lambda: stop at the first one.
        if (HasFatalFailure())
            return;
    }
    // Every status the model knows, as the window reports it.
    for (const auto& [line, s] : m.status)
        ASSERT_EQ(drive.send("status " + std::to_string(line)).front(),
                  "LineStatus[" + std::to_string(line) + "]=" + std::to_string(s));
    EXPECT_GT(m.attempted, 1000);
    EXPECT_EQ(drive.finish(), 0);
}

} // namespace
} // namespace marbelin::test
