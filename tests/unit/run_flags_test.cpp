/*
 * Tests RunFlags, which keeps two counters, read here as the pair (enabled, active), and hands out
 * a RunTicket for each run so that only the current run counts as playing. A hotkey press starts a
 * run or stops the one that plays, a scheduled start takes over from a hotkey run, and the stop
 * button stops only a run of the named script. endRun gives the window back only for the current
 * ticket. Each test starts from a fresh RunFlags reading (0, 0).
 */
#include "player/run_flags.h"

#include <gtest/gtest.h>

#include <utility>

namespace tarnwick {
namespace {

// Both counters go into one pair, in the order (enabled, active), so one EXPECT_EQ checks the
// whole state.
std::pair<int32_t, int32_t> pairOf(const RunFlags& flags) {
    return {flags.enabled(), flags.active()};
}

TEST(RunFlags, HotkeyPressStartsFromIdleOrOffAndStopsWhatPlays) {
    RunFlags flags;
    EXPECT_EQ(pairOf(flags), std::make_pair(0, 0));
    const RunFlags::Press first = flags.toggleFromHotkey("a"); // from (0, 0)
    EXPECT_TRUE(first.started);
    EXPECT_EQ(pairOf(flags), std::make_pair(1, 1));
    EXPECT_TRUE(flags.playing(first.ticket));

    // While a run plays, a press stops it even when it names another script ("b" here) and does
    // not start that script; the stop press's own ticket never plays.
    const RunFlags::Press stop = flags.toggleFromHotkey("b");
    EXPECT_FALSE(stop.started);
    EXPECT_EQ(pairOf(flags), std::make_pair(0, 0));
    EXPECT_FALSE(flags.playing(first.ticket));
    EXPECT_FALSE(flags.playing(stop.ticket));

    // markIdle leaves the flags at (1, 0), and a press starts a run from there just as it does
    // from (0, 0).
    flags.markIdle();
    const RunFlags::Press again = flags.toggleFromHotkey("a"); // from (1, 0)
    EXPECT_TRUE(again.started);
    EXPECT_TRUE(flags.playing(again.ticket));
}

TEST(RunFlags, AStoppedRunNeverPlaysAgainWhenANewerOneStarts) {
    RunFlags flags;
    // Start, stop, start: the first ticket is stale once the third press hands out a new one.
    const RunTicket stopped = flags.toggleFromHotkey("a").ticket;
    flags.toggleFromHotkey("a");
    const RunTicket fresh = flags.toggleFromHotkey("a").ticket;
    EXPECT_EQ(pairOf(flags), std::make_pair(1, 1));
    EXPECT_FALSE(flags.playing(stopped));
    EXPECT_TRUE(flags.playing(fresh));
    // The old run's end neither stops the new one nor takes the window back.
    EXPECT_FALSE(flags.endRun(stopped));
    EXPECT_TRUE(flags.playing(fresh));
    // Only the current ticket's end returns true, and it leaves enabled at 1 with active back at
    // 0.
    EXPECT_TRUE(flags.endRun(fresh));
    EXPECT_EQ(pairOf(flags), std::make_pair(1, 0));
}

TEST(RunFlags, AScheduledStartStopsAHotkeyRun) {
    RunFlags flags;
    const RunTicket hotkey = flags.toggleFromHotkey("a").ticket;
    // A scheduled start while a hotkey run plays ends that run's ticket and plays its own.
    const RunTicket scheduled = flags.startScheduled("b");
    EXPECT_FALSE(flags.playing(hotkey));
    EXPECT_TRUE(flags.playing(scheduled));
}

TEST(RunFlags, TheStopButtonStopsOnlyTheRunOfItsScript) {
    // stoppedScript is the name passed to stopRunOf; stops is the result expected and decides
    // whether the run still plays afterwards.
    struct Case {
        const char* what;
        bool scheduled;
        const char* stoppedScript;
        bool stops;
    } cases[] = {
        {"its hotkey run", false, "a", true},
        {"its scheduled run", true, "a", true},
        {"another script's run", false, "b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunFlags flags;
        const RunTicket run =
            c.scheduled ? flags.startScheduled("a") : flags.toggleFromHotkey("a").ticket;
        EXPECT_EQ(flags.stopRunOf(c.stoppedScript), c.stops);
        EXPECT_EQ(flags.playing(run), !c.stops);
        // Stopping clears only active; enabled stays 1 until the run ends.
        EXPECT_EQ(pairOf(flags), std::make_pair(1, c.stops ? 0 : 1));
        // Stopped, the run still owns the window and gives it back at its end.
        EXPECT_TRUE(flags.endRun(run));
    }
    // With nothing playing, stopRunOf returns false.
    RunFlags idle;
    EXPECT_FALSE(idle.stopRunOf("")) << "nothing plays";
}

} // namespace
} // namespace tarnwick
