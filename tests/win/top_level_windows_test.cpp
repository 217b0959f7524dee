/*
 * Checks Win32TopLevelWindows against real MessageTarget windows. It covers lookup by point, class
 * and program names, client place and DPI, z-order listing of shown windows, and the lack of a
 * place for minimised or destroyed windows.
 */
#include "message_target.h"
#include "platform/display_scale.h"
#include "platform/win32_top_level_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick::platform {
namespace {

using testing::MessageTarget;

WindowHandle handleOf(HWND window) {
    // A WindowHandle holds the HWND's value as an integer, so it compares equal to what
    // Win32TopLevelWindows returns.
    return WindowHandle(reinterpret_cast<std::uintptr_t>(window));
}

TEST(TopLevelWindows, ThePointsWindowIsItsTopLevelOneWithItsProgramClassAndPlace) {
    MessageTarget frame({300, 300, 500, 450});
    MessageTarget child({10, 10, 60, 60}, frame.hwnd);
    frame.pump();
    Win32TopLevelWindows windows;
    // The point 320,320 falls inside the child, which covers 310 to 360 on screen. atPoint still
    // gives the frame.
    const WindowHandle found = windows.atPoint(320, 320); // over the child
    ASSERT_EQ(found, handleOf(frame.hwnd));
    EXPECT_EQ(windows.className(found), "TarnwickMessageTarget");
    // The program name is the test executable's file name.
    EXPECT_EQ(windows.programName(found), "win_tests.exe");
    const std::optional<ClientPlace> place = windows.clientPlace(found);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->x, 300); // a pop-up window has no frame: its client area is all of it
    EXPECT_EQ(place->y, 300);
    EXPECT_EQ(place->dpi, windowDpi(frame.hwnd));
}

TEST(TopLevelWindows, ShownWindowsComeTopFirstAndOnlyShownOnesHaveAPlace) {
    MessageTarget lower({0, 0, 50, 50});
    MessageTarget upper({60, 0, 110, 50});
    MessageTarget hidden({120, 0, 170, 50}, nullptr, false);
    // Upper is raised so that it lies above lower whatever order creation left them in.
    SetWindowPos(upper.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    upper.pump();
    Win32TopLevelWindows windows;
    const std::vector<WindowHandle> shown = windows.visibleInZOrder();
    const auto at = [&](HWND w) { return std::find(shown.begin(), shown.end(), handleOf(w)); };
    ASSERT_NE(at(upper.hwnd), shown.end());
    ASSERT_NE(at(lower.hwnd), shown.end());
    EXPECT_LT(at(upper.hwnd), at(lower.hwnd));
    EXPECT_EQ(at(hidden.hwnd), shown.end());

    ShowWindow(lower.hwnd, SW_MINIMIZE);
    // Neither a minimised window nor a destroyed handle has a place.
    EXPECT_FALSE(windows.clientPlace(handleOf(lower.hwnd))) << "a minimised window's place";
    const HWND gone = upper.hwnd;
    DestroyWindow(gone);
    EXPECT_FALSE(windows.clientPlace(handleOf(gone)));
}

} // namespace
} // namespace tarnwick::platform
