/*
 * Checks translateRecording, which turns a recorded stream of mouse, wheel and key events into
 * script step rows under GestureLimits. Small builders make each event kind; rowsOf flattens each
 * resulting step into its cells joined by blanks, so an expected row reads position, mouse action,
 * interval, wheel action, wheel count, text, key and key count. Each case also states how many
 * keys were left out of the rows.
 */
#include "recorder/step_translation.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using ::testing::ElementsAreArray;

constexpr RecordButton left = RecordButton::left;
constexpr RecordButton right = RecordButton::right;

// Every other builder starts from this, so each event carries a time in ms and a cursor point.
RecordEvent mouse(RecordEventKind kind, int64_t t, int32_t x, int32_t y, RecordButton b = left) {
    RecordEvent e;
    e.kind = kind;
    e.timeMs = t;
    e.x = x;
    e.y = y;
    e.button = b;
    return e;
}
RecordEvent down(int64_t t, int32_t x, int32_t y, RecordButton b = left) {
    return mouse(RecordEventKind::buttonDown, t, x, y, b);
}
RecordEvent up(int64_t t, int32_t x, int32_t y, RecordButton b = left) {
    return mouse(RecordEventKind::buttonUp, t, x, y, b);
}
RecordEvent move(int64_t t, int32_t x, int32_t y) {
    return mouse(RecordEventKind::move, t, x, y);
}
// In these cases 120 makes one notch: 120, 120 and 240 merge into 4 notches.
RecordEvent wheel(int64_t t, int32_t delta, int32_t x = 5, int32_t y = 6) {
    RecordEvent e = mouse(RecordEventKind::wheel, t, x, y);
    e.wheelDelta = delta;
    return e;
}
// A key down at the cursor point 7,8.
RecordEvent key(int64_t t, int32_t code, std::string text = {}, HeldModifiers held = {}) {
    RecordEvent e = mouse(RecordEventKind::keyDown, t, 7, 8);
    e.keyCode = code;
    e.text = std::move(text);
    e.modifiers = held;
    return e;
}
constexpr HeldModifiers shift{.shift = true};
constexpr HeldModifiers ctrl{.ctrl = true};
constexpr HeldModifiers alt{.alt = true};
constexpr HeldModifiers win{.win = true};

// A row as its eight cells joined by blanks.
std::vector<std::string> rowsOf(const Recording& recording) {
    std::vector<std::string> rows;
    for (const ScriptStep& s : recording.steps) {
        std::string row;
        for (int c = 0; c < step::columnsWithoutWindow; ++c)
            row += (row.empty() ? "" : " ") + s.cells[size_t(c)];
        // The window cell is shown only when set; no expected row below has one, so each ends at
        // the key count.
        if (!s[step::window].empty())
            row += " [" + s[step::window] + "]";
        rows.push_back(row);
    }
    return rows;
}

// keysLeftOut defaults to 0, so only cases that drop keys give it.
struct Case {
    const char* what;
    std::vector<RecordEvent> events;
    std::vector<std::string> rows;
    int32_t keysLeftOut = 0;
};

void expectRows(const std::vector<Case>& cases) {
    const GestureLimits limits; // 4 x 4 rectangles, 500 ms double-click time
    for (const Case& c : cases) {
        const Recording recording = translateRecording(c.events, limits);
        EXPECT_THAT(rowsOf(recording), ElementsAreArray(c.rows)) << c.what;
        EXPECT_EQ(recording.keysLeftOut, c.keysLeftOut) << c.what;
    }
}

