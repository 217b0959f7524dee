// Playing a script with its start hotkey, end to end: the Start button binds the hotkey, a real
// key press plays the steps into the window under the cursor with their waits, a second press
// stops the run at once, and the Stop button releases the binding and stops the run.
#include "driver/list_file_bytes.h"
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/win32.h"
#include "support/tray_tips.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

namespace e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const Rect targetPlace{700, 100, 400, 300};
const Point clientPoint{40, 30};
// How long the program gets to show that a press did nothing.
constexpr milliseconds quietTime = 700ms;
// A timer wait may end a tick early, and message times count whole milliseconds.
constexpr double timingSlackMs = 5;

// A row that presses one key at the cursor and nothing else: about 300 ms with its interval,
// well above the time a stopping press takes to reach the run flags.
StepRow keyRow(const wchar_t* key) {
    return {.position = L"0,0", .mouseAction = L"无事件", .interval = L"200", .key = key};
}

std::vector<StepRow> keyRows(const wchar_t* key, int count) {
    return std::vector<StepRow>(static_cast<size_t>(count), keyRow(key));
}

// One key press a row, a row every 100 ms, for as long as nobody stops it.
PreparedScript endlessKeyScript(const wchar_t* name, const wchar_t* key) {
    return {.name = name,
            .loops = L"100000",
            .steps = {{.position = L"0,0", .mouseAction = L"无事件", .key = key}}};
}

class HotkeyPlayTest : public ::testing::Test {
  protected:
    CursorAway cursorAway;
    TargetWindow target{L"e2e target", targetPlace};
    TarnwickRun run;
    MainWindow window{nullptr};

    std::wstring positionText(Point client) const { return pointText(target.toScreen(client)); }

    void start(const std::vector<PreparedScript>& scripts) {
        prepareScripts(run, scripts);
        window = waitForShownMainWindow(run.start());
        ASSERT_TRUE(window.handle()) << "no main window shown";
        ASSERT_EQ(window.scriptTable().rowCount(), static_cast<int>(scripts.size()));
    }

    // Key rows play at the cursor without moving it: put it over the target.
    void cursorOverTarget() const { moveCursor(target.toScreen({200, 150})); }

    // What the runner sent: the target's log without the test's own hotkey presses, which
    // reach whichever window has the focus.
    std::vector<TargetEvent> runnerEvents() const {
        std::vector<TargetEvent> events = target.events();
        std::erase_if(events, [](const TargetEvent& e) {
            return e.kind.starts_with("key") && e.wParam >= VK_F1 && e.wParam <= VK_F12;
        });
        return events;
    }

    // Key-down events of this key, in order.
    std::vector<TargetEvent> keyDowns(unsigned key) const {
        std::vector<TargetEvent> downs;
        for (const TargetEvent& e : runnerEvents())
            if (e.kind == "keydown" && e.wParam == key)
                downs.push_back(e);
        return downs;
    }

    double msBetween(int64_t from, int64_t to) const {
        return static_cast<double>(to - from) * 1000.0 /
               static_cast<double>(target.ticksPerSecond());
    }

    static double sentMsBetween(const TargetEvent& from, const TargetEvent& to) {
        return static_cast<int32_t>(to.sentMs - from.sentMs);
    }

    // The events of a kind that reached the target after this moment.
    long eventsAfter(int64_t moment, const char* kind) const {
        const std::vector<TargetEvent> events = runnerEvents();
        return std::count_if(events.begin(), events.end(), [&](const TargetEvent& e) {
            return e.ticks > moment && e.kind == kind;
        });
    }

    // Presses a hotkey until the run gives the window back; gives the message clock (ms, as
    // TargetEvent::sentMs) at the key-down.
    uint32_t stopRunWith(unsigned short key) const {
        std::optional<uint32_t> downMs;
        pressHotkeyUntil(key, [&] {
            if (!downMs)
                downMs = GetTickCount();
            return window.isVisible();
        });
        return downMs.value_or(0);
    }

    // The events of a kind the runner sent after the given message time (GetTickCount): a
    // target busy for a moment gets some of what was sent before it later.
    long eventsSentAfter(uint32_t ms, const char* kind) const {
        const std::vector<TargetEvent> events = runnerEvents();
        return std::count_if(events.begin(), events.end(), [&](const TargetEvent& e) {
            return static_cast<int32_t>(e.sentMs - ms) > 0 && e.kind == kind;
        });
    }

    std::wstring caption() const { return windowText(window.handle()); }
    std::wstring cell(int row, int column) const {
        return window.scriptTable().cellText(row, column);
    }
};

