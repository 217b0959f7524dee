/*
 * Tests the DateTimePicker control and runModal on real windows. The fixture builds the picker
 * inside the window's onCreated handler, so the picker exists as soon as create returns. The modal
 * tests act on the window from a second thread, as a user would. runModal must return once the
 * window is hidden, whether by its own button or by a close request, and the owner must be enabled
 * again.
 */
#include "platform/button.h"
#include "platform/date_time_picker.h"
#include "platform/modal_loop.h"
#include "platform/process.h"
#include "platform/win32.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarnwick::platform {
namespace {

class DateTimePickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        initialiseCommonControls();
        // The handler is set before create, because the picker is made while the window is being
        // created.
        window.onCreated = [&] { ASSERT_TRUE(picker.create(window, {8, 8, 184, 28, ""})); };
        ASSERT_TRUE(window.create({"picker test", 0, 0, 374, 79}));
    }
    std::wstring shownText() const {
        wchar_t text[64] = {};
        GetWindowTextW(picker.handle(), text, 64);
        return text;
    }

    Window window;
    DateTimePicker picker;
};

// Only the date is compared; the time can change between GetLocalTime and the picker's read.
TEST_F(DateTimePickerTest, StartsAtTheCurrentLocalTime) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const DateTime value = picker.value();
    EXPECT_EQ(value.year, now.wYear);
    EXPECT_EQ(value.month, now.wMonth);
    EXPECT_EQ(value.day, now.wDay);
}

// The format decides the shown text, with zero padding, while value() gives the same fields
// whatever the format.
TEST_F(DateTimePickerTest, GivesBackTheValueToTheSecondInTheSetFormat) {
    picker.setFormat("yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(picker.setValue({2024, 3, 5, 9, 7, 0}));
    EXPECT_EQ(picker.value(), (DateTime{2024, 3, 5, 9, 7, 0}));
    EXPECT_EQ(shownText(), L"2024-03-05 09:07:00");
    ASSERT_TRUE(picker.setValue({2024, 12, 31, 23, 59, 59}));
    EXPECT_EQ(shownText(), L"2024-12-31 23:59:59");
}

// Clicks the button of the window with the caption from another thread, as a user would,
// until the window goes (a click before it is active can be lost); after 30 s it closes it so
// that a failing test does not hang.
void clickUntilGone(const wchar_t* caption) {
    bool seen = false;
    // The loop polls every 20 ms. The seen flag stops it returning before the window has first
    // appeared, and it returns once the window is gone after that.
    for (const ULONGLONG end = GetTickCount64() + 30000; GetTickCount64() < end;) {
        HWND window = FindWindowW(nullptr, caption);
        if (window && IsWindowVisible(window)) {
            seen = true;
            SendMessageW(FindWindowExW(window, nullptr, L"Button", nullptr), BM_CLICK, 0, 0);
        } else if (seen) {
            return;
        }
        Sleep(20);
    }
    // This line runs only when 30 s pass with the window still shown or never seen.
    PostMessageW(FindWindowW(nullptr, caption), WM_CLOSE, 0, 0);
}

TEST(ModalLoop, RunsUntilTheWindowHidesAndGivesTheOwnerBack) {
    Window owner;
    ASSERT_TRUE(owner.create({"modal owner", 0, 0, 300, 200}));
    owner.show();
    Window modal;
    Button ok;
    bool clicked = false;
    bool ownerDisabledMeanwhile = false;
    modal.onCreated = [&] { ok.create(modal, {8, 8, 80, 28, "OK"}); };
    ok.onClick = [&] {
        clicked = true;
        // The owner's enabled state is read inside the click, while runModal is still running.
        ownerDisabledMeanwhile = !IsWindowEnabled(owner.handle());
        modal.hide();
    };
    ASSERT_TRUE(modal.create({"modal under test", 0, 0, 374, 79}));
    std::thread user(clickUntilGone, L"modal under test");
    runModal(modal, owner.handle());
    user.join();
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(ownerDisabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(owner.handle()));
    EXPECT_FALSE(modal.isVisible());
}

// The close handler only hides the window, and runModal still returns, with no owner given.
TEST(ModalLoop, AClosedWindowEndsItToo) {
    Window modal;
    modal.onCloseRequest = [&] {
        modal.hide();
        return false;
    };
    ASSERT_TRUE(modal.create({"modal closed", 0, 0, 374, 79}));
    std::thread user([&] {
        // The thread waits up to 300 tries of 10 ms for the window to show before posting the
        // close.
        for (int tries = 0; tries < 300 && !IsWindowVisible(modal.handle()); ++tries)
            Sleep(10);
        PostMessageW(modal.handle(), WM_CLOSE, 0, 0);
    });
    runModal(modal, nullptr);
    user.join();
    EXPECT_FALSE(modal.isVisible());
}

} // namespace
} // namespace tarnwick::platform
