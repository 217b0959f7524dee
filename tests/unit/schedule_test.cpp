/*
 * Tests the schedule. ScheduleCommands arms, disarms and sets run times on rows of the script
 * table, using the single slot in ScheduleSlots. ScheduleCheck, called by the worker every second,
 * plays the armed script once its time is due, with RunFlags set, and then marks its row done and
 * no longer armed. The fixture wires both to the same table, slots and flags, with fakes for
 * notices, files and thread primitives. Its clock member is what the check reads as the current
 * time. Run times are text of the form Y-M-D h:m:s with no zero padding.
 */
#include "fakes/memory_file_system.h"
#include "fakes/recording_notice.h"
#include "fakes/scripted_thread_primitives.h"
#include "player/run_flags.h"
#include "schedule/schedule_check.h"
#include "schedule/schedule_commands.h"
#include "schedule/schedule_slots.h"
#include "storage/data_paths.h"
#include "storage/list_file.h"
#include "storage/marks.h"
#include "storage/memory_table.h"
#include "storage/script_table.h"
#include "support/worker_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The script list, the schedule and a check that runs in virtual time: each check() is one
// call of the worker's routine at the clock's current value.
class Schedule : public ::testing::Test {
  protected:
    // R and R\data exist so that a catalogue save under DataPaths("R") has a folder to write to.
    Schedule() { files.directories = {"R", "R\\data"}; }

    // Appends a row with the given name and run time, disabled, unarmed and not done, and returns
    // its index.
    int addScript(const std::string& name, const std::string& runTime) {
        const int row = scripts.appendRow("", {});
        scripts.setCellText(row, scriptColumn::name, name);
        scripts.setCellText(row, scriptColumn::state, marks::disabled);
        scripts.setCellText(row, scriptColumn::armed, marks::no);
        scripts.setCellText(row, scriptColumn::runTime, runTime);
        scripts.setCellText(row, scriptColumn::done, marks::no);
        return row;
    }
    std::string cell(int row, int column) const { return scripts.cellText(row, column); }
    // Sets the time the check's clock lambda returns, then makes one pass of the worker routine
    // with the parameter the worker would pass.
    void check(const DateTime& now) {
        clock = now;
        scheduleCheck.checkSchedule(ScheduleCheck::workerParameter);
    }

    MemoryTable scripts{scriptColumn::count};
    ScheduleSlots slots;
    RunFlags flags;
    testing::RecordingNotice notice;
    testing::MemoryFileSystem files;
    DataPaths paths{"R"};
    testing::ScriptedThreadPrimitives threads;
    WorkerThread worker{threads};
    DateTime clock;
    std::vector<std::string> played;
    // Commands and the check are declared last because members initialize in declaration order and
    // both are built from the members above. The play callback here only records the name and
    // ignores the ticket.
    ScheduleCommands commands{{scripts, slots, notice, paths, files}};
    ScheduleCheck scheduleCheck{
        {slots, scripts, flags, worker, [this] { return clock; },
         [this](const std::string& name, RunTicket) { played.push_back(name); }}};
};

// --- "开启定时" and "关闭定时" ---

TEST_F(Schedule, ArmingMarksTheRowAndFillsTheSlotWithoutSaving) {
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    EXPECT_EQ(cell(row, scriptColumn::armed), marks::yes);
    // Arming shows no notice and writes no file; the mark lives only in the table until something
    // else saves it.
    EXPECT_THAT(notice.shown, IsEmpty());
    EXPECT_THAT(files.files, IsEmpty());
    // Arming does not touch the run flags: a start hotkey pressed next still starts its run.
    EXPECT_EQ(flags.enabled(), 0);
    EXPECT_EQ(flags.active(), 0);
    check({2024, 3, 5, 10, 30, 0});
    EXPECT_THAT(played, ElementsAre("abc"));
}

TEST_F(Schedule, ArmingWithoutARunTimeAsksForOne) {
    const int noTime = addScript("a", "");
    const int noMark = addScript("b", "2024-3-5 10:30:0");
    // A row whose armed cell is empty, not marks::no, is refused with the same notice as a row
    // without a time, and its cell stays empty.
    scripts.setCellText(noMark, scriptColumn::armed, "");
    commands.arm(noTime);
    commands.arm(noMark);
    EXPECT_THAT(notice.shown, ElementsAre("请先设定执行时间!", "请先设定执行时间!"));
    EXPECT_EQ(cell(noTime, scriptColumn::armed), marks::no);
    EXPECT_EQ(cell(noMark, scriptColumn::armed), "");
    // slots.arm returns true only while the slot is free, so this shows that neither refusal took
    // it.
    EXPECT_TRUE(slots.arm("other", "2024-3-5 10:30:0")) << "the slot is still free";
}