TEST_F(HotkeyPlayTest, HotkeyPlaysEveryPartOfAStepIntoTheWindowUnderTheCursorAfterItsWaits) {
    constexpr double interval = 300;
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"甲",
                                    .steps = {{.position = positionText(clientPoint),
                                               .mouseAction = L"左键单击",
                                               .interval = L"300",
                                               .wheelAction = L"下滚动",
                                               .wheelCount = L"2",
                                               .text = L"ab运行",
                                               .key = L"13",
                                               .keyCount = L"2"}}}}));
    ASSERT_TRUE(enableScript(window, 0));
    EXPECT_EQ(cell(0, scriptColumn::identifier), L"1000001");
    EXPECT_FALSE(isEnabled(window.button(L"启动")));
    EXPECT_TRUE(isEnabled(window.button(L"停用")));

    const int64_t pressed = pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitForRunToShow(window)) << "the window stays up while the script plays";
    const std::vector<HWND> icons = trayIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(gbk(trayIconTip(icons.front())), tarnwick::trayTips::program);
    EXPECT_EQ(caption(), L"Tarnwick1.0--运行");
    ASSERT_TRUE(waitForRunToEnd(window)) << "the window does not come back after the run";

    // A posted key-down becomes a character only when the target translates it, so the
    // character lands before or after the already posted key-up depending on how busy the
    // target was; put it after the key-up so the order checked is the runner's.
    std::vector<TargetEvent> events = runnerEvents();
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i - 1].kind == "char" && events[i].kind == "keyup" &&
            events[i - 1].wParam == events[i].wParam)
            std::swap(events[i - 1], events[i]);
    const auto event = [](const char* kind, uint64_t wParam) {
        return ::testing::AllOf(::testing::Field(&TargetEvent::kind, kind),
                                ::testing::Field(&TargetEvent::wParam, wParam));
    };
    const uint64_t wheelDown = 0xFF880010u;
    ASSERT_THAT(events, ElementsAre(event("lbuttondown", MK_LBUTTON), event("lbuttonup", 0),
                                    event("mousewheel", wheelDown), event("mousewheel", wheelDown),
                                    event("char", 'a'), event("char", 'b'), event("char", 0x8FD0),
                                    event("char", 0x884C), event("char", 0), event("keydown", 13),
                                    event("keyup", 13), event("char", 13), event("keydown", 13),
                                    event("keyup", 13), event("char", 13)))
        << ::testing::PrintToString(events);
    EXPECT_EQ(events[0].position, clientPoint);
    EXPECT_EQ(events[2].lParam, 0x0181024Bu) << "the fixed wheel point";
    EXPECT_EQ(events[9].lParam, 0x001C0001u);
    EXPECT_EQ(events[10].lParam, 0xC01C0001u);
    EXPECT_EQ(cursorPosition(), target.toScreen(clientPoint));

    // From the press, the time the target got the event: it comes no earlier than it was sent.
    struct WaitFromPress {
        const char* what;
        size_t to;
        double atLeastMs;
    };
    const WaitFromPress fromPress[] = {
        {"key down to click: row, interval, button", 0, 100 + interval + 20},
        {"key down to first notch: row, interval, button, notch", 2, 100 + interval + 20 + 50},
    };
    for (const WaitFromPress& wait : fromPress)
        EXPECT_GE(msBetween(pressed, events[wait.to].ticks), wait.atLeastMs - timingSlackMs)
            << wait.what;
    // Between two events, the times they were sent: a target busy when the first came would
    // shorten the gap between their deliveries.
    struct WaitBetween {
        const char* what;
        size_t from;
        size_t to;
        double atLeastMs;
    };
    const WaitBetween between[] = {
        {"between notches", 2, 3, 50},
        {"last notch to text: before it and before entering it", 3, 4, 50 + 50},
        {"text to first key press", 8, 9, interval},
        {"between key presses", 10, 12, interval},
    };
    for (const WaitBetween& wait : between)
        EXPECT_GE(sentMsBetween(events[wait.from], events[wait.to]), wait.atLeastMs - timingSlackMs)
            << wait.what;
    EXPECT_EQ(cell(0, scriptColumn::state), L"启用") << "a run leaves the script enabled";
}