// Intervals: the time since the previous row's event less the run's own waits before this
// row's injection: 100 before every row, 20 more before a button, 50 before a wheel notch, 100
// before a text; a key row waits its interval twice. The first row counts from the start.
TEST(StepTranslation, MouseButtonsBecomeClicksDoubleClicksAndDrags) {
    // Worked intervals: the first click, down at 1000, gives 1000 - 100 - 20 = 880. A double
    // click's row is timed by its first down, so the next click at 2000 gets 2000 - 1000 - 120 -
    // 500 = 380, the 500 being the run's double-click pause; the third click at 1400 would go
    // negative and gets 0. In the drag, moves at 1010 and 1030 come within 50 ms of the press,
    // 1230 within 50 ms of 1200, and 1400 is back at 30,10, so only 1200 makes a row: 1200 - 1000
    // - 100 = 100, then the release 1600 - 1200 - 120 = 280.
    expectRows({
        {"a click stays inside the drag rectangle",
         {down(1000, 10, 20), move(1040, 12, 22), up(1080, 11, 21)},
         {"10,20 左键单击 880 无事件 0 无内容 无事件 1"}},
        {"a right click",
         {down(1000, 10, 20, right), up(1080, 10, 20, right)},
         {"10,20 右键单击 880 无事件 0 无内容 无事件 1"}},
        {"two clicks within the time and rectangle, the run's double-click pause after them",
         {down(1000, 10, 20), up(1050, 10, 20), down(1200, 11, 21), up(1260, 11, 21),
          down(2000, 300, 300), up(2050, 300, 300)},
         {"10,20 左键双击 880 无事件 0 无内容 无事件 1",
          "300,300 左键单击 380 无事件 0 无内容 无事件 1"}},
        {"a third click starts anew",
         {down(1000, 10, 20), up(1050, 10, 20), down(1200, 10, 20), up(1250, 10, 20),
          down(1400, 10, 20), up(1450, 10, 20)},
         {"10,20 左键双击 880 无事件 0 无内容 无事件 1",
          "10,20 左键单击 0 无事件 0 无内容 无事件 1"}},
        {"the second click comes too late",
         {down(1000, 10, 20), up(1050, 10, 20), down(1501, 10, 20), up(1550, 10, 20)},
         {"10,20 左键单击 880 无事件 0 无内容 无事件 1",
          "10,20 左键单击 381 无事件 0 无内容 无事件 1"}},
        {"the second click lands outside the double-click rectangle",
         {down(1000, 10, 20), up(1050, 10, 20), down(1300, 13, 20), up(1350, 13, 20)},
         {"10,20 左键单击 880 无事件 0 无内容 无事件 1",
          "13,20 左键单击 180 无事件 0 无内容 无事件 1"}},
        {"clicks of different buttons are no double click",
         {down(1000, 10, 20), up(1050, 10, 20), down(1200, 10, 20, right), up(1250, 10, 20, right)},
         {"10,20 左键单击 880 无事件 0 无内容 无事件 1",
          "10,20 右键单击 80 无事件 0 无内容 无事件 1"}},
        {"a drag: press, moves at least 50 ms apart where the cursor moved, release",
         {down(1000, 10, 10), move(1010, 11, 11), move(1030, 20, 10), move(1200, 30, 10),
          move(1230, 40, 10), move(1400, 30, 10), up(1600, 50, 10)},
         {"10,10 左键按住 880 无事件 0 无内容 无事件 1",
          "30,10 鼠标移动 100 无事件 0 无内容 无事件 1",
          "50,10 左键松开 280 无事件 0 无内容 无事件 1"}},
        {"a right drag",
         {down(1000, 10, 10, right), move(1100, 50, 50), up(1300, 50, 50, right)},
         {"10,10 右键按住 880 无事件 0 无内容 无事件 1",
          "50,50 鼠标移动 0 无事件 0 无内容 无事件 1",
          "50,50 右键松开 80 无事件 0 无内容 无事件 1"}},
        {"a release outside the drag rectangle with no move seen",
         {down(1000, 10, 10), up(1300, 30, 10)},
         {"10,10 左键按住 880 无事件 0 无内容 无事件 1",
          "30,10 左键松开 180 无事件 0 无内容 无事件 1"}},
        {"the other button pressed meanwhile makes the first a drag",
         {down(1000, 10, 10), down(1200, 10, 10, right), up(1250, 10, 10, right), up(1500, 10, 10)},
         {"10,10 左键按住 880 无事件 0 无内容 无事件 1",
          "10,10 右键单击 80 无事件 0 无内容 无事件 1",
          "10,10 左键松开 180 无事件 0 无内容 无事件 1"}},
        {"plain moves and a release whose press came before the recording",
         {move(100, 1, 1), up(200, 1, 1), move(900, 5, 5)},
         {}},
        {"buttons still down at the stop are let go",
         {down(1000, 10, 10), down(1200, 40, 40, right), move(1300, 60, 60)},
         {"10,10 左键按住 880 无事件 0 无内容 无事件 1",
          "40,40 右键按住 80 无事件 0 无内容 无事件 1", "60,60 鼠标移动 0 无事件 0 无内容 无事件 1",
          "60,60 左键松开 0 无事件 0 无内容 无事件 1",
          "60,60 右键松开 0 无事件 0 无内容 无事件 1"}},
    });
}

