/*
 * Tests ScriptRunner by playing scripts against a virtual desktop that logs every wait, move,
 * click, clipboard write, caption and window change on a virtual clock. Each test writes script
 * rows and step files with addScript, marks the flags idle, then presses a binding or starts a
 * scheduled run, and compares the whole log with runStart, the caption, the played steps and
 * runEnd joined in order. desktop.at fires a callback at a virtual time, so a stop, a second press
 * or a table change can land inside a wait of the run. Later fixtures add real input through a
 * recording system input, windows the steps follow, and two threads sharing one playback list.
 */
#include "fakes/fake_top_level_windows.h"
#include "fakes/memory_file_system.h"
#include "fakes/recording_system_input.h"
#include "fakes/virtual_desktop.h"
#include "player/run_flags.h"
#include "player/script_runner.h"
#include "storage/list_file.h"
#include "storage/memory_table.h"
#include "storage/script_settings.h"
#include "storage/script_step.h"
#include "support/tray_tips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Log = std::vector<std::string>;

// The log entries the runner writes when it sets the window caption on starting and on stopping a
// run.
const std::string running = std::string("caption ") + runner::runningCaption;
const std::string stopped = std::string("caption ") + runner::stoppedCaption;
// Every run that starts logs runStart (window hidden, tray icon with the program tip) and, when it
// gives the window back, runEnd (window shown, icon removed).
const Log runStart = {"hide", "tray " + std::string(trayTips::program)};
const Log runEnd = {"show", "untray"};

// A step row at the given position, with mouse move as its action and an interval of "0" ms by
// default; a zero interval logs no wait of its own.
ScriptStep stepAt(std::string position, std::string action = step::mouseMove,
                  std::string interval = "0") {
    ScriptStep s = ScriptStep::withDefaults(std::move(position));
    s[step::mouseAction] = std::move(action);
    s[step::interval] = std::move(interval);
    return s;
}

// Concatenates the logs in the given order, so an expected log reads as start, played part and
// end.
Log joined(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The desktop fills three of the runner's roles in the order the constructor takes them: input,
// waiter and shell. Its log therefore holds injected actions, waits and window changes in one
// sequence.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    testing::MemoryFileSystem files;
    DataPaths paths{"C:\\run"};
    // Script table columns as the tests use them: the row's first cell holds the binding
    // identifier, then 1 name, 2 hotkey text, 3 loop count, 4 state.
    MemoryTable scripts{8};
    // The playback list the runner loads a script's steps into before it plays them.
    MemoryTable playback{step::playbackColumnCount};
    RunFlags flags;
    testing::VirtualDesktop desktop;
    testing::RecordingSystemInput system{desktop.log};
    testing::FakeTopLevelWindows windows;
    ScriptRunner runner{
        {scripts, playback, files, paths, flags, desktop, system, desktop, desktop, windows}};

    // A ScriptTable row enabled under the binding, with its step file on disk.
    void addScript(const std::string& binding, const std::string& name, const std::string& loops,
                   const std::vector<ScriptStep>& steps) {
        // An empty binding makes a row that only playScheduled starts.
        const int row = scripts.appendRow(binding, {});
        scripts.setCellText(row, 1, name);
        scripts.setCellText(row, 2, "F1");
        scripts.setCellText(row, 3, loops);
        scripts.setCellText(row, 4, "启用");
        MemoryTable table(step::columnCount);
        for (const ScriptStep& s : steps)
            appendStep(table, s);
        // The data directory and the script's folder are added to the memory file system before
        // the step file is saved into that folder.
        files.directories.insert(paths.dataDirectory());
        files.directories.insert(paths.scriptFolder(name));
        saveStepFile(table, paths, name, files);
    }

    // What the call adds to the log, taken out of it: another thread's part while this one waits.
    Log playedInside(const std::function<void()>& call) {
        // Remembers how long the log was, so everything the call appends can be cut out
        // afterwards.
        const size_t before = desktop.log.size();
        call();
        // Example: a stopping press made inside a wait appends the stopped caption, show and
        // untray; they are moved into the result and desktop.log is cut back to its old length,
        // leaving only the waiting run's own entries.
        Log added(desktop.log.begin() + long(before), desktop.log.end());
        desktop.log.resize(before);
        return added;
    }

    // A press of the binding's hotkey, seen now.
    void press(int32_t identifier) { runner.playFromHotkey(identifier, desktop.nowMicroseconds()); }

    // A new desktop and one idle script of one pass under the first binding.
    void startAfresh(const std::vector<ScriptStep>& steps) {
        // A new desktop also restarts the clock and drops callbacks registered with at(), which
        // desktop.clear() is not relied on for here.
        desktop = testing::VirtualDesktop();
        scripts.removeAllRows();
        addScript("1000001", "s", "1", steps);
        // With the flags idle, the next press starts a run instead of stopping one.
        flags.markIdle();
    }

    // Appends to the script table: callers that loop remove the rows before each call.
    Log playedFromHotkey(const ScriptStep& s) {
        addScript("1000001", "s", "1", {s});
        flags.markIdle();
        press(1000001);
        return desktop.log;
    }
};

