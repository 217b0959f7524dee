// Recording a script as a user does: "录制" in the editor of a new script, real input into the
// target window until F12, the recorded rows in the step list; then the script saved, enabled
// and played with its hotkey gives the target the same input again.
#include "driver/buttons.h"
#include "driver/editor_typing.h"
#include "driver/editor_window.h"
#include "driver/keyboard.h"
#include "driver/list_file_bytes.h"
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/recording.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "platform/win32.h"
#include "support/tray_tips.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {
namespace {

using ::testing::ElementsAreArray;

// Below the editor, which opens centred on the screen.
const Rect targetPlace{100, 820, 900, 180};
constexpr milliseconds dragStepTime = 80ms; // a user's drag: moves well over 50 ms apart

// A step row without its interval, which depends on the pace of the test.
ListRow stepRow(Point at, const wchar_t* action, const wchar_t* wheel = L"无事件",
                const wchar_t* notches = L"0", const wchar_t* text = L"无内容",
                const wchar_t* key = L"无事件", const wchar_t* presses = L"1") {
    return {pointText(at), action, L"", wheel, notches, text, key, presses, L""};
}

class RecordFlowTest : public ::testing::Test {
  protected:
    TargetWindow target{L"e2e target", targetPlace};
    TarnwickRun run;
    Process* process = nullptr;
    MainWindow main{nullptr};

    Point onTarget(Point client) const { return target.toScreen(client); }

    void tap(unsigned short key) {
        pressKey(key, 30ms);
        std::this_thread::sleep_for(30ms);
    }
};

TEST_F(RecordFlowTest, RecordedInputBecomesStepsThatPlayTheSameInputBack) {
    // Enabled before the recording: its hotkey, pressed while recording, must not play it.
    prepareScripts(run,
                   {{.name = L"甲",
                     .hotkey = L"F2",
                     .steps = {{.position = L"0,0", .mouseAction = L"无事件", .key = L"65"}}}});
    process = &run.start();
    main = waitForShownMainWindow(*process);
    ASSERT_TRUE(main.handle()) << "no main window shown";
    ASSERT_TRUE(enableScript(main, 0));
    EditorWindow editor = openNewScript(*process, main, L"录");
    ASSERT_TRUE(editor.handle()) << "no editor";
    ASSERT_TRUE(startRecording(editor)) << "the editor stays, or no tray icon stands for it";
    EXPECT_EQ(gbk(trayIconTip(trayIcons().front())), tarnwick::trayTips::recording);
    EXPECT_FALSE(main.isVisible());

    // A user takes a moment to reach the target, and the run keeps that pause: under wine a
    // click right at the start of a run can be lost while the main window is hiding.
    std::this_thread::sleep_for(500ms);
    // Into the target: a click, a word with a capital, Enter twice, two notches down.
    const Point first = sendMove(onTarget({40, 30}));
    buttonDown();
    buttonUp();
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == target.handle(); }))
        << "the click did not bring the target forward";
    settleInput();
    keyDown(VK_SHIFT);
    tap('W');
    keyUp(VK_SHIFT);
    for (unsigned short letter : {'O', 'R', 'D'})
        tap(letter);
    tap(VK_RETURN);
    tap(VK_RETURN);
    // A capture key and another script's hotkey are keys like any other now.
    tap(VK_F9);
    tap(VK_F2);
    turnWheel(-1);
    turnWheel(-1);
    // A double click, then a drag along a path.
    const Point twice = sendMove(onTarget({200, 60}));
    for (int i = 0; i < 2; ++i) {
        buttonDown();
        buttonUp();
    }
    const Point pressed = sendMove(onTarget({300, 100}));
    buttonDown();
    std::vector<Point> path;
    for (Point client : {Point{320, 110}, Point{340, 120}, Point{360, 130}, Point{380, 140}}) {
        std::this_thread::sleep_for(dragStepTime);
        path.push_back(sendMove(onTarget(client)));
    }
    const Point released = path.back();
    buttonUp();
    ASSERT_TRUE(stopRecording(editor)) << "the editor does not come back after F12";
    EXPECT_FALSE(main.isVisible()) << "a run showed the main window";
    std::vector<ListRow> expected{
        stepRow(first, L"左键单击"),
        stepRow(first, L"鼠标移动", L"无事件", L"0", L"Word"),
        stepRow(first, L"鼠标移动", L"无事件", L"0", L"无内容", L"13", L"2"),
        stepRow(first, L"鼠标移动", L"无事件", L"0", L"无内容", L"120"),
        stepRow(first, L"鼠标移动", L"无事件", L"0", L"无内容", L"113"),
        stepRow(first, L"鼠标移动", L"下滚动", L"2"),
        stepRow(twice, L"左键双击"),
        stepRow(pressed, L"左键按住"),
    };
    for (Point p : path)
        expected.push_back(stepRow(p, L"鼠标移动"));
    expected.push_back(stepRow(released, L"左键松开"));
    std::vector<ListRow> rows = editor.stepTable().rows();
    for (ListRow& row : rows) {
        ASSERT_EQ(row.size(), 9u);
        EXPECT_FALSE(row[2].empty());
        EXPECT_EQ(row[2].find_first_not_of(L"0123456789"), std::wstring::npos)
            << "interval " << testing::PrintToString(row[2]);
        row[2].clear();
    }
    EXPECT_THAT(rows, ElementsAreArray(expected));
    HWND statusBar = descendantsOfClass(editor.handle(), L"msctls_statusbar32").at(0);
    EXPECT_EQ(windowText(statusBar), L"已录制 " + std::to_wstring(expected.size()) + L" 个步骤");
    const std::filesystem::path stepFile = run.dataDirectory() / L"录" / L"录.dat";
    EXPECT_FALSE(std::filesystem::exists(stepFile)) << "recording wrote the step file";

    clickButton(editor.confirmButton());
    ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(stepFile); }))
        << "确定保存 wrote no step file";
    PostMessageW(editor.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(waitUntil([&] { return main.isVisible(); })) << "main window not shown again";
    const std::vector<TargetEvent> recordedEvents = target.events();
    EXPECT_TRUE(
        std::none_of(recordedEvents.begin(), recordedEvents.end(),
                     [](const TargetEvent& e) { return e.kind == "keydown" && e.wParam == 'A'; }))
        << "the other script played while recording";
    const std::vector<std::string> recorded = replayableKinds(recordedEvents);
    ASSERT_FALSE(recorded.empty());

    ASSERT_TRUE(enableScript(main, 1));
    const int64_t started = pressHotkeyUntil(VK_F1, [&] { return !main.isVisible(); });
    ASSERT_TRUE(waitForRunToShow(main)) << "the script does not play";
    ASSERT_TRUE(waitForRunToEnd(main, 60000ms)) << "the run does not end";
    std::vector<TargetEvent> played = target.events();
    std::erase_if(played, [&](const TargetEvent& e) { return e.ticks < started; });
    EXPECT_THAT(replayableKinds(played), ElementsAreArray(recorded));
}

} // namespace
} // namespace e2e
