// Real input, end to end: a script whose settings say "真实输入" sends its keys, text and wheel
// notches through the system input queue to the window with the keyboard focus, which sees
// the key down in the key state with each key-down and gets everything in the script's order
// however slow it is. Without the setting the same script posts its messages as before.
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"
#include "platform/win32.h"

#include <gmock/gmock.h>

#include <functional>

namespace e2e {
namespace {

const Rect targetPlace{700, 100, 400, 300};
constexpr unsigned enterScanCode = 0x1C;
// How long a slow target may take to work through what a script typed.
constexpr milliseconds catchUpTime = 30000ms;

class RealInputTest : public ::testing::Test {
  protected:
    TarnwickRun run;
    MainWindow window{nullptr};

    // Starts the program on the script, enables it and plays it with F1 into the target, which
    // has the cursor and the keyboard focus. The script gets a last row that waits for minutes:
    // once the target has caught up, a second F1 stops the run. (Under wine, input a target has
    // not taken yet goes to the window in front, and the main window comes to the front when
    // a run ends.)
    void play(PreparedScript script, const TargetWindow& target,
              const std::function<bool()>& caughtUp) {
        script.steps.push_back(
            {.position = L"0,0", .mouseAction = L"鼠标移动", .interval = L"600000"});
        prepareScripts(run, {script});
        window = waitForShownMainWindow(run.start());
        ASSERT_TRUE(window.handle()) << "no main window shown";
        ASSERT_TRUE(enableScript(window, 0));
        moveCursor(target.toScreen({200, 150}));
        ASSERT_TRUE(target.bringToFront()) << "the target never came to the front";
        pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
        ASSERT_TRUE(waitForRunToShow(window)) << "the script does not play";
        // Input stable for several polls once it is all there.
        int stablePolls = 0;
        size_t seen = 0;
        const bool done = waitUntil(
            [&] {
                const size_t now = target.events().size();
                stablePolls = now == seen ? stablePolls + 1 : 0;
                seen = now;
                return stablePolls >= 5 && caughtUp();
            },
            catchUpTime);
        pressHotkeyUntil(VK_F1, [&] { return window.isVisible(); });
        ASSERT_TRUE(waitForRunToEnd(window)) << "the stopped run does not give the window back";
        ASSERT_TRUE(done) << "the target did not get everything the script sent";
    }

    // What the run sent: the test's own F1 reaches the focused target too.
    static std::vector<TargetEvent> runEvents(const TargetWindow& target) {
        std::vector<TargetEvent> events = target.events();
        std::erase_if(events, [](const TargetEvent& e) {
            return e.kind.starts_with("key") && e.wParam == VK_F1;
        });
        return events;
    }

    static std::vector<TargetEvent> ofKind(const std::vector<TargetEvent>& events,
                                           const char* kind) {
        std::vector<TargetEvent> found;
        std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                     [&](const TargetEvent& e) { return e.kind == kind; });
        return found;
    }
};

// The same script, with the box checked and without.
class InputWayTest : public RealInputTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InputWayTest, KeysAndNotchesArriveAsFromTheKeyboardAndMouseOnlyWithTheBoxChecked) {
    const bool real = GetParam();
    TargetWindow target(L"e2e target", targetPlace);
    const std::vector<StepRow> steps{{.position = L"0,0",
                                      .mouseAction = L"无事件",
                                      .interval = L"200",
                                      .wheelAction = L"下滚动",
                                      .wheelCount = L"1",
                                      .key = L"13",
                                      .keyCount = L"2"}};
    ASSERT_NO_FATAL_FAILURE(play({.name = L"甲", .steps = steps, .realInput = real}, target, [&] {
        const std::vector<TargetEvent> events = runEvents(target);
        return ofKind(events, "keyup").size() >= 2 && !ofKind(events, "mousewheel").empty();
    }));

    const std::vector<TargetEvent> events = runEvents(target);
    const std::vector<TargetEvent> downs = ofKind(events, "keydown");
    ASSERT_EQ(downs.size(), 2u) << ::testing::PrintToString(events);
    for (const TargetEvent& down : downs) {
        EXPECT_EQ(down.wParam, uint64_t(VK_RETURN));
        EXPECT_EQ(down.keyHeld, real) << "GetKeyState during WM_KEYDOWN";
        EXPECT_EQ(down.scanCode(), enterScanCode);
        EXPECT_FALSE(down.extendedKey());
    }
    const std::vector<TargetEvent> notches = ofKind(events, "mousewheel");
    ASSERT_EQ(notches.size(), 1u) << ::testing::PrintToString(events);
    EXPECT_EQ(notches[0].wParam >> 16, 0xFF88u) << "one notch down";
    const Point at = target.toScreen({200, 150});
    // A real notch carries the cursor's point; a posted one a fixed point.
    const uint64_t point = uint64_t(uint16_t(at.y)) << 16 | uint16_t(at.x);
    EXPECT_EQ(notches[0].lParam, real ? point : 0x0181024Bu);
}

INSTANTIATE_TEST_SUITE_P(CheckedAndNot, InputWayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Real" : "Posted"; });

TEST_F(RealInputTest, ASlowTargetGetsTheTextsAndKeysInTheScriptsOrder) {
    // Each character keeps the target busy, so it is still taking the line when the next row
    // sends its word.
    TargetWindow target(L"e2e target", targetPlace, 3ms);
    const std::wstring line(400, L'x');
    const std::wstring expected = line + L"\r结束END";
    const auto typed = [&] {
        std::wstring text;
        for (const TargetEvent& e : ofKind(runEvents(target), "char"))
            text += wchar_t(e.wParam);
        return text;
    };
    ASSERT_NO_FATAL_FAILURE(
        play({.name = L"乙",
              .steps = {{.position = L"0,0", .mouseAction = L"无事件", .text = line, .key = L"13"},
                        {.position = L"0,0", .mouseAction = L"无事件", .text = L"结束END"}},
              .realInput = true},
             target, [&] { return typed().size() >= expected.size(); }));
    EXPECT_EQ(typed(), expected);
}

} // namespace
} // namespace e2e