// Only the number the loop text starts with counts, after spaces and a sign; full-width digits
// count too. Text without a number and negative counts give zero passes, and a zero-pass run still
// logs its start, caption and end.
TEST_F(ScriptRunnerTest, LoopCountIsReadLeniently) {
    struct Case {
        const char* loops;
        int passes;
    } cases[] = {{"0", 0}, {"", 0}, {"abc", 0}, {"-2", 0}, {"3", 3}, {" +2x", 2}, {"２", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        desktop.clear();
        scripts.removeAllRows();
        addScript("1000001", "s", c.loops, {stepAt("1,2")});
        flags.markIdle();
        press(1000001);
        Log expected = joined({runStart, {running}});
        for (int p = 0; p < c.passes; ++p)
            expected.insert(expected.end(), {"wait 100", "move 1,2"});
        expected.insert(expected.end(), runEnd.begin(), runEnd.end());
        EXPECT_EQ(desktop.log, expected);
    }
}

// Order of a click row: 100 ms row pause, the 600 ms interval, the move, a 20 ms button pause,
// then the click.
TEST_F(ScriptRunnerTest, LeftClickRowWaitsRowPauseIntervalThenButtonPause) {
    EXPECT_EQ(playedFromHotkey(stepAt("500,300", "左键单击", "600")),
              joined({runStart,
                      {running, "wait 100", "wait 600", "move 500,300", "wait 20",
                       "click 1,1 at 500,300"},
                      runEnd}));
}

// In the click entries the first number is the button (1 left, 2 right) and the second the kind: 1
// single, 2 double, 3 held, 4 let go. An empty or unknown action only moves.
TEST_F(ScriptRunnerTest, EveryMouseActionGivesItsButtonAndKind) {
    struct Case {
        const char* action;
        const char* click;           // nullptr: the move alone
        const char* atEnd = nullptr; // the button still held is let go
    } cases[] = {
        {"鼠标移动", nullptr},
        {"左键单击", "click 1,1 at -1280,200"},
        {"左键双击", "click 1,2 at -1280,200"},
        {"左键按住", "click 1,3 at -1280,200", "click 1,4 at -1280,200"},
        {"左键松开", "click 1,4 at -1280,200"},
        {"右键单击", "click 2,1 at -1280,200"},
        {"右键双击", "click 2,2 at -1280,200"},
        {"右键按住", "click 2,3 at -1280,200", "click 2,4 at -1280,200"},
        {"右键松开", "click 2,4 at -1280,200"},
        {"", nullptr},
        {"跳舞", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        desktop.clear();
        scripts.removeAllRows();
        // The interval "5" is logged as wait 5 before the move; a negative x such as -1280 is
        // passed on as it stands.
        Log played = {running, "wait 100", "wait 5", "move -1280,200"};
        if (c.click)
            played.insert(played.end(), {"wait 20", c.click});
        if (c.atEnd)
            played.push_back(c.atEnd);
        EXPECT_EQ(playedFromHotkey(stepAt("-1280,200", c.action, "5")),
                  joined({runStart, played, runEnd}));
    }
}

// The no-event action drops the interval and the move, but wheel, text and key still play. Wheel
// and text each wait 50 ms first, the key waits the 30 ms interval, and the number after -> counts
// the row's posted actions.
TEST_F(ScriptRunnerTest, NoEventActionSkipsIntervalAndMoveButPlaysTheRest) {
    ScriptStep s = stepAt("500,300", "无事件", "30");
    s[step::wheelAction] = "上滚动";
    s[step::wheelCount] = "1";
    s[step::text] = "hi";
    s[step::key] = "65";
    EXPECT_EQ(playedFromHotkey(s),
              joined({runStart,
                      {running, "wait 100", "wait 50", "wheel up ->1", "wait 50", "clipboard hi",
                       "wait 50", "type hi ->2", "wait 30", "press 65 ->3"},
                      runEnd}));
}

// One empty piece is read as 0, as ",5" moving to 0,5 shows; "100," and "," play no move but keep
// the key. Extra pieces after the second are ignored. The interval is waited once before the move
// and again before the key.
TEST_F(ScriptRunnerTest, PositionWithoutTwoPiecesPlaysNoMousePart) {
    struct Case {
        const char* position;
        Log played;
    } cases[] = {
        // The step file loader empties a position without ",": the row plays nothing at all.
        {"500", {"wait 100"}},
        {"", {"wait 100"}},
        {"100,", {"wait 100", "wait 7", "press 13 ->1"}},
        {",", {"wait 100", "wait 7", "press 13 ->1"}},
        {",5", {"wait 100", "wait 7", "move 0,5", "wait 7", "press 13 ->1"}},
        {"1,2,3", {"wait 100", "wait 7", "move 1,2", "wait 7", "press 13 ->1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        desktop.clear();
        scripts.removeAllRows();
        ScriptStep s = stepAt(c.position, "鼠标移动", "7");
        s[step::key] = "13";
        Log expected = joined({runStart, {running}, c.played, runEnd});
        EXPECT_EQ(playedFromHotkey(s), expected);
    }
}

// Each notch waits 50 ms before it, so three notches log three waits.
TEST_F(ScriptRunnerTest, WheelDownThreeNotchesEachAfterFiftyToTheWindowThen) {
    ScriptStep s = stepAt("1,1", "无事件");
    s[step::wheelAction] = "下滚动";
    s[step::wheelCount] = "3";
    EXPECT_EQ(playedFromHotkey(s),
              joined({runStart,
                      {running, "wait 100", "wait 50", "wheel down ->1", "wait 50",
                       "wheel down ->2", "wait 50", "wheel down ->3"},
                      runEnd}));
}

// The key is pressed keyCount times and the interval is waited before each press: 40 ms, press, 40
// ms, press.
TEST_F(ScriptRunnerTest, KeyPressedCountTimesEachAfterTheInterval) {
    ScriptStep s = stepAt("1,1", "无事件", "40");
    s[step::key] = "13";
    s[step::keyCount] = "2";
    EXPECT_EQ(playedFromHotkey(s),
              joined({runStart,
                      {running, "wait 100", "wait 40", "press 13 ->1", "wait 40", "press 13 ->2"},
                      runEnd}));
}

// Without a key the count of 5 plays nothing, and an empty text adds no clipboard write, so only
// the row pause is left.
TEST_F(ScriptRunnerTest, NoEventKeyIgnoresItsCountAndNoContentTypesNothing) {
    ScriptStep s = stepAt("1,1", "无事件", "40");
    s[step::keyCount] = "5";
    EXPECT_EQ(playedFromHotkey(s), joined({runStart, {running, "wait 100"}, runEnd}));
}

// A hotkey run puts the text on the clipboard, waits 50 ms and types it; the clipboard still holds
// the text afterwards.
TEST_F(ScriptRunnerTest, HotkeyRunTypesTheTextAndLeavesItOnTheClipboard) {
    ScriptStep s = stepAt("1,1", "无事件");
    s[step::text] = "abc";
    EXPECT_EQ(playedFromHotkey(s),
              joined({runStart,
                      {running, "wait 100", "wait 50", "clipboard abc", "wait 50", "type abc ->1"},
                      runEnd}));
    EXPECT_EQ(desktop.clipboard, "abc");
}

// A scheduled run writes a fixed text to the clipboard and pastes the row's own text, so
// afterwards the clipboard holds the fixed text, not the row's. The run also leaves one enabled
// and no active script.
TEST_F(ScriptRunnerTest, ScheduledRunPastesTheTextAndLeavesTheFixedText) {
    ScriptStep s = stepAt("1,1", "无事件");
    s[step::text] = "abc";
    addScript("", "定时", "1", {s});
    runner.playScheduled("定时", flags.startScheduled("定时"));
    EXPECT_EQ(desktop.log, joined({runStart,
                                   {running, "wait 100", "wait 50", "clipboard 1111111", "wait 50",
                                    "paste abc ->1"},
                                   runEnd}));
    EXPECT_EQ(desktop.clipboard, "1111111");
    EXPECT_EQ(flags.enabled(), 1);
    EXPECT_EQ(flags.active(), 0);
}

// The stop comes between startScheduled and playScheduled, so the run finds itself stopped before
// its first step and plays nothing.
TEST_F(ScriptRunnerTest, ScheduledRunStoppedBeforeItBeganPlaysNothingAndLeavesTheWindowShown) {
    addScript("", "定时", "2", {stepAt("1,1")});
    addScript("1000001", "s", "1", {stepAt("2,2")});
    struct Case {
        const char* what;
        std::function<void()> stop;
        Log logged;
    } cases[] = {
        // The run still owns the window and gives it back.
        {"the Start button", [&] { flags.markIdle(); }, runEnd},
        // The press gave the window back already: the run neither hides it again nor shows it.
        {"a hotkey press", [&] { press(1000001); }, joined({{stopped}, runEnd})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clear();
        flags.markIdle();
        const RunTicket run = flags.startScheduled("定时");
        c.stop(); // right after the check started the run
        runner.playScheduled("定时", run);
        EXPECT_EQ(desktop.log, c.logged);
        EXPECT_EQ(flags.active(), 0);
    }
}

// Timeline: pause to 100, interval to 200 and press 1, to 300 and press 2, then a wait to 400. The
// stop at 350 lands in that wait; the wait is logged whole and the run ends at 400 without a third
// press, despite a loop count of 100000.
TEST_F(ScriptRunnerTest, SecondPressEndsTheRunAtOnceAndGivesTheWindowBack) {
    ScriptStep pressing = stepAt("1,1", "无事件", "100");
    pressing[step::key] = "65";
    pressing[step::keyCount] = "4";
    addScript("1000001", "s", "100000", {pressing, stepAt("2,2")});
    flags.markIdle();
    // 100 row pause, then presses at 200 and 300; the second press of F1 comes at 350.
    Log stoppingPress;
    desktop.at(350, [&] { stoppingPress = playedInside([&] { press(1000001); }); });
    press(1000001);

    // The stopping press shows the window at once and plays nothing.
    EXPECT_EQ(stoppingPress, joined({{stopped}, runEnd}));
    // The run ends at the test after the wait it was in: no further press, row or pass, and the
    // window is not shown twice.
    EXPECT_EQ(desktop.log, joined({runStart,
                                   {running, "wait 100", "wait 100", "press 65 ->1", "wait 100",
                                    "press 65 ->2", "wait 100"}}));
    EXPECT_EQ(desktop.now, 400);
    EXPECT_EQ(flags.enabled(), 1);
    EXPECT_EQ(flags.active(), 0);
}

// Stop times against the timeline: the click's 600 ms interval runs from 100 to 700, so 400 falls
// inside it. The text's 50 ms wait runs 100 to 150 and the clipboard is written at 150, so 170
// falls in the wait before typing. The wheel's first 50 ms wait covers 120.
TEST_F(ScriptRunnerTest, AStopInsideARowEndsTheRunAtItsNextTest) {
    ScriptStep click = stepAt("500,300", "左键单击", "600");
    ScriptStep text = stepAt("1,1", "无事件");
    text[step::text] = "abc";
    ScriptStep wheel = stepAt("1,1", "无事件");
    wheel[step::wheelAction] = "下滚动";
    wheel[step::wheelCount] = "3";
    struct Case {
        const char* what;
        ScriptStep step;
        int64_t stopAt;
        Log played; // between the caption and the run end
    } cases[] = {
        {"during the interval: not even the move", click, 400, {"wait 100", "wait 600"}},
        {"before the text: nothing of it", text, 120, {"wait 100", "wait 50"}},
        {"between clipboard and entry: not typed",
         text,
         170,
         {"wait 100", "wait 50", "clipboard abc", "wait 50"}},
        {"at the first notch: no more waits", wheel, 120, {"wait 100", "wait 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop = testing::VirtualDesktop();
        scripts.removeAllRows();
        // Registered after the desktop is renewed, so each case's stop fires only in its own run.
        desktop.at(c.stopAt, [&] { flags.markIdle(); });
        EXPECT_EQ(playedFromHotkey(c.step), joined({runStart, {running}, c.played, runEnd}));
    }
}

// Timeline: the first press starts a run at 0; at 50 a press stops it, and at 60 another press
// plays a whole new run inside its handler. The first run wakes from its 100 ms pause at 100 and
// injects nothing more.
TEST_F(ScriptRunnerTest, ThePressAfterAStopPlaysOneFreshRunAndTheStoppedRunNeverInjectsAgain) {
    addScript("1000001", "s", "3", {stepAt("1,1"), stepAt("2,2")});
    flags.markIdle();
    // Both presses come while the first run waits before its first row: a stop, then a start.
    Log stoppingPress;
    Log freshRun;
    desktop.at(50, [&] { stoppingPress = playedInside([&] { press(1000001); }); });
    desktop.at(60, [&] { freshRun = playedInside([&] { press(1000001); }); });
    press(1000001);

    EXPECT_EQ(stoppingPress, joined({{stopped}, runEnd}));
    Log threePasses;
    for (int pass = 0; pass < 3; ++pass)
        threePasses.insert(threePasses.end(), {"wait 100", "move 1,1", "wait 100", "move 2,2"});
    EXPECT_EQ(freshRun, joined({runStart, {running}, threePasses, runEnd}));
    // Though the fresh run set (1, 1) again, the first one woke up to nothing more to do.
    EXPECT_EQ(desktop.log, joined({runStart, {running, "wait 100"}}));
    EXPECT_EQ(flags.active(), 0);
}

// The press of b at 150 falls in a's second row pause (100 to 200); it stops a without a move to
// 2,2 and without playing b's click.
TEST_F(ScriptRunnerTest, PressOfAnotherScriptStopsTheRunAndDoesNotStartItself) {
    addScript("1000001", "a", "1", {stepAt("1,1"), stepAt("2,2"), stepAt("3,3")});
    addScript("1000002", "b", "1", {stepAt("9,9", "左键单击")});
    flags.markIdle();
    desktop.at(150, [&] { press(1000002); });
    press(1000001);
    EXPECT_EQ(desktop.log,
              joined({runStart, {running, "wait 100", "move 1,1", "wait 100", stopped}, runEnd}));
    // The stopping press loaded nothing: the list still holds the steps of a.
    EXPECT_EQ(playback.cellText(0, step::position), "1,1");
}

// 1000099 has no script: while idle the press still starts and ends a run with no rows, and while
// playing it stops the run. Either way the flags end with one enabled and none active.
TEST_F(ScriptRunnerTest, UnknownIdentifierPlaysNothingButStillToggles) {
    addScript("1000001", "s", "2", {stepAt("1,1")});
    struct Case {
        bool playing;
        Log played;
    } cases[] = {{false, joined({runStart, {running}, runEnd})},
                 {true, joined({{stopped}, runEnd})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing ? "while playing" : "while idle");
        desktop.clear();
        flags.markIdle();
        // Puts the flags in the playing state for "s" without running anything.
        if (c.playing)
            flags.toggleFromHotkey("s");
        press(1000099);
        EXPECT_EQ(desktop.log, c.played);
        EXPECT_EQ(flags.enabled(), 1);
        EXPECT_EQ(flags.active(), 0);
    }
}

// Buttons still held are let go where the pointer last went. Stopped at 250, inside the third
// row's pause (240 to 340), both holds are released at 2,2: left first, then right. A later click
// of the same button also counts as letting go.
TEST_F(ScriptRunnerTest, AButtonStillHeldIsLetGoWhenTheRunEnds) {
    struct Case {
        const char* what;
        std::vector<ScriptStep> steps;
        int64_t stopAt; // 0: never
        Log played;     // between the caption and the run end
    } cases[] = {
        {"held at the end of the last pass",
         {stepAt("1,1", "左键按住")},
         0,
         {"wait 100", "move 1,1", "wait 20", "click 1,3 at 1,1", "click 1,4 at 1,1"}},
        {"let go by a later row",
         {stepAt("1,1", "左键按住"), stepAt("2,2", "左键松开")},
         0,
         {"wait 100", "move 1,1", "wait 20", "click 1,3 at 1,1", "wait 100", "move 2,2", "wait 20",
          "click 1,4 at 2,2"}},
        {"a click after the hold lets it go too",
         {stepAt("1,1", "右键按住"), stepAt("2,2", "右键单击")},
         0,
         {"wait 100", "move 1,1", "wait 20", "click 2,3 at 1,1", "wait 100", "move 2,2", "wait 20",
          "click 2,1 at 2,2"}},
        {"stopped with both held",
         {stepAt("1,1", "右键按住"), stepAt("2,2", "左键按住"), stepAt("3,3")},
         250,
         {"wait 100", "move 1,1", "wait 20", "click 2,3 at 1,1", "wait 100", "move 2,2", "wait 20",
          "click 1,3 at 2,2", "wait 100", "click 1,4 at 2,2", "click 2,4 at 2,2"}},
        {"stopped before the hold was made",
         {stepAt("1,1", "左键按住")},
         110,
         {"wait 100", "move 1,1", "wait 20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh(c.steps);
        if (c.stopAt > 0)
            desktop.at(c.stopAt, [&] { flags.markIdle(); });
        press(1000001);
        EXPECT_EQ(desktop.log, joined({runStart, {running}, c.played, runEnd}));
    }
}

// The first wait is 100 ms minus the time already spent: ms between seeing the press and the call,
// the start-up calls, and the thread set-up. For "all three": 100 - 8 - 30 - 12 = 50. When
// start-up passes 100 ms no first wait is logged and the second row still waits its full 100.
TEST_F(ScriptRunnerTest, TheFirstRowWaitCountsFromThePress) {
    struct Case {
        const char* what;
        int64_t seenBefore;       // ms from the poll seeing the press to the runner's start
        int64_t callMilliseconds; // each main-window call of the start-up
        int64_t threadSetUp;      // the thread's set-up for injecting
        Log played;               // between the caption and the run end
    } cases[] = {
        {"an instant start", 0, 0, 0, {"wait 100", "move 1,1", "wait 100", "move 2,2"}},
        {"seen 8 ms before the runner started",
         8,
         0,
         0,
         {"wait 92", "move 1,1", "wait 100", "move 2,2"}},
        {"30 ms of start-up", 0, 10, 0, {"wait 70", "move 1,1", "wait 100", "move 2,2"}},
        {"the thread's set-up", 0, 0, 12, {"wait 88", "move 1,1", "wait 100", "move 2,2"}},
        {"all three", 8, 10, 12, {"wait 50", "move 1,1", "wait 100", "move 2,2"}},
        {"a start-up longer than the wait: the next keeps its pace",
         0,
         50,
         0,
         {"move 1,1", "wait 100", "move 2,2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh({stepAt("1,1"), stepAt("2,2")});
        // The clock starts at 1000 ms so that the press time, (1000 - seenBefore) * 1000 µs, stays
        // positive.
        desktop.now = 1000;
        desktop.shellCallMilliseconds = c.callMilliseconds;
        desktop.threadSetUpMilliseconds = c.threadSetUp;
        runner.playFromHotkey(1000001, (desktop.now - c.seenBefore) * 1000);
        EXPECT_EQ(desktop.log, joined({runStart, {running}, c.played, runEnd}));
    }
}

// Scheduled runs have no press time, so 10 ms per start-up call still leaves the first wait at
// 100.
TEST_F(ScriptRunnerTest, AScheduledRunKeepsItsFirstWaitWhole) {
    addScript("", "定时", "1", {stepAt("1,1")});
    desktop.shellCallMilliseconds = 10;
    runner.playScheduled("定时", flags.startScheduled("定时"));
    EXPECT_EQ(desktop.log, joined({runStart, {running, "wait 100", "move 1,1"}, runEnd}));
}

// At 50 ms, during the first pause, the loop count becomes 9 and the list holds only 7,7. The run
// keeps its 2 passes; pass 1 still visits two rows, the second empty, and pass 2 visits one.
TEST_F(ScriptRunnerTest, LoopCountIsReadOnceAndRowsOncePerPass) {
    addScript("1000001", "s", "2", {stepAt("1,1"), stepAt("2,2")});
    flags.markIdle();
    desktop.at(50, [&] {
        scripts.setCellText(0, 3, "9");
        playback.removeAllRows();
        appendStep(playback, stepAt("7,7"));
    });
    press(1000001);
    // Pass 1 counted two rows before the change; the second now reads empty and is skipped.
    EXPECT_EQ(desktop.log,
              joined({runStart,
                      {running, "wait 100", "move 7,7", "wait 100", "wait 100", "move 7,7"},
                      runEnd}));
}

// Each wait overruns by 700 µs. Over 200 rows of 100 ms that adds 140 ms unless the runner
// shortens later waits; the end must land within 2 ms of 20 s.
TEST_F(ScriptRunnerTest, LateTimerDoesNotSlowALongRun) {
    std::vector<ScriptStep> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(stepAt(std::to_string(i) + ",1"));
    addScript("1000001", "s", "1", rows);
    flags.markIdle();
    desktop.overrunMicroseconds = 700;
    press(1000001);
    // 200 rows of 100 ms; without making up the lateness the run would end 140 ms late.
    EXPECT_LE(std::llabs(desktop.nowMicroseconds() - 200 * 100 * 1000), 2000);
}

// Per-thread nesting depth, so one thread's nested calls count as one entry.
thread_local int watchDepth = 0;

// A table that notices when two threads are inside it at the same moment.
class OverlapWatchingTable : public MemoryTable {
  public:
    using MemoryTable::MemoryTable;
    // Set once any call begins while another thread is already inside; it is never reset.
    mutable std::atomic<bool> overlapped{false};

    // Calls of one thread may nest (appendRow asks rowCount); only another thread's count.
    template <class F> auto watched(F f) const {
        // Only a thread's outermost call counts itself in; finding the count already above zero
        // means another thread is inside.
        if (watchDepth++ == 0 && inside_.fetch_add(1) != 0)
            overlapped = true;
        auto result = f();
        if (--watchDepth == 0)
            inside_.fetch_sub(1);
        return result;
    }

    int rowCount() const override {
        return watched([&] { return MemoryTable::rowCount(); });
    }
    std::string cellText(int row, int column) const override {
        return watched([&] { return MemoryTable::cellText(row, column); });
    }
    void removeAllRows() override {
        // The comma expression gives the lambda a value, since watched returns what f returns.
        watched([&] { return (MemoryTable::removeAllRows(), 0); });
    }
    int appendRow(const std::string& first, const RowHead& head) override {
        return watched([&] {
            // Yielding inside the call stretches the time spent in it, making an overlap easier to
            // catch.
            for (int i = 0; i < 200; ++i) // keeps the door open for the other thread
                std::this_thread::yield();
            return MemoryTable::appendRow(first, head);
        });
    }
    void setCellText(int row, int column, const std::string& text) override {
        watched([&] { return (MemoryTable::setCellText(row, column, text), 0); });
    }
    void replaceRows(TableRows rows) override {
        watched([&] {
            for (int i = 0; i < 200; ++i) // keeps the door open for the other thread
                std::this_thread::yield();
            return (MemoryTable::replaceRows(std::move(rows)), 0);
        });
    }

  private:
    // How many threads are inside a watched call right now.
    mutable std::atomic<int> inside_{0};
};

// Returns at once: these runs are about the playback list, not about time.
class NoWait : public Waiter {
  public:
    // No wait and a clock fixed at zero, so thousands of rows play at once.
    void wait(int32_t) override {}
    int64_t nowMicroseconds() override { return 0; }
};

// The same runner on a script whose settings choose real input.
class RealInputRunTest : public ScriptRunnerTest {
  protected:
    // Writes the real-input choice into the script's settings file; the default value selects real
    // input, and the tests pass the other value for posted input.
    void chooseRealInput(const std::string& name, const char* value = "是") {
        writeSetting(files, paths.settingsFile(name), "真实输入", "是否", value);
    }
};

// The same step is played posted and real. Real keys insert down, wait 30, up, with the scan code
// and ext on the arrow; a notch inserts 120, and text inserts a down and up per UTF-16 unit
// without the clipboard. A click is identical both ways.
TEST_F(RealInputRunTest, EachPartOfAStepTranslatesForBothWays) {
    ScriptStep keys = stepAt("0,0", "无事件", "200");
    keys[step::key] = "13";
    keys[step::keyCount] = "2";
    ScriptStep arrow = stepAt("0,0", "无事件");
    arrow[step::key] = "37";
    ScriptStep wheel = stepAt("0,0", "无事件");
    wheel[step::wheelAction] = "上滚动";
    wheel[step::wheelCount] = "2";
    ScriptStep text = stepAt("0,0", "无事件");
    text[step::text] = "ab运行";
    const Log click = {"wait 100", "wait 600", "move 500,300", "wait 20", "click 1,1 at 500,300"};
    struct Case {
        const char* what;
        ScriptStep step;
        Log posted;
        Log real;
    } cases[] = {
        {"a key twice",
         keys,
         {"wait 100", "wait 200", "press 13 ->1", "wait 200", "press 13 ->2"},
         {"wait 100", "wait 200", "insert key 13 scan 1c down", "wait 30",
          "insert key 13 scan 1c up", "wait 200", "insert key 13 scan 1c down", "wait 30",
          "insert key 13 scan 1c up"}},
        {"an extended key",
         arrow,
         {"wait 100", "press 37 ->1"},
         {"wait 100", "insert key 37 scan 4b ext down", "wait 30", "insert key 37 scan 4b ext up"}},
        {"two wheel notches",
         wheel,
         {"wait 100", "wait 50", "wheel up ->1", "wait 50", "wheel up ->2"},
         {"wait 100", "wait 50", "insert wheel 120", "wait 50", "insert wheel 120"}},
        {"a text",
         text,
         {"wait 100", "wait 50", "clipboard ab运行", "wait 50", "type ab运行 ->1"},
         {"wait 100", "wait 50", "wait 50",
          "insert unit 61 down, unit 61 up, unit 62 down, unit 62 up, unit 8fd0 down, "
          "unit 8fd0 up, unit 884c down, unit 884c up"}},
        {"a click", stepAt("500,300", "左键单击", "600"), click, click},
    };
    for (const Case& c : cases) {
        for (const bool real : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (real ? ", real" : ", posted"));
            startAfresh({c.step});
            // Written after startAfresh and overwritten for each case, so every case reads its own
            // choice.
            chooseRealInput("s", real ? "是" : "否");
            press(1000001);
            EXPECT_EQ(desktop.log, joined({runStart, {running}, real ? c.real : c.posted, runEnd}));
        }
    }
}

// 70 characters are sent in pieces; the first insert carries 32 units as 64 down and up events. A
// press from the first insert's hook stops the run, so no second piece or key follows and the
// window is shown only once.
TEST_F(RealInputRunTest, AStopDuringALongTextTakesEffectAtTheNextPiece) {
    ScriptStep s = stepAt("0,0", "无事件");
    s[step::text] = std::string(70, 'x');
    s[step::key] = "13";
    startAfresh({s});
    chooseRealInput("s");
    system.onInsert = [&] {
        if (system.inserts.size() == 1)
            press(1000001);
    };
    press(1000001);
    ASSERT_EQ(system.inserts.size(), 1u);
    EXPECT_EQ(system.inserts[0].size(), 64u) << "the first piece: 32 units";
    EXPECT_EQ(flags.active(), 0);
    EXPECT_EQ(std::count(desktop.log.begin(), desktop.log.end(), "show"), 1);
}

// Refused input ends the run with the stopped caption and the window given back, and the refused
// notice comes only after that. Loops are set to 5 so the refusal comes before the passes run out.
TEST_F(RealInputRunTest, RefusedInputStopsTheRunAndTellsItOnceTheWindowIsBack) {
    ScriptStep s = stepAt("0,0", "无事件");
    s[step::key] = "13";
    const std::string down = "insert key 13 scan 1c down";
    const std::string up = "insert key 13 scan 1c up";
    struct Case {
        const char* what;
        std::function<void()> refuse;
        Log played;
    } cases[] = {
        // Found before the first wait: the run does not even wait for its first row.
        {"a window that outranks us is in front", [&] { system.outranked = true; }, {}},
        // The second press goes in no more: the run ends after letting the key go.
        {"the system takes fewer events than it was given",
         [&] { system.accepting = 2; },
         {"wait 100", down, "wait 30", up, "wait 100", down, "wait 30", up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh({s});
        scripts.setCellText(0, 3, "5");
        chooseRealInput("s");
        // The refusal state of the previous case is reset before this case's refusal is set.
        system.outranked = false;
        system.accepting = SIZE_MAX;
        c.refuse();
        press(1000001);
        EXPECT_EQ(desktop.log, joined({runStart,
                                       {running},
                                       c.played,
                                       {stopped, "show", "untray",
                                        std::string("notice ") + runner::refusedNotice}}));
        EXPECT_EQ(flags.enabled(), 1);
        EXPECT_EQ(flags.active(), 0);
    }
}

// Real input types the text with inserts, so the clipboard keeps what it held before the run.
TEST_F(RealInputRunTest, AScheduledRunTypesItsTextAndLeavesTheClipboardAlone) {
    ScriptStep s = stepAt("1,1", "无事件");
    s[step::text] = "ab";
    addScript("", "定时", "1", {s});
    chooseRealInput("定时");
    runner.playScheduled("定时", flags.startScheduled("定时"));
    EXPECT_EQ(desktop.log, joined({runStart,
                                   {running, "wait 100", "wait 50", "wait 50",
                                    "insert unit 61 down, unit 61 up, unit 62 down, unit 62 up"},
                                   runEnd}));
    EXPECT_EQ(desktop.clipboard, "before");
}

// A shell that changes nothing, and whose awaitCalls reports success at once.
class NoShell : public RunnerShell {
  public:
    void setWindowVisible(bool) override {}
    void setCaption(const std::string&) override {}
    void showTrayIcon(const std::string&) override {}
    void removeTrayIcon() override {}
    void showNotice(const std::string&) override {}
    bool awaitCalls(int32_t) override { return true; }
};

// Two threads each start five scheduled runs of their own script, and each start stops the other's
// run, which may be reading the list. Scripts of 60 no-event rows and 3 passes inject nothing, so
// the only shared work is the playback list, which must never be entered by both at once.
TEST(ScriptRunnerPlaybackList, RunsOnTwoThreadsNeverUseItAtTheSameMoment) {
    testing::MemoryFileSystem files;
    DataPaths paths{"C:\\run"};
    MemoryTable scripts{8};
    OverlapWatchingTable playback{step::playbackColumnCount};
    RunFlags flags;
    testing::VirtualDesktop input; // never reached: the steps inject nothing
    testing::RecordingSystemInput system{input.log};
    NoShell shell;
    NoWait noWait;
    testing::FakeTopLevelWindows windows;
    // Both script folders exist before the step files are saved into them.
    files.directories = {paths.dataDirectory(), paths.scriptFolder("a"), paths.scriptFolder("b")};
    for (const char* name : {"a", "b"}) {
        const int row = scripts.appendRow("", {});
        scripts.setCellText(row, 1, name);
        scripts.setCellText(row, 3, "3");
        MemoryTable steps(step::columnCount);
        for (int i = 0; i < 60; ++i)
            appendStep(steps, stepAt("1,1", "无事件"));
        saveStepFile(steps, paths, name, files);
    }
    ScriptRunner runner{
        {scripts, playback, files, paths, flags, input, system, noWait, shell, windows}};
    // Each start stops the other run, which may be reading a row at that moment.
    std::thread a([&] {
        for (int i = 0; i < 5; ++i)
            runner.playScheduled("a", flags.startScheduled("a"));
    });
    std::thread b([&] {
        for (int i = 0; i < 5; ++i)
            runner.playScheduled("b", flags.startScheduled("b"));
    });
    a.join();
    b.join();
    EXPECT_FALSE(playback.overlapped);
}

// A step's window cell reads exe|offset|DPI|title. appWindow stands at 1000,1000 with 144 DPI, so
// the offset 10,20 at 96 DPI becomes 15,30 and the click lands at 1015,1030.
class FollowWindowRunTest : public ScriptRunnerTest {
  protected:
    const std::string cell = "app.exe|10,20|96|Main";
    const testing::FakeTopLevelWindows::Entry appWindow{"app.exe", "Main", {1000, 1000, 144}};

    // A left click at 500,300 whose window cell names the app's main window.
    ScriptStep clickStep() {
        ScriptStep s = stepAt("500,300", "左键单击", "30");
        s[step::window] = cell;
        return s;
    }
    void addFollowingScript(const std::vector<ScriptStep>& steps, const char* loops = "1",
                            const char* choice = "是") {
        addScript("1000001", "s", loops, steps);
        // Writes the follow-window choice straight into the settings file as a section and a key.
        files.files[paths.settingsFile("s")] = std::string("[跟随窗口]\r\n是否=") + choice + "\r\n";
    }
    Log play() {
        flags.markIdle();
        press(1000001);
        return desktop.log;
    }
};

TEST_F(FollowWindowRunTest, AStepActsInItsWindowWhereverItIsNow) {
    // The dialog of the same program has another title, so only the main window matches.
    windows.windows = {{"app.exe", "Dialog", {0, 0, 96}}, appWindow};
    addFollowingScript({clickStep()});
    // The offset scales from 96 to the window's 144 DPI.
    EXPECT_EQ(play(), joined({runStart,
                              {running, "wait 100", "wait 30", "move 1015,1030", "wait 20",
                               "click 1,1 at 1015,1030"},
                              runEnd}));
}

// Each case falls back to the recorded screen point 500,300: no settings file, the choice turned
// off, an empty cell, or a cell whose offset lacks its second piece.
TEST_F(FollowWindowRunTest, WithoutTheChoiceOrWithoutACellTheScreenPointPlays) {
    windows.windows = {appWindow};
    ScriptStep noCell = clickStep();
    noCell[step::window] = "";
    ScriptStep badCell = clickStep();
    badCell[step::window] = "app.exe|10|96|Main";
    const struct Case {
        const char* what;
        ScriptStep step;
        const char* choice; // nullptr: no settings file
    } cases[] = {
        {"no settings file", clickStep(), nullptr},
        {"the box unchecked", clickStep(), "否"},
        {"a step without a cell", noCell, "是"},
        {"a cell not in its form", badCell, "是"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.clear();
        scripts.removeAllRows();
        files.files.clear();
        // A missing choice writes an empty value, and that file is then erased.
        addFollowingScript({c.step}, "1", c.choice ? c.choice : "");
        if (!c.choice)
            files.files.erase(paths.settingsFile("s"));
        EXPECT_EQ(play(), joined({runStart,
                                  {running, "wait 100", "wait 30", "move 500,300", "wait 20",
                                   "click 1,1 at 500,300"},
                                  runEnd}));
    }
}

// The window appears at 1350. Lookups begin after the 100 ms pause, at 100, 200 and on to 1300;
// those 13 miss and each is followed by a 100 ms wait. The 14th, at 1400, finds it and the row
// plays.
TEST_F(FollowWindowRunTest, AStepWaitsForItsWindowLookingEveryHundredMilliseconds) {
    addFollowingScript({clickStep()});
    desktop.at(100 + 1250, [&] { windows.windows = {appWindow}; });
    Log expected = joined({runStart, {running, "wait 100"}});
    for (int i = 0; i < 13; ++i)
        expected.push_back("wait 100");
    expected.insert(expected.end(),
                    {"wait 30", "move 1015,1030", "wait 20", "click 1,1 at 1015,1030"});
    EXPECT_EQ(play(), joined({expected, runEnd}));
    EXPECT_EQ(windows.lookups, 14);
}

// After waiting windowWaitMs in windowCheckMs steps the run stops with nothing of the step or
// later rows and passes. The notice comes after the window is back.
TEST_F(FollowWindowRunTest, AWindowThatNeverComesStopsTheRunAndSaysSoOnceTheWindowIsBack) {
    ScriptStep typing = clickStep();
    typing[step::text] = "abc";
    typing[step::key] = "13";
    addFollowingScript({typing, stepAt("1,1", "左键单击")}, "2");
    Log expected = joined({runStart, {running, "wait 100"}});
    // One expected wait per check within the wait time.
    for (int waited = 0; waited < runner::windowWaitMs; waited += runner::windowCheckMs)
        expected.push_back("wait 100");
    // Nothing of the step, nor of any row or pass after it.
    expected.push_back(stopped);
    expected.insert(expected.end(), runEnd.begin(), runEnd.end());
    expected.push_back(std::string("notice ") + runner::windowMissingNotice);
    EXPECT_EQ(play(), expected);
    EXPECT_EQ(windows.lookups, 51) << "every 100 ms for 5 s, both ends included";
    EXPECT_EQ(flags.enabled(), 1);
    EXPECT_EQ(flags.active(), 0);
}

// A press at 1150 ends the search after lookups at 100 to 1100, eleven in all, with no notice.
TEST_F(FollowWindowRunTest, AStopWhileWaitingEndsTheWaitWithoutANotice) {
    addFollowingScript({clickStep()});
    desktop.at(100 + 1050, [&] { press(1000001); });
    Log expected = joined({runStart, {running, "wait 100"}});
    for (int i = 0; i < 11; ++i)
        expected.push_back("wait 100");
    EXPECT_EQ(play(), joined({expected, {stopped}, runEnd}));
    EXPECT_EQ(windows.lookups, 11);
}

// The lookup takes 4 ms of virtual time, which the 30 ms interval absorbs: the wait is logged as
// 26.
TEST_F(FollowWindowRunTest, TheTimeToFindTheWindowComesOutOfTheStepsInterval) {
    windows.windows = {appWindow};
    windows.onLookup = [&] { desktop.now += 4; };
    addFollowingScript({clickStep()});
    EXPECT_EQ(play(), joined({runStart,
                              {running, "wait 100", "wait 26", "move 1015,1030", "wait 20",
                               "click 1,1 at 1015,1030"},
                              runEnd}));
}

} // namespace
} // namespace tarnwick