TEST_F(HotkeyPlayTest, SecondPressStopsTheRunWithinOneRow) {
    constexpr int rows = 12;
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"乙", .steps = keyRows(L"65", rows)}}));
    ASSERT_TRUE(enableScript(window, 0));
    cursorOverTarget();

    pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitUntil([&] { return keyDowns('A').size() >= 2; })) << "the script does not play";
    const uint32_t stopped = stopRunWith(VK_F1);
    ASSERT_TRUE(waitForRunToEnd(window)) << "the stopped run does not give the window back";
    EXPECT_EQ(caption(), L"Tarnwick1.0--停止");

    const std::vector<TargetEvent> presses = keyDowns('A');
    EXPECT_LE(eventsSentAfter(stopped, "keydown"), 1) << "only the row in hand may finish";
    EXPECT_LT(presses.size(), static_cast<size_t>(rows));
    // A wrongly started run would press again a row later.
    EXPECT_FALSE(waitUntil(
        [&] { return !window.isVisible() || keyDowns('A').size() > presses.size(); }, quietTime))
        << "the stopping press started a run of its own";
    EXPECT_EQ(cell(0, scriptColumn::state), L"启用");
}

TEST_F(HotkeyPlayTest, AnotherScriptsHotkeyStopsTheRunWithoutStartingItsScript) {
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"甲", .hotkey = L"F1", .steps = keyRows(L"65", 12)},
                                   {.name = L"乙", .hotkey = L"F2", .steps = keyRows(L"66", 3)}}));
    ASSERT_TRUE(enableScript(window, 0));
    ASSERT_TRUE(enableScript(window, 1));
    EXPECT_EQ(cell(0, scriptColumn::identifier), L"1000001");
    EXPECT_EQ(cell(1, scriptColumn::identifier), L"1000002");
    cursorOverTarget();

    pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitUntil([&] { return keyDowns('A').size() >= 2; })) << "the script does not play";
    const uint32_t stopped = stopRunWith(VK_F2);
    ASSERT_TRUE(waitForRunToEnd(window));
    EXPECT_EQ(caption(), L"Tarnwick1.0--停止");
    EXPECT_LE(eventsSentAfter(stopped, "keydown"), 1) << "only the row in hand may finish";
    EXPECT_FALSE(
        waitUntil([&] { return !window.isVisible() || !keyDowns('B').empty(); }, quietTime))
        << "the second script played";
}

TEST_F(HotkeyPlayTest, StopButtonReleasesTheBindingSoTheKeyNoLongerPlays) {
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"甲", .steps = keyRows(L"65", 1)}}));
    ASSERT_TRUE(enableScript(window, 0));
    ASSERT_TRUE(disableScript(window, 0));
    EXPECT_EQ(cell(0, scriptColumn::identifier), L"");
    EXPECT_TRUE(isEnabled(window.button(L"启动")));
    EXPECT_FALSE(isEnabled(window.button(L"停用")));
    cursorOverTarget();

    const auto runShows = [&] { return !window.isVisible() || !trayIcons().empty(); };
    pressHotkeyUntil(VK_F1, runShows, quietTime);
    EXPECT_FALSE(waitUntil(runShows, quietTime)) << "a released hotkey started a run";
    EXPECT_THAT(runnerEvents(), ElementsAre());
    EXPECT_EQ(caption(), L"Tarnwick1.0");

    // The released binding comes back with the identifier it had.
    ASSERT_TRUE(enableScript(window, 0));
    EXPECT_EQ(cell(0, scriptColumn::identifier), L"1000001");
}

TEST_F(HotkeyPlayTest, TwoRowsOnOneHotkeyShareItsBindingAndTheUpperRowPlays) {
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"上", .steps = keyRows(L"65", 1)},
                                   {.name = L"下", .steps = keyRows(L"66", 1)}}));
    ASSERT_TRUE(enableScript(window, 0));
    ASSERT_TRUE(enableScript(window, 1));
    EXPECT_THAT((std::vector<std::wstring>{cell(0, scriptColumn::identifier),
                                           cell(1, scriptColumn::identifier)}),
                ElementsAreArray({L"1000001", L"1000001"}));
    cursorOverTarget();

    pressHotkeyUntil(VK_F1, [&] { return !keyDowns('A').empty(); });
    // A one-row run can be over before a poll sees the window hidden: wait for its key.
    ASSERT_TRUE(waitUntil([&] { return !keyDowns('A').empty(); })) << "the upper row did not play";
    ASSERT_TRUE(waitForRunToEnd(window));
    EXPECT_EQ(keyDowns('A').size(), 1u);
    EXPECT_FALSE(
        waitUntil([&] { return !window.isVisible() || !keyDowns('B').empty(); }, quietTime))
        << "the lower row played too";
}

TEST_F(HotkeyPlayTest, DoubleClickStepsReachTheWindowAsDoubleClicks) {
    const std::wstring at = positionText(clientPoint);
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"双击",
                                    .steps = {{.position = at, .mouseAction = L"左键双击"},
                                              {.position = at, .mouseAction = L"右键双击"}}}}));
    ASSERT_TRUE(enableScript(window, 0));

    pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitForRunToEnd(window));
    std::vector<std::string> kinds;
    for (const TargetEvent& e : runnerEvents())
        kinds.push_back(e.kind);
    // The target's class takes double clicks: the second press of each pair is one.
    EXPECT_THAT(kinds, ElementsAre("lbuttondown", "lbuttonup", "lbuttondblclk", "lbuttonup",
                                   "rbuttondown", "rbuttonup", "rbuttondblclk", "rbuttonup"));
}

