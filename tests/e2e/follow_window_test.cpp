// Steps that follow their window, end to end: a click captured in the target window with
// "跟随窗口" checked lands on the same client point however often the target moves; with the
// target gone the run clicks nothing, stops and says so once the main window is back; a script
// without the box plays its screen point.
#include "driver/editor_settings_file.h"
#include "driver/editor_typing.h"
#include "driver/editor_window.h"
#include "driver/files.h"
#include "driver/main_window.h"
#include "driver/message_box.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/program_paths.h"
#include "driver/send_message.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "platform/win32.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace e2e {
namespace {

// Below the editor, which opens at its own place for an existing script.
const Rect targetPlace{300, 840, 400, 150};
const Point clientPoint{40, 30};
constexpr wchar_t noticeTitle[] = L"提示";
constexpr wchar_t missingNotice[] = L"找不到目标窗口,脚本已停止!";
// The run waits 5 s for a missing window; the notice comes after that, however loaded the
// machine is.
constexpr milliseconds missingTimeout = 60000ms;

class FollowWindowTest : public ::testing::Test {
  protected:
    std::optional<TargetWindow> target{std::in_place, L"e2e target", targetPlace};
    TarnwickRun run;
    Process* process = nullptr;
    MainWindow main{nullptr};

    void start(const std::vector<PreparedScript>& scripts) {
        prepareScripts(run, scripts);
        process = &run.start();
        main = waitForShownMainWindow(*process);
        ASSERT_TRUE(main.handle()) << "no main window shown";
    }

    Point onScreen(Point client) const { return target->toScreen(client); }
    // The window cell the program writes for the client point of the target.
    std::wstring targetCell(Point client) const {
        return std::filesystem::path(targetExePath()).filename().wstring() + L"|" +
               pointText(client) + L"|96|" + windowClassName(target->handle());
    }

    static HWND windowAt(Point screen) {
        return GetAncestor(WindowFromPoint({screen.x, screen.y}), GA_ROOT);
    }
    static std::vector<std::wstring> describe(const std::vector<HWND>& windows) {
        std::vector<std::wstring> descriptions;
        for (HWND window : windows) {
            if (!window) {
                descriptions.push_back(L"no window");
                continue;
            }
            const Rect place = screenRect(window);
            descriptions.push_back(windowClassName(window) + L" \"" + windowText(window) +
                                   L"\" at " + pointText({place.x, place.y}));
        }
        return descriptions;
    }
    std::vector<TargetEvent> lastEvents() const {
        std::vector<TargetEvent> events = target->events();
        events.erase(events.begin(), events.end() - std::min<ptrdiff_t>(6, std::ssize(events)));
        return events;
    }

    std::vector<TargetEvent> clicks() const {
        std::vector<TargetEvent> downs = target->events();
        std::erase_if(downs, [](const TargetEvent& e) { return e.kind != "lbuttondown"; });
        return downs;
    }

    // One run with the start hotkey, until it has clicked and given the window back.
    void playForAClick() {
        const size_t before = clicks().size();
        bool runShown = false;
        // What lay at the click point while the run showed, each window once in turn; only
        // looked up here, so the polls send the target nothing while it waits for the click.
        std::vector<HWND> seenAtPoint;
        const auto clicked = [&] {
            if (!main.isVisible()) {
                runShown = true;
                const HWND seen = windowAt(onScreen(clientPoint));
                if (seenAtPoint.empty() || seenAtPoint.back() != seen)
                    seenAtPoint.push_back(seen);
            }
            return clicks().size() > before;
        };
        pressHotkeyUntil(VK_F1, clicked);
        ASSERT_TRUE(waitUntil(clicked))
            << "no click came; the run " << (runShown ? "started" : "never started")
            << "; at its point while the run showed: "
            << testing::PrintToString(describe(seenAtPoint)) << "; the cursor now at "
            << cursorPosition() << ", the point at " << onScreen(clientPoint)
            << ", the target's last events: " << testing::PrintToString(lastEvents());
        ASSERT_TRUE(waitForRunToEnd(main)) << "the window does not come back after the run";
    }

    void moveTarget(Point to) {
        SetWindowPos(target->handle(), nullptr, to.x, to.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(waitUntil([&] {
            const Rect now = screenRect(target->handle());
            return now.x == to.x && now.y == to.y;
        })) << "the target did not move to "
            << to;
    }

    // Opens the script of the first row, checks "跟随窗口", captures a left click at the
    // target's client point with Pause and closes the editor.
    void captureClickInTarget() {
        doubleClick(main.scriptTable().rowCentre(0));
        EditorWindow editor = waitForEditorWindow(*process);
        ASSERT_TRUE(editor.handle()) << "no editor";
        HWND follow = editor.button(L"跟随窗口");
        ASSERT_TRUE(follow) << "no 跟随窗口 box";
        click(screenCentre(follow));
        ASSERT_TRUE(waitUntil([&] {
            return sendWithTimeout(follow, BM_GETCHECK, 0, 0).value_or(0) == BST_CHECKED;
        })) << "the box does not check";
        ASSERT_TRUE(chooseComboEntry(editor.mouseActionCombo(), 1));
        ASSERT_TRUE(retypeField(editor.intervalEdit(), L"0"));
        const Point at = onScreen(clientPoint);
        moveCursor(at);
        ASSERT_TRUE(waitUntil([&] { return windowText(editor.cursorLabel()) == pointText(at); }))
            << "the cursor label never showed the point";
        RemoteListView steps = editor.stepTable();
        pressHotkeyUntil(VK_PAUSE, [&] { return steps.rowCount() == 1; });
        ASSERT_TRUE(waitUntil([&] { return steps.rowCount() == 1; })) << "Pause captured nothing";
        EXPECT_EQ(steps.cellText(0, 0), pointText(at)) << "the position keeps the screen point";
        EXPECT_EQ(steps.cellText(0, 1), L"左键单击");
        EXPECT_EQ(steps.cellText(0, 8), targetCell(clientPoint));
        PostMessageW(editor.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return main.isVisible(); })) << "main window not shown again";
    }
};

