/*
 * Drives EnableCommands against a fake table, keyboard, timers, threads and buttons, checking how
 * Start and Stop clicks on the selected row bind and release hotkeys through a real HotkeyWatcher.
 * The fixture seeds three disabled rows, two of which share the F1 hotkey, and sends each run the
 * runner would start into the played list. Start writes the binding's identifier into the row's
 * first cell, sets the enabled mark and swaps the buttons. Stop clears both, releases the binding
 * and stops runs of that row's script. The helpers let each test take one step per user action.
 */
#include "fakes/fake_fields.h"
#include "fakes/recording_notice.h"
#include "fakes/scripted_hotkey_platform.h"
#include "fakes/selectable_table.h"
#include "hotkeys/enable_commands.h"
#include "hotkeys/hotkey_watcher.h"
#include "player/run_flags.h"
#include "storage/marks.h"
#include "storage/script_table.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

using testing::FakeTextField;
using testing::ManualTimers;
using testing::QueuedThreads;
using testing::RecordingNotice;
using testing::ScriptedKeyboard;
using testing::SelectableTable;

using Row = std::vector<std::string>;
// Enabled states of the Start and the Stop button.
using Buttons = std::pair<bool, bool>;
// After a row is enabled, Start is off and Stop is on; after it is disabled, the reverse holds.
constexpr Buttons forEnabledRow{false, true};
constexpr Buttons forDisabledRow{true, false};

class EnableCommandsTest : public ::testing::Test {
  protected:
    EnableCommandsTest() {
        // Cells go identifier, script name, hotkey name, then the rest; rows 0 and 1 name the same
        // key, so they end up sharing one watcher entry.
        table.addRow({"0", "abc", "F1", "1", marks::disabled, "", "", ""});
        table.addRow({"1", "def", "F1", "1", marks::disabled, "", "", ""});
        table.addRow({"2", "ghi", "F2", "1", marks::disabled, "", "", ""});
    }

    Buttons buttons() const { return {startButton.isEnabled(), disableButton.isEnabled()}; }
    void setButtons(Buttons b) {
        startButton.setEnabled(b.first);
        disableButton.setEnabled(b.second);
    }
    void startRow(int row) {
        table.selectRow(row);
        commands.onStartClicked();
    }
    void disableRow(int row) {
        table.selectRow(row);
        commands.onDisableClicked();
    }
    // Presses and lets go of a key across two polls; gives the identifiers the runs got.
    std::vector<int32_t> pressKey(int key) {
        keyboard.press(key);
        timers.tickAll();
        keyboard.release(key);
        timers.tickAll();
        // The poll queues the runner on a thread, so nothing lands in played until the queued
        // threads run.
        threads.runAll();
        // Empties played so the next call reports only its own press.
        return std::exchange(played, {});
    }

    // The same fake table is handed to EnableCommands twice, filling two of its roles.
    SelectableTable table{scriptColumn::count};
    ScriptedKeyboard keyboard;
    ManualTimers timers;
    QueuedThreads threads;
    testing::ManualClock clock;
    HotkeyWatcher watcher{{keyboard, timers, threads, clock}};
    RunFlags runFlags;
    // Start begins enabled and Stop disabled, the same pair as forDisabledRow.
    FakeTextField startButton{"启动", true};
    FakeTextField disableButton{"停用", false};
    RecordingNotice notice;
    std::vector<int32_t> played;
    EnableCommands commands{
        {watcher, runFlags, table, table, startButton, disableButton, notice,
         [this](const HotkeyPress& press) { played.push_back(press.identifier); }}};
};