TEST(StepTranslation, WheelNotchesOneWayWithinASecondMergeIntoOneRow) {
    // A notch row takes the point of its first event, 5,6 even though the second notch was at
    // 50,60, and waits 100 and 50: 1000 - 150 = 850. When the direction turns at 1500, the earlier
    // row's two extra notches cost 50 each: 1500 - 1000 - 150 - 100 = 250. Four steps of 40 make
    // 160, which counts as one notch.
    expectRows({
        {"notches each within a second of the last",
         {wheel(1000, 120), wheel(1900, 120, 50, 60), wheel(2800, 240)},
         {"5,6 鼠标移动 850 上滚动 4 无内容 无事件 1"}},
        {"the direction turns, and the run's waits between notches count",
         {wheel(1000, -120), wheel(1100, -120), wheel(1200, -120), wheel(1500, 120)},
         {"5,6 鼠标移动 850 下滚动 3 无内容 无事件 1",
          "5,6 鼠标移动 250 上滚动 1 无内容 无事件 1"}},
        {"more than a second apart",
         {wheel(1000, 120), wheel(2001, 120)},
         {"5,6 鼠标移动 850 上滚动 1 无内容 无事件 1",
          "5,6 鼠标移动 851 上滚动 1 无内容 无事件 1"}},
        {"a click between",
         {wheel(1000, 120), down(1200, 5, 6), up(1250, 5, 6), wheel(1500, 120)},
         {"5,6 鼠标移动 850 上滚动 1 无内容 无事件 1", "5,6 左键单击 80 无事件 0 无内容 无事件 1",
          "5,6 鼠标移动 150 上滚动 1 无内容 无事件 1"}},
        {"a fine wheel's small steps add up to notches",
         {wheel(1000, 40), wheel(1010, 40), wheel(1020, 40), wheel(1030, 40)},
         {"5,6 鼠标移动 850 上滚动 1 无内容 无事件 1"}},
    });
}

