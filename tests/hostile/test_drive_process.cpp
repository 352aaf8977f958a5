// The pipe to a driver process must never turn a failing test into a hang: finishing returns
// while another driver runs, and while the driver is still writing.
#include "drive_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace marbelin::test {
namespace {

// Finishes the driver on another thread and gives it a few seconds. A hang is reported and
// ends the test program, which closes every pipe it held and so lets the children end too.
int finishWithin(DriveProcess& driver, std::chrono::seconds limit) {
    auto done = std::async(std::launch::async, [&] { return driver.finish(); });
    if (done.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "finishing the driver did not return within %lld s\n",
                     static_cast<long long>(limit.count()));
        std::_Exit(1);
    }
    return done.get();
}

TEST(DriveProcess, FinishesWhileASecondDriverRuns) {
    // cat ends at the end of its input; the second child must not hold the first one's open.
    DriveProcess first("/bin/cat");
    DriveProcess second("/bin/cat");
    EXPECT_EQ(finishWithin(first, std::chrono::seconds(10)), 0);
    EXPECT_EQ(finishWithin(second, std::chrono::seconds(10)), 0);
}

TEST(DriveProcess, FinishesWhileTheDriverStillWrites) {
    // yes writes for ever and never reads: it must meet a closed pipe, not a full one.
    DriveProcess writer("/usr/bin/yes");
    EXPECT_NE(finishWithin(writer, std::chrono::seconds(10)), 0);
}

} // namespace
} // namespace marbelin::test