TEST_F(EnableCommandsTest, StartBindsTheStartHotkeyToTheRunnerOnItsOwnThread) {
    // Starting a row must end a run already in progress, even a run of another script.
    const RunTicket playing = runFlags.toggleFromHotkey("ghi").ticket; // Start stops it
    startRow(0);

    EXPECT_EQ(runFlags.enabled(), 1);
    EXPECT_EQ(runFlags.active(), 0);
    EXPECT_FALSE(runFlags.playing(playing));
    // 1000001 is the watcher's first identifier, and the state column now holds the enabled mark.
    EXPECT_EQ(table.cells(0), (Row{"1000001", "abc", "F1", "1", marks::enabled, "", "", ""}));
    EXPECT_EQ(buttons(), forEnabledRow);
    EXPECT_TRUE(notice.shown.empty());

    // 112 is F1, the key named in row 0.
    keyboard.press(112);
    timers.tickAll();
    EXPECT_TRUE(played.empty()) << "the runner must not run inside the poll";
    // The poll fires on the press and queues exactly one thread instead of calling the runner.
    EXPECT_EQ(threads.waiting.size(), 1u);
    keyboard.release(112);
    threads.runAll();
    EXPECT_EQ(played, std::vector<int32_t>{1000001});
}

TEST_F(EnableCommandsTest, StartWithAnUnknownHotkeyNameTellsTheUserAndChangesNothing) {
    // Key names must match exactly, so lower case, empty and F13 all fail; each message is the
    // hotkey text placed before a fixed failure text.
    const std::pair<const char*, const char*> cases[] = {
        {"f1", "f1热键注册失败"},
        {"", "热键注册失败"},
        {"F13", "F13热键注册失败"},
    };
    for (const auto& [hotkey, message] : cases) {
        SCOPED_TRACE(hotkey);
        table.setCellText(2, scriptColumn::startHotkey, hotkey);
        const Row before = table.cells(2);
        notice.shown.clear();
        // Puts the flags into a stop under way, so the checks below show that Start overwrote them
        // even though the bind then failed.
        runFlags.markIdle();
        runFlags.toggleFromHotkey("abc"); // (1, 1)
        runFlags.toggleFromHotkey("abc"); // a stop under way: (0, 0)
        startRow(2);
        EXPECT_EQ(notice.shown, std::vector<std::string>{message});
        EXPECT_EQ(table.cells(2), before);
        EXPECT_EQ(buttons(), forDisabledRow);
        // The flags are set before the bind is tried.
        EXPECT_EQ(runFlags.enabled(), 1);
        EXPECT_EQ(runFlags.active(), 0);
    }
    // No timer was ever started, so none of the failed binds made a watcher entry.
    EXPECT_TRUE(timers.started.empty());
}

TEST_F(EnableCommandsTest, WithNoRowSelectedNeitherButtonDoesAnything) {
    startRow(0);
    const RunTicket playing = runFlags.toggleFromHotkey("abc").ticket;
    setButtons({true, true});
    // Row -1 selects nothing, so each of the three handlers must leave runs, cells, buttons and
    // the F1 binding as they were.
    table.selectRow(-1);
    const auto before = table.allRows();
    commands.onStartClicked();
    commands.onDisableClicked();
    commands.onFocusedRowChanged();
    EXPECT_TRUE(runFlags.playing(playing));
    EXPECT_EQ(table.allRows(), before);
    EXPECT_EQ(buttons(), Buttons(true, true));
    EXPECT_EQ(pressKey(112), std::vector<int32_t>{1000001});
}

TEST_F(EnableCommandsTest, DisableReleasesTheBindingAndEmptiesTheIdentifier) {
    startRow(0);
    // Row 2's F2 gets 1000002, which must survive the release of row 0's binding.
    startRow(2);
    disableRow(0);

    EXPECT_EQ(table.cells(0), (Row{"", "abc", "F1", "1", marks::disabled, "", "", ""}));
    EXPECT_EQ(buttons(), forDisabledRow);
    EXPECT_TRUE(pressKey(112).empty());
    EXPECT_EQ(pressKey(113), std::vector<int32_t>{1000002});

    // The released entry keeps its place, so binding F1 again yields 1000001 once more.
    startRow(0);
    EXPECT_EQ(table.cellText(0, scriptColumn::identifier), "1000001");
    EXPECT_EQ(pressKey(112), std::vector<int32_t>{1000001});
}