TEST_F(HotkeyPlayTest, AStoppedLongRunGivesTheWindowBackAtOnceAndTheNextPressPlaysOneRun) {
    ASSERT_NO_FATAL_FAILURE(start({endlessKeyScript(L"长", L"65")}));
    ASSERT_TRUE(enableScript(window, 0));
    cursorOverTarget();

    pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitUntil([&] { return keyDowns('A').size() >= 10; }))
        << "the script does not play";
    pressHotkeyUntil(VK_F1, [&] { return window.isVisible(); });
    // Not after 100000 passes of 100 ms: the wait gives up long before that.
    ASSERT_TRUE(waitForRunToEnd(window)) << "the stopped run keeps the window hidden";
    EXPECT_EQ(caption(), L"Tarnwick1.0--停止");
    // The stop is in force once the window is back: one press may have been on its way, and
    // nothing is sent after it.
    const uint32_t shown = GetTickCount();
    EXPECT_FALSE(waitUntil([&] { return eventsSentAfter(shown, "keydown") > 1; }, quietTime))
        << "the stopped run went on pressing";

    // The next press starts one fresh run: one press a row, not two runs side by side.
    const int64_t restarted = pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitUntil([&] { return eventsAfter(restarted, "keydown") >= 8; }))
        << "the next press did not play";
    std::vector<TargetEvent> presses;
    for (const TargetEvent& e : keyDowns('A'))
        if (e.ticks > restarted)
            presses.push_back(e);
    for (size_t i = 1; i < presses.size(); ++i)
        EXPECT_GE(sentMsBetween(presses[i - 1], presses[i]), 100 - timingSlackMs)
            << "press " << i << " came sooner than a row's wait";
    pressHotkeyUntil(VK_F1, [&] { return window.isVisible(); });
    ASSERT_TRUE(waitForRunToEnd(window));
}

TEST_F(HotkeyPlayTest, StopButtonDuringARunStopsIt) {
    ASSERT_NO_FATAL_FAILURE(start({endlessKeyScript(L"停", L"65")}));
    ASSERT_TRUE(enableScript(window, 0));
    cursorOverTarget();

    pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitForRunToShow(window));
    ASSERT_TRUE(waitUntil([&] { return keyDowns('A').size() >= 2; })) << "the script does not play";
    // The user brings the main window back from the tray and disables the playing script.
    const std::vector<HWND> icons = trayIcons();
    ASSERT_EQ(icons.size(), 1u);
    doubleClick(screenCentre(icons.front()));
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); })) << "the tray did not show it";
    ASSERT_TRUE(disableScript(window, 0));
    const uint32_t stopped = GetTickCount();
    ASSERT_TRUE(waitForTrayIconCount(0)) << "the run goes on";
    EXPECT_LE(eventsSentAfter(stopped, "keydown"), 1) << "only a press already on its way";
    const uint32_t ended = GetTickCount();
    EXPECT_FALSE(waitUntil([&] { return eventsSentAfter(ended, "keydown") > 0; }, quietTime))
        << "the run went on pressing";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(cell(0, scriptColumn::identifier), L"") << "the binding is released as before";
}

TEST_F(HotkeyPlayTest, ARunStoppedWhileAButtonIsHeldLetsItGo) {
    PreparedScript script{.name = L"按住", .steps = keyRows(L"65", 12)};
    script.steps.insert(script.steps.begin(),
                        {.position = positionText(clientPoint), .mouseAction = L"左键按住"});
    ASSERT_NO_FATAL_FAILURE(start({script}));
    ASSERT_TRUE(enableScript(window, 0));

    pressHotkeyUntil(VK_F1, [&] { return !window.isVisible(); });
    ASSERT_TRUE(waitUntil([&] { return keyDowns('A').size() >= 2; })) << "the script does not play";
    const int64_t stopped = pressHotkeyUntil(VK_F1, [&] { return window.isVisible(); });
    ASSERT_TRUE(waitForRunToEnd(window));
    ASSERT_TRUE(waitUntil([&] { return eventsAfter(stopped, "lbuttonup") == 1; }))
        << "the left button stays held: " << ::testing::PrintToString(runnerEvents());
    EXPECT_EQ(eventsAfter(0, "lbuttondown"), 1);
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0) << "the system still sees the button down";
}

} // namespace
} // namespace e2e
