// The window "使用说明": opened by the main window's button of that name, over the main window,
// with the usage text, and closed with Esc, its button or its close box.
#include "driver/buttons.h"
#include "driver/editor_typing.h"
#include "driver/help_window.h"
#include "driver/keyboard.h"
#include "driver/main_window.h"
#include "driver/tarnwick_run.h"
#include "driver/window_finding.h"
#include "platform/win32.h"

#include <gmock/gmock.h>

#include <functional>

namespace e2e {
namespace {

using ::testing::HasSubstr;

TEST(HelpWindowTest, ShowsTheUsageTextOverTheMainWindow) {
    TarnwickRun run;
    Process& process = run.start();
    const MainWindow window = waitForShownMainWindow(process);
    ASSERT_TRUE(window.handle()) << "no main window shown";

    HWND help = openHelpWindow(process, window);
    ASSERT_TRUE(help) << "no help window";
    // The main window owns the help window, which keeps it above the main window.
    EXPECT_EQ(GetWindow(help, GW_OWNER), window.handle());
    // While the help window shows, the main window must refuse input.
    EXPECT_FALSE(isEnabled(window.handle())) << "the main window takes input under the help";
    const std::wstring text = helpText(help);
    // Each term is checked on its own, so a failure names the one that is missing.
    for (const wchar_t* part : {L"添加脚本", L"Pause", L"F9", L"确定保存", L"执行次数", L"启动",
                                L"热键", L"设置定时", L"录制", L"data"})
        EXPECT_THAT(text, HasSubstr(part));
    EXPECT_TRUE(findDescendant(help, L"Button", L"确定"));
}

TEST(HelpWindowTest, ClosesWithEscItsButtonAndItsCloseBox) {
    struct Case {
        const char* what;
        std::function<void(HWND help)> close;
    };
    const Case cases[] = {
        {"Esc",
         [](HWND help) {
             // Esc reaches only the window with the focus, so wait until the help window is in
             // front and let input settle before pressing the key.
             ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == help; }));
             settleInput();
             pressKey(VK_ESCAPE);
         }},
        {"确定", [](HWND help) { clickButton(findDescendant(help, L"Button", L"确定")); }},
        {"the close box", [](HWND help) { PostMessageW(help, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    TarnwickRun run;
    Process& process = run.start();
    const MainWindow window = waitForShownMainWindow(process);
    ASSERT_TRUE(window.handle()) << "no main window shown";
    // All three cases share one run of the program, so each close must leave the main window
    // enabled and the program running for the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND help = openHelpWindow(process, window);
        ASSERT_TRUE(help) << "no help window";
        c.close(help);
        EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(help); })) << "help stays open";
        EXPECT_TRUE(waitUntil([&] { return isEnabled(window.handle()); }));
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(process.isRunning());
    }
}

} // namespace
} // namespace e2e
