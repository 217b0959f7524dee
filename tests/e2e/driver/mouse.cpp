#include "driver/mouse.h"

#include "driver/polling.h"
#include "driver/steady_input.h"
#include "platform/win32.h"

#include <cstdlib>

namespace e2e {

namespace {

void sendMouse(DWORD flag, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = data;
    SendInput(1, &input, sizeof input);
}

void sendButton(DWORD flag) {
    sendMouse(flag);
}

// The absolute coordinate (0 to 65535 across the primary screen) that lands on the pixel.
LONG absolute(int pixel, int screenSize) {
    return static_cast<LONG>((static_cast<long long>(pixel) * 65536 + screenSize - 1) / screenSize);
}

void pressAndRelease(MouseButton button) {
    const bool left = button == MouseButton::left;
    sendButton(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
    sendButton(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
}

} // namespace

void moveCursor(Point point) {
    SetCursorPos(point.x, point.y);
    // The window under the cursor sees the pointer arrive before the buttons move.
    waitUntil([&] { return cursorPosition() == point; });
    settleInput();
}

Point cursorPosition() {
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

Point sendMove(Point point) {
    sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
              absolute(point.x, GetSystemMetrics(SM_CXSCREEN)),
              absolute(point.y, GetSystemMetrics(SM_CYSCREEN)));
    const auto landed = [&] {
        const Point now = cursorPosition();
        return std::abs(now.x - point.x) <= 1 && std::abs(now.y - point.y) <= 1;
    };
    waitUntil(landed);
    return cursorPosition();
}

void buttonDown(MouseButton button) {
    sendButton(button == MouseButton::left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN);
}

void buttonUp(MouseButton button) {
    sendButton(button == MouseButton::left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP);
}

void turnWheel(int notches) {
    sendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(notches * WHEEL_DELTA));
}

void click(Point point, MouseButton button) {
    moveCursor(point);
    pressAndRelease(button);
}

void doubleClick(Point point) {
    moveCursor(point);
    pressAndRelease(MouseButton::left);
    pressAndRelease(MouseButton::left);
}

} // namespace e2e