TEST_F(EnableCommandsTest, DisableStopsTheRunOfItsScriptOnly) {
    startRow(0);
    startRow(2);
    const RunTicket abc = runFlags.toggleFromHotkey("abc").ticket;
    // Stop ends only runs started under the stopped row's script name.
    disableRow(2); // another script's row: the run goes on
    EXPECT_TRUE(runFlags.playing(abc));
    disableRow(0);
    EXPECT_FALSE(runFlags.playing(abc));
    EXPECT_EQ(runFlags.active(), 0);
    EXPECT_TRUE(pressKey(112).empty()) << "released as before";
}

TEST_F(EnableCommandsTest, RowsWithTheSameHotkeyShareOneBinding) {
    startRow(0);
    // The key code is the same and there are no modifiers, so the watcher hands back the existing
    // identifier.
    startRow(1);
    EXPECT_EQ(table.cellText(1, scriptColumn::identifier), "1000001");

    // Releasing the shared identifier silences F1 for row 0 too, even though row 0 still shows the
    // enabled mark.
    disableRow(1);
    EXPECT_EQ(table.cellText(0, scriptColumn::state), marks::enabled);
    EXPECT_TRUE(pressKey(112).empty());
    // The other row's Stop finds the binding released already and still clears the row.
    disableRow(0);
    EXPECT_EQ(table.cells(0), (Row{"", "abc", "F1", "1", marks::disabled, "", "", ""}));
}

TEST_F(EnableCommandsTest, DisableOnARowThatIsNotEnabledDoesNothing) {
    startRow(0);
    // Stop acts only on the exact enabled mark; any other state text, empty included, leaves the
    // row, the buttons and the F1 binding untouched.
    for (const char* state : {marks::disabled, "", "启用 "}) {
        SCOPED_TRACE(state);
        table.setCellText(1, scriptColumn::identifier, "1000001");
        table.setCellText(1, scriptColumn::state, state);
        const Row before = table.cells(1);
        disableRow(1);
        EXPECT_EQ(table.cells(1), before);
        EXPECT_EQ(buttons(), forEnabledRow);
        EXPECT_EQ(pressKey(112), std::vector<int32_t>{1000001});
    }
}

TEST_F(EnableCommandsTest, DisableOnAnEnabledRowWithoutIdentifierReleasesNoOtherBinding) {
    startRow(0);
    startRow(2);
    // None of these texts names a live binding, so only row 1 is cleared while both real bindings
    // keep firing.
    for (const char* identifier : {"", "abc", "0"}) {
        SCOPED_TRACE(identifier);
        table.setCellText(1, scriptColumn::state, marks::enabled);
        table.setCellText(1, scriptColumn::identifier, identifier);
        disableRow(1);
        EXPECT_EQ(table.cells(1), (Row{"", "def", "F1", "1", marks::disabled, "", "", ""}));
        EXPECT_EQ(pressKey(112), std::vector<int32_t>{1000001});
        EXPECT_EQ(pressKey(113), std::vector<int32_t>{1000002});
    }
}

TEST_F(EnableCommandsTest, FocusedRowSetsTheButtonsFromItsState) {
    const Buttons untouched{true, true};
    // Only the exact enabled and disabled marks set the buttons; any other state text leaves them
    // as they were.
    const std::pair<const char*, Buttons> cases[] = {
        {marks::enabled, forEnabledRow},
        {marks::disabled, forDisabledRow},
        {"", untouched},
        {marks::yes, untouched},
    };
    for (const auto& [state, expected] : cases) {
        SCOPED_TRACE(state);
        table.setCellText(1, scriptColumn::state, state);
        setButtons(untouched);
        table.selectRow(1);
        commands.onFocusedRowChanged();
        EXPECT_EQ(buttons(), expected);
    }
}

} // namespace
} // namespace tarnwick