TEST_F(FollowWindowTest, ACapturedClickLandsOnItsClientPointAfterEveryMoveOfTheTarget) {
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"跟随"}}));
    ASSERT_NO_FATAL_FAILURE(captureClickInTarget());
    const std::optional<std::string> settings =
        readFileBytes(run.dataDirectory() / L"跟随" / L"跟随.ini");
    ASSERT_TRUE(settings) << "no settings file";
    EXPECT_THAT(profileValues(*settings),
                ::testing::Contains(ProfileValue{L"跟随窗口", L"是否", L"是"}));
    ASSERT_TRUE(enableScript(main, 0));

    // Under wine a click waits in the target's queue until the target reads it, and is dropped
    // if a window of another program lies at its point by then; the main window comes back the
    // moment the run ends, so the point never lies where the main window shows.
    const Rect mainPlace = screenRect(main.handle());
    const Rect targetNow = screenRect(target->handle());
    const Point pointNow = onScreen(clientPoint);
    const auto underMain = [&](Point targetAt) {
        const int x = targetAt.x + pointNow.x - targetNow.x;
        const int y = targetAt.y + pointNow.y - targetNow.y;
        return x >= mainPlace.x && x < mainPlace.x + mainPlace.width && y >= mainPlace.y &&
               y < mainPlace.y + mainPlace.height;
    };
    int moves = 0;
    for (int step = 0; moves < 20; ++step) {
        // Places all over the screen the tests are written for (1280 x 1024), the target whole.
        const Point to{20 + (step * 173) % 840, 60 + (step * 311) % 800};
        if (underMain(to))
            continue;
        SCOPED_TRACE(::testing::Message() << "move " << moves << " to " << to);
        ASSERT_NO_FATAL_FAILURE(moveTarget(to));
        ASSERT_NO_FATAL_FAILURE(playForAClick());
        EXPECT_EQ(clicks().back().position, clientPoint);
        EXPECT_EQ(cursorPosition(), onScreen(clientPoint));
        ++moves;
    }
    EXPECT_EQ(clicks().size(), 20u);
}

TEST_F(FollowWindowTest, WithTheTargetClosedNothingIsClickedAndTheRunStopsWithANotice) {
    const Point screenPoint = onScreen(clientPoint);
    ASSERT_NO_FATAL_FAILURE(
        start({{.name = L"跟随",
                .steps = {{.position = pointText(screenPoint),
                           .mouseAction = L"左键单击",
                           .window = targetCell(clientPoint)},
                          {.position = pointText(screenPoint), .mouseAction = L"左键单击"}},
                .followWindow = true}}));
    HWND gone = target->handle();
    target.reset();
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(gone); })) << "the target stays";
    ASSERT_TRUE(enableScript(main, 0));
    const Point away{1200, 900};
    moveCursor(away);

    pressHotkeyUntil(VK_F1, [&] { return !main.isVisible(); });
    HWND box = waitForMessageBox(process->id(), noticeTitle, missingTimeout);
    ASSERT_TRUE(box) << "no notice";
    EXPECT_TRUE(main.isVisible()) << "the notice came before the main window";
    EXPECT_TRUE(waitUntil([] { return trayIcons().empty(); })) << "the run's tray icon stays";
    EXPECT_EQ(messageBoxText(box), missingNotice);
    EXPECT_EQ(cursorPosition(), away) << "a step of the stopped run moved the cursor";
    pressOk(box);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); })) << "the notice stays";
}

TEST_F(FollowWindowTest, AScriptWithoutTheBoxPlaysItsScreenPoint) {
    // The cell names another client point: read, it would move the click.
    ASSERT_NO_FATAL_FAILURE(start({{.name = L"屏幕",
                                    .steps = {{.position = pointText(onScreen(clientPoint)),
                                               .mouseAction = L"左键单击",
                                               .window = targetCell({200, 100})}}}}));
    ASSERT_TRUE(enableScript(main, 0));
    ASSERT_NO_FATAL_FAILURE(playForAClick());
    EXPECT_EQ(clicks().back().position, clientPoint);
}

} // namespace
} // namespace e2e
