/*
 * Tests absoluteMousePoint, which maps a pixel of a virtual-screen rectangle to the 0–65535
 * absolute coordinates used for injected mouse input. Each result is mapped back with the system's
 * rule, and the original pixel must come back. Points off the screen must land on the nearest edge
 * pixel. A live test then sends a right-button release at each corner of the real virtual screen
 * to a topmost window covering all of it.
 */
#include "message_target.h"
#include "platform/absolute_mouse_point.h"
#include "platform/win32_input_primitives.h"
#include "player/input_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick::platform {
namespace {

using testing::MessageTarget;

// How the system turns an absolute coordinate back into a pixel.
int32_t pixelOf(uint32_t absolute, int32_t origin, int32_t extent) {
    return origin + int32_t((int64_t(absolute) * extent) >> 16);
}

// Screens of one and several monitors at 96, 120, 144 and 192 DPI, some reaching left of and
// above the primary one.
const RECT screens[] = {
    {0, 0, 1024, 768},         {0, 0, 2400, 1350},     {-1280, 0, 1920, 1080},
    {-2880, -360, 3840, 1800}, {0, -2160, 7680, 2160}, {0, 0, 1, 1},
};

TEST(AbsoluteMousePoint, EveryPixelOfTheVirtualScreenComesBackExactly) {
    for (const RECT& s : screens) {
        SCOPED_TRACE(::testing::Message()
                     << s.left << "," << s.top << " to " << s.right << "," << s.bottom);
        const int32_t width = s.right - s.left;
        const int32_t height = s.bottom - s.top;
        // The loop walks the diagonal and holds the shorter side at its last pixel, so every
        // column and every row is checked at least once. The 1x1 screen checks its single pixel.
        for (int32_t i = 0; i < std::max(width, height); ++i) {
            const POINT p{s.left + std::min(i, width - 1), s.top + std::min(i, height - 1)};
            const AbsoluteMousePoint a = absoluteMousePoint(p, s);
            ASSERT_LE(a.x, 65535u);
            ASSERT_LE(a.y, 65535u);
            ASSERT_EQ(pixelOf(a.x, s.left, width), p.x);
            ASSERT_EQ(pixelOf(a.y, s.top, height), p.y);
        }
    }
}

// Right and bottom are exclusive: 1920,1080 must land on 1919,1079. The extreme int32 values must
// clamp without overflowing.
TEST(AbsoluteMousePoint, APointOffTheScreenGoesToItsNearestEdge) {
    const RECT s{-1280, -200, 1920, 1080};
    struct Case {
        LONG x, y, wantX, wantY;
    } cases[] = {
        {-5000, 100, -1280, 100},
        {1920, 1080, 1919, 1079},
        {100, -201, 100, -200},
        {INT32_MIN, INT32_MAX, -1280, 1079},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        const AbsoluteMousePoint a = absoluteMousePoint({c.x, c.y}, s);
        EXPECT_EQ(pixelOf(a.x, s.left, s.right - s.left), c.wantX);
        EXPECT_EQ(pixelOf(a.y, s.top, s.bottom - s.top), c.wantY);
    }
}

TEST(AbsoluteMousePoint, AButtonAtEachCornerOfTheScreenLandsOnThatPixel) {
    const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int32_t top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int32_t right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    const int32_t bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
    // The cover starts at the virtual-screen origin, so the client coordinates in lParam are the
    // corner minus left and top.
    MessageTarget cover({left, top, right + 1, bottom + 1});
    SetWindowPos(cover.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    cover.pump();
    const POINT corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    for (const POINT& p : corners) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        cover.received.clear();
        // The cursor starts at the centre, so only the click can have moved it onto the corner
        // that GetCursorPos then reads.
        moveCursor((left + right) / 2, (top + bottom) / 2);
        clickButton(mouse::right, mouse::up, p.x, p.y);
        cover.pumpUntil(1);
        ASSERT_EQ(cover.received.size(), 1u);
        EXPECT_EQ(cover.received[0].message, UINT(WM_RBUTTONUP));
        EXPECT_EQ(cover.received[0].lParam, uint32_t(MAKELPARAM(p.x - left, p.y - top)));
        POINT cursor;
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, p.x);
        EXPECT_EQ(cursor.y, p.y);
    }
}

} // namespace
} // namespace tarnwick::platform