TEST(StepTranslation, TypedCharactersMergeIntoTextAndOtherKeysCountTheirPresses) {
    // A text row waits 100 and 100, so the H at 1000 gives 800, and the keys that type nothing add
    // no row. A key row's 100 plus twice its interval fill the gap: key 9 at 1000 gives 450 and
    // the next key 100 ms later 0. Each further press also takes one interval, so the a at 3000
    // after three presses of key 8 at 450 gets 3000 - 1000 - 200 - 2 × 450 = 900; likewise the
    // click after Enter twice at 200 gets 2000 - 1500 - 120 - 200 = 180.
    expectRows({
        {"Shift gives capitals and punctuation; the modifiers alone make nothing",
         {key(900, 160), key(1000, 72, "H", shift), key(1100, 73, "i"), key(1150, 160),
          key(1200, 49, "!", shift), key(1300, 188, ","), key(1400, 220, "|"), key(1500, 20),
          key(1600, 65, "A")},
         {"7,8 鼠标移动 800 无事件 0 Hi!,|A 无事件 1"}},
        {"characters injected as Unicode, and Enter pressed twice",
         {key(1000, 231, "运"), key(1100, 231, "行"), key(1500, 13), key(1600, 13),
          down(2000, 9, 9), up(2050, 9, 9)},
         {"7,8 鼠标移动 800 无事件 0 运行 无事件 1", "7,8 鼠标移动 200 无事件 0 无内容 13 2",
          "9,9 左键单击 180 无事件 0 无内容 无事件 1"}},
        {"each key of the list is a key row; another key ends the count",
         {key(1000, 9), key(1100, 13), key(1200, 9), key(1300, 8), key(1400, 46), key(1500, 27),
          key(1600, 37), key(1700, 36), key(1800, 34), key(1900, 112), key(2000, 122)},
         {"7,8 鼠标移动 450 无事件 0 无内容 9 1", "7,8 鼠标移动 0 无事件 0 无内容 13 1",
          "7,8 鼠标移动 0 无事件 0 无内容 9 1", "7,8 鼠标移动 0 无事件 0 无内容 8 1",
          "7,8 鼠标移动 0 无事件 0 无内容 46 1", "7,8 鼠标移动 0 无事件 0 无内容 27 1",
          "7,8 鼠标移动 0 无事件 0 无内容 37 1", "7,8 鼠标移动 0 无事件 0 无内容 36 1",
          "7,8 鼠标移动 0 无事件 0 无内容 34 1", "7,8 鼠标移动 0 无事件 0 无内容 112 1",
          "7,8 鼠标移动 0 无事件 0 无内容 122 1"}},
        {"a key row's further presses come an interval apart, so the next row waits less",
         {key(1000, 8), key(1100, 8), key(1200, 8), key(3000, 65, "a")},
         {"7,8 鼠标移动 450 无事件 0 无内容 8 3", "7,8 鼠标移动 900 无事件 0 a 无事件 1"}},
    });
}

TEST(StepTranslation, KeysThatWouldNotPlayAsPressedAreLeftOutAndCounted) {
    // Left-out keys make no row and break the text, but the next row still counts from the
    // previous row's event: b at 2000 gets 2000 - 1000 - 200 = 800. Key 123 is dropped unreported
    // with or without Ctrl, so that case keeps the default count 0.
    expectRows({
        {"Ctrl, Alt and Windows-key combinations split the text",
         {key(1000, 65, "a"), key(1100, 67, "\x03", ctrl), key(1200, 115, {}, alt),
          key(1300, 82, "r", win), key(2000, 66, "b")},
         {"7,8 鼠标移动 800 无事件 0 a 无事件 1", "7,8 鼠标移动 800 无事件 0 b 无事件 1"},
         3},
        {"Shift with a key that types nothing",
         {key(1000, 9, {}, shift), key(1100, 36, {}, shift)},
         {},
         2},
        {"an input method's keys, and keys that are neither text nor on the list",
         {key(1000, 229, "n"), key(1100, 45), key(1200, 44), key(1300, 19)},
         {},
         4},
        {"the stop key is neither recorded nor counted",
         {key(1000, 65, "a"), key(1100, 123), key(1200, 123, {}, ctrl)},
         {"7,8 鼠标移动 800 无事件 0 a 无事件 1"}},
    });
}

TEST(StepTranslation, IntervalsNeverGoBelowZeroAndALateRowDelaysNoLaterOne) {
    // The a at 50 would wait 50 - 200 and the click at 100 would wait 100 - 50 - 120, so both are
    // clamped to 0; the right click still measures from the recorded 100, not from when the
    // clamped click plays: 1000 - 100 - 120 = 780.
    expectRows({
        {"events faster than the run's waits",
         {key(50, 65, "a"), down(100, 1, 1), up(120, 1, 1), down(1000, 1, 1, right),
          up(1010, 1, 1, right)},
         {"7,8 鼠标移动 0 无事件 0 a 无事件 1", "1,1 左键单击 0 无事件 0 无内容 无事件 1",
          "1,1 右键单击 780 无事件 0 无内容 无事件 1"}},
    });
}

} // namespace
} // namespace tarnwick