TEST_F(Schedule, ASecondScriptFindsTheOneSlotTaken) {
    const int first = addScript("a", "2024-3-5 10:30:0");
    const int second = addScript("b", "2024-3-5 10:20:0");
    commands.arm(first);
    commands.arm(second);
    // There is one slot: the second script is refused with the limit notice even though its time
    // is earlier, and only the first plays.
    EXPECT_THAT(notice.shown, ElementsAre("限制定时任务数!"));
    EXPECT_EQ(cell(second, scriptColumn::armed), marks::no);
    check({2024, 3, 5, 10, 30, 0});
    EXPECT_THAT(played, ElementsAre("a"));
}

TEST_F(Schedule, ArmingTheArmedAndDisarmingTheUnarmedChangeNothing) {
    const int armed = addScript("a", "2024-3-5 10:30:0");
    const int unarmed = addScript("b", "2024-3-5 10:30:0");
    commands.arm(armed);
    // A second arm of an armed row takes no second slot and shows nothing; disarming an unarmed
    // row is silent too.
    commands.arm(armed);
    commands.disarm(unarmed);
    EXPECT_THAT(notice.shown, IsEmpty());
    EXPECT_EQ(cell(armed, scriptColumn::armed), marks::yes);
    EXPECT_EQ(cell(unarmed, scriptColumn::armed), marks::no);
    check({2024, 3, 5, 10, 30, 0});
    EXPECT_THAT(played, ElementsAre("a"));
}

TEST_F(Schedule, DisarmingFreesTheSlot) {
    const int first = addScript("a", "2024-3-5 10:30:0");
    const int second = addScript("b", "2024-3-5 10:31:0");
    commands.arm(first);
    // Disarming frees the slot, so b can take it and play at its own time.
    commands.disarm(first);
    EXPECT_EQ(cell(first, scriptColumn::armed), marks::no);
    commands.arm(second);
    EXPECT_THAT(notice.shown, IsEmpty());
    check({2024, 3, 5, 10, 31, 0});
    EXPECT_THAT(played, ElementsAre("b"));
}

TEST_F(Schedule, CommandsWithoutASelectedRowDoNothing) {
    addScript("a", "2024-3-5 10:30:0");
    // -1 stands for no selection and 1 is past the only row, so every command must ignore both.
    for (const int row : {-1, 1}) {
        commands.arm(row);
        commands.disarm(row);
        commands.setRunTime(row, {2024, 3, 5, 9, 7, 0});
    }
    EXPECT_THAT(notice.shown, IsEmpty());
    EXPECT_THAT(files.files, IsEmpty());
    EXPECT_EQ(cell(0, scriptColumn::runTime), "2024-3-5 10:30:0");
    EXPECT_EQ(cell(0, scriptColumn::armed), marks::no);
}

// --- the OK of "设置时间" ---

TEST_F(Schedule, SettingTheRunTimeWritesTheTextAndSavesTheCatalogue) {
    const int row = addScript("abc", "");
    commands.setRunTime(row, {2024, 3, 5, 9, 7, 0});
    // The time is written unpadded, 9:7:0, in the same form the check parses.
    EXPECT_EQ(cell(row, scriptColumn::runTime), "2024-3-5 9:7:0");
    EXPECT_EQ(cell(row, scriptColumn::armed), marks::no) << "setting a time does not arm";
    // Reads the saved catalogue back into a fresh table to show that the time reached the file.
    MemoryTable saved(scriptColumn::count);
    loadList(saved, paths.catalogueFile(), files);
    ASSERT_EQ(saved.rowCount(), 1);
    EXPECT_EQ(saved.cellText(0, scriptColumn::runTime), "2024-3-5 9:7:0");
}

TEST_F(Schedule, ANewTimeForAnArmedScriptDoesNotMoveItsSlot) {
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    // The slot keeps the time it was armed with: the new text changes the cell only, and the
    // script still plays at 10:30.
    commands.setRunTime(row, {2024, 3, 5, 10, 45, 0});
    EXPECT_EQ(cell(row, scriptColumn::runTime), "2024-3-5 10:45:0");
    check({2024, 3, 5, 10, 30, 0});
    EXPECT_THAT(played, ElementsAre("abc"));
}

