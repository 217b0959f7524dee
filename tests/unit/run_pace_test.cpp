/*
 * Tests RunPace, which waits through the VirtualDesktop timer fake and keeps the total of many
 * waits on schedule. When the timer overruns, later waits ask for less, within
 * RunPace::slackMicroseconds. A long stall is not taken from the waits that follow, the first wait
 * can count from a moment given to the constructor, and waits of zero or less ask nothing. Each
 * case reads the fake's "wait N" log and its virtual clock.
 */
#include "fakes/virtual_desktop.h"
#include "player/run_pace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tarnwick {
namespace {

// Skips the five characters of "wait " and parses the rest, so "wait 70" gives 70.
int32_t askedAmount(const std::string& logged) {
    return std::atoi(logged.c_str() + 5);
}

TEST(RunPace, TimerErrorDoesNotAddUpOverManyWaits) {
    struct Case {
        int32_t amount;
        int waits;
        int64_t overrunMicroseconds; // of the timer, on every wait
    } cases[] = {{100, 200, 0},   {100, 200, 700}, {100, 200, -300},
                 {20, 100, 1500}, {1, 50, 900},    {3, 50, 1900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " ms, " + std::to_string(c.overrunMicroseconds) +
                     " us off");
        testing::VirtualDesktop timer;
        timer.overrunMicroseconds = c.overrunMicroseconds;
        RunPace pace(timer);
        for (int i = 0; i < c.waits; ++i)
            pace.wait(c.amount);
        // Left alone, the error would be waits x overrun: 140 ms for 200 waits 0.7 ms late.
        const int64_t due = int64_t(c.amount) * 1000 * c.waits;
        // The total stays within 2 ms of due for every overrun, early or late.
        EXPECT_LE(std::llabs(timer.nowMicroseconds() - due), 2000);
        for (const std::string& logged : timer.log)
            EXPECT_GE(askedAmount(logged), c.amount - RunPace::slackMicroseconds / 1000);
    }
}

TEST(RunPace, WaitsAfterAHoldUpKeepTheirAmounts) {
    testing::VirtualDesktop timer;
    RunPace pace(timer);
    timer.overrunMicroseconds = 50000; // a stalled machine, not a late timer
    pace.wait(100);
    timer.overrunMicroseconds = 0;
    pace.wait(100);
    pace.wait(20);
    // Every wait after the 50 ms hold-up asks its full amount: the hold-up is not made up by
    // shortening them.
    EXPECT_EQ(timer.log, (std::vector<std::string>{"wait 100", "wait 100", "wait 20"}));
}

TEST(RunPace, TheFirstWaitCountsFromTheGivenMoment) {
    struct Case {
        const char* what;
        int64_t spentMicroseconds; // between the moment and the first wait
        std::vector<std::string> asked;
    } cases[] = {
        {"nothing spent", 0, {"wait 100", "wait 100"}},
        {"30 ms spent", 30000, {"wait 70", "wait 100"}},
        {"the whole wait spent", 100000, {"wait 100"}},
        {"more than the wait: not taken from the next", 250000, {"wait 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::VirtualDesktop timer;
        // now counts milliseconds, which is why the spent microseconds are divided by 1000 before
        // being added.
        timer.now = 5;
        const int64_t moment = timer.nowMicroseconds();
        timer.now += c.spentMicroseconds / 1000;
        // Passing the earlier moment makes the first wait count from it: with 30 ms spent, 100
        // becomes a request for 70. When all of the wait or more has passed, the first wait asks
        // nothing, and the second still asks its full 100.
        RunPace pace(timer, moment);
        pace.wait(100);
        pace.wait(100);
        EXPECT_EQ(timer.log, c.asked);
    }
}

TEST(RunPace, NothingToWaitAsksNothing) {
    testing::VirtualDesktop timer;
    timer.overrunMicroseconds = 1000;
    RunPace pace(timer);
    // Neither call reaches the timer, so its overrun is never applied and the clock stays at 0.
    pace.wait(0);
    pace.wait(-5);
    EXPECT_TRUE(timer.log.empty());
    EXPECT_EQ(timer.nowMicroseconds(), 0);
}

} // namespace
} // namespace tarnwick
