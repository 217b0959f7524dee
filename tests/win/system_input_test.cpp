/*
 * Sends key and text-unit events through Win32SystemInput into the real system input queue, and
 * checks what a focused window of this thread receives. FocusedTarget first brings a MessageTarget
 * to the front. The tests then build InputEvent lists, insert them and pump until the messages
 * arrive.
 */
#include "message_target.h"
#include "platform/win32_system_input.h"

#include <gtest/gtest.h>

namespace tarnwick::platform {
namespace {

using testing::MessageTarget;

// In a keystroke's lParam, bit 24 flags an extended key and bits 16 to 23 hold the scan code.
constexpr uint32_t extendedBit = 1u << 24;

uint32_t scanOf(uint32_t lParam) {
    return (lParam >> 16) & 0xFF;
}

// A window of this thread in front with the keyboard focus, as the system input queue needs.
struct FocusedTarget {
    MessageTarget target{{200, 200, 300, 300}};
    FocusedTarget() {
        // This makes up to 200 tries, pumping for up to 10 ms after each one, since
        // SetForegroundWindow may not take effect at once. Clearing the received messages
        // afterwards leaves only the test's own.
        for (int tries = 0; tries < 200 && GetForegroundWindow() != target.hwnd; ++tries) {
            SetForegroundWindow(target.hwnd);
            target.pumpUntil(SIZE_MAX, 10);
        }
        SetFocus(target.hwnd);
        target.pump();
        target.received.clear();
    }
};

TEST(SystemInput, KeysArriveWithTheirScanCodeAndExtendedFlag) {
    Win32SystemInput input;
    ASSERT_EQ(input.scanCodeOf(VK_RETURN), 0x1C);
    ASSERT_EQ(input.scanCodeOf(VK_LEFT), 0x4B);
    FocusedTarget focused;
    ASSERT_EQ(GetForegroundWindow(), focused.target.hwnd);
    EXPECT_FALSE(input.foregroundOutranksUs()) << "our own window in front";

    const std::vector<InputEvent> events{
        {.code = VK_RETURN, .scanCode = 0x1C},
        {.code = VK_RETURN, .scanCode = 0x1C, .up = true},
        {.code = VK_LEFT, .scanCode = 0x4B, .extended = true},
        {.code = VK_LEFT, .scanCode = 0x4B, .extended = true, .up = true},
    };
    // insert returns how many events it put in, so every one of them was accepted.
    ASSERT_EQ(input.insert(events), events.size());
    focused.target.pumpUntil(4);
    const auto& got = focused.target.received;
    ASSERT_EQ(got.size(), 4u);
    const UINT messages[] = {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].message, messages[i]);
        EXPECT_EQ(got[i].wParam, events[i].code);
        EXPECT_EQ(scanOf(got[i].lParam), events[i].scanCode);
        EXPECT_EQ((got[i].lParam & extendedBit) != 0, events[i].extended);
    }
}

TEST(SystemInput, UnitsArriveAsPacketKeysCarryingTheUnit) {
    Win32SystemInput input;
    // unitsOf turns UTF-8 text into UTF-16 units; both characters here fit in one unit each.
    const std::u16string units = input.unitsOf("a运");
    ASSERT_EQ(units, u"a\u8FD0");
    FocusedTarget focused;
    std::vector<InputEvent> events;
    for (const char16_t unit : units)
        for (const bool up : {false, true})
            events.push_back({.kind = InputEvent::Kind::unit, .code = uint16_t(unit), .up = up});
    ASSERT_EQ(input.insert(events), events.size());
    focused.target.pumpUntil(4);
    const auto& got = focused.target.received;
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].message, i % 2 ? UINT(WM_KEYUP) : UINT(WM_KEYDOWN));
        EXPECT_EQ(got[i].wParam, uint32_t(VK_PACKET));
        if (!events[i].up) {
            // Only key-downs are checked: the upper 16 bits of their lParam carry the unit.
            EXPECT_EQ(got[i].lParam >> 16, events[i].code) << "the unit rides in the scan code";
        }
    }
}

} // namespace
} // namespace tarnwick::platform