// --- checkSchedule ---

struct DueCase {
    const char* what;
    const char* runTime;
    DateTime now;
    bool fires;
};

// Lets gtest name each instance by its description instead of dumping its bytes.
void PrintTo(const DueCase& c, std::ostream* out) {
    *out << c.what;
}

class DueTest : public Schedule, public ::testing::WithParamInterface<DueCase> {};

// The window opens at the set second and closes one hour later, exclusive, and it holds across
// midnight, month, year and leap-day boundaries. An unparsable time never fires.
TEST_P(DueTest, FiresAtOrAfterTheSetTimeUntilAnHourHasPassed) {
    const int row = addScript("abc", GetParam().runTime);
    commands.arm(row);
    check(GetParam().now);
    EXPECT_EQ(played.size(), GetParam().fires ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DueTest,
    ::testing::Values(
        DueCase{"at the set second", "2024-3-5 10:30:0", {2024, 3, 5, 10, 30, 0}, true},
        DueCase{"a second later", "2024-3-5 10:30:0", {2024, 3, 5, 10, 30, 1}, true},
        DueCase{"a second early", "2024-3-5 10:30:0", {2024, 3, 5, 10, 29, 59}, false},
        DueCase{"earlier minutes of the hour", "2024-3-5 10:30:0", {2024, 3, 5, 10, 3, 10}, false},
        DueCase{"earlier in this hour", "2024-3-5 10:15:20", {2024, 3, 5, 10, 59, 59}, true},
        DueCase{"a second late across the hour", "2024-3-5 10:59:59", {2024, 3, 5, 11, 0, 0}, true},
        DueCase{"just under an hour late", "2024-3-5 9:20:0", {2024, 3, 5, 10, 19, 59}, true},
        DueCase{"an hour late", "2024-3-5 9:20:0", {2024, 3, 5, 10, 20, 0}, false},
        DueCase{"across midnight", "2024-3-5 23:59:30", {2024, 3, 6, 0, 0, 10}, true},
        DueCase{"across the year", "2023-12-31 23:59:59", {2024, 1, 1, 0, 0, 0}, true},
        DueCase{"across a leap day", "2024-2-29 23:59:59", {2024, 3, 1, 0, 0, 0}, true},
        DueCase{"the day after 28 February is no leap day in 2023",
                "2023-2-28 23:30:0",
                {2023, 3, 1, 0, 10, 0},
                true},
        DueCase{
            "a day late at the same time", "2024-3-4 23:59:59", {2024, 3, 5, 23, 59, 59}, false},
        DueCase{"on an earlier day", "2024-3-4 10:15:0", {2024, 3, 5, 10, 20, 0}, false},
        DueCase{"on a later day", "2024-3-6 10:15:0", {2024, 3, 5, 10, 20, 0}, false},
        DueCase{
            "12 January is not 2 November", "2024-1-12 10:15:0", {2024, 11, 2, 10, 20, 0}, false},
        DueCase{"in another year", "2023-3-5 10:15:0", {2024, 3, 5, 10, 20, 0}, false},
        DueCase{"an unreadable time", "tomorrow", {2024, 3, 5, 10, 20, 0}, false}));

TEST_F(Schedule, FiresOnceAtTheFirstCheckAtOrAfterItsTime) {
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    // Checks every second up to 10:29:59 fire nothing; of the five checks during 10:30 only the
    // first plays, because playing frees the slot.
    for (int second = 55; second < 60; ++second) {
        check({2024, 3, 5, 10, 29, second});
        EXPECT_THAT(played, IsEmpty()) << "10:29:" << second;
    }
    for (int second = 0; second < 5; ++second)
        check({2024, 3, 5, 10, 30, second});
    EXPECT_THAT(played, ElementsAre("abc"));
}

TEST_F(Schedule, AScheduledRunPlaysWithBothFlagsSetAndMarksItsRowDone) {
    addScript("other", "2024-3-5 10:30:0");
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    // The interval is set first so the test can see it drop to 0 during play and come back
    // afterwards.
    worker.setInterval(ScheduleCheck::checkIntervalMs);
    int32_t intervalWhilePlaying = -1;
    int32_t enabled = 0;
    int32_t active = 0;
    // A second check with a callback that records the worker's interval and the flags at the
    // moment of play. The run's ticket is playing then, and the row is still armed, so the row
    // marks change only after play returns.
    ScheduleCheck observed({slots, scripts, flags, worker, [this] { return clock; },
                            [&](const std::string& name, RunTicket run) {
                                played.push_back(name);
                                intervalWhilePlaying = worker.interval();
                                enabled = flags.enabled();
                                active = flags.active();
                                EXPECT_TRUE(flags.playing(run));
                                EXPECT_EQ(cell(row, scriptColumn::armed), marks::yes);
                            }});
    clock = {2024, 3, 5, 10, 30, 0};
    observed.checkSchedule(ScheduleCheck::workerParameter);
    EXPECT_THAT(played, ElementsAre("abc"));
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(intervalWhilePlaying, 0);
    EXPECT_EQ(worker.interval(), ScheduleCheck::checkIntervalMs);
    EXPECT_EQ(cell(row, scriptColumn::done), marks::yes);
    EXPECT_EQ(cell(row, scriptColumn::armed), marks::no);
    // Row 0 has the same time but was never armed, so it stays not done.
    EXPECT_EQ(cell(0, scriptColumn::done), marks::no) << "only the played row is marked";
    // The done and armed marks change only in memory; nothing is saved.
    EXPECT_THAT(files.files, IsEmpty()) << "the marks are not saved here";
}

TEST_F(Schedule, ADueScriptWaitsWhileInputIsRecordedAndPlaysAfterwardsWithinItsHour) {
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    // held stands for input being recorded. While it is set, the due script stays armed, is not
    // played, and the interval is left alone.
    flags.held = true;
    check({2024, 3, 5, 10, 30, 0});
    check({2024, 3, 5, 10, 45, 0});
    EXPECT_THAT(played, IsEmpty());
    EXPECT_EQ(cell(row, scriptColumn::armed), marks::yes);
    EXPECT_EQ(worker.interval(), ScheduleCheck::checkIntervalMs);
    flags.held = false;
    // 10:45:1 is still within the hour after 10:30, so the delayed script plays as soon as held
    // clears.
    check({2024, 3, 5, 10, 45, 1});
    EXPECT_THAT(played, ElementsAre("abc"));
}

TEST_F(Schedule, APlayedScriptCanBeArmedAgainWithItsTime) {
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    check({2024, 3, 5, 10, 30, 0});
    // After playing, the row reads unarmed and the slot is free, so arming again with the same
    // past time succeeds and the next check plays it again.
    commands.arm(row);
    EXPECT_THAT(notice.shown, IsEmpty());
    EXPECT_EQ(cell(row, scriptColumn::armed), marks::yes);
    check({2024, 3, 5, 10, 30, 1});
    EXPECT_THAT(played, ElementsAre("abc", "abc"));
}

TEST_F(Schedule, ADeletedArmedScriptStillPlaysButMarksNoRow) {
    const int row = addScript("abc", "2024-3-5 10:30:0");
    commands.arm(row);
    // The slot holds the script's name and time, not a row, so the script still plays after every
    // row is gone. No row matches its name, so no row is marked done, and the slot is freed
    // anyway.
    scripts.removeAllRows();
    addScript("xyz", "");
    check({2024, 3, 5, 10, 30, 0});
    EXPECT_THAT(played, ElementsAre("abc"));
    EXPECT_EQ(cell(0, scriptColumn::done), marks::no);
    EXPECT_TRUE(slots.arm("xyz", "2024-3-5 11:0:0")) << "the slot was freed";
}

TEST_F(Schedule, TheCheckRunsOnTheWorkerEverySecondFromTheStart) {
    // The arguments are the routine, the interval, a first delay of 0, and the parameter the
    // routine receives.
    worker.start([this](uint32_t p) { scheduleCheck.checkSchedule(p); },
                 ScheduleCheck::checkIntervalMs, 0, ScheduleCheck::workerParameter);
    threads.wakeDuringPause = 4;
    threads.runThread();
    // The first pass comes without delay, and each later one comes after checkIntervalMs, 1000 ms.
    EXPECT_THAT(threads.pauses, ElementsAre(0, 1000, 1000, 1000));
}

} // namespace
} // namespace tarnwick
