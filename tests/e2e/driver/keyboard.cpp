/*
 * Sends key events through SendInput with both the virtual key and its scan code filled in.
 * pressKey sends the down and up events either back to back or with a hold between them.
 * pressKeyUntil releases the key only when a condition holds or the timeout ends.
 */
#include "driver/keyboard.h"

#include "platform/win32.h"

namespace e2e {

namespace {

void sendKey(unsigned short virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    // The scan code is mapped from the virtual key so that receivers reading either field see the
    // same key.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

} // namespace

void keyDown(unsigned short virtualKey) {
    sendKey(virtualKey, 0);
}

void keyUp(unsigned short virtualKey) {
    sendKey(virtualKey, KEYEVENTF_KEYUP);
}

void pressKey(unsigned short virtualKey, milliseconds hold) {
    keyDown(virtualKey);
    if (hold > 0ms)
        std::this_thread::sleep_for(hold);
    keyUp(virtualKey);
}

bool pressKeyUntil(unsigned short virtualKey, const std::function<bool()>& reacted,
                   milliseconds timeout) {
    keyDown(virtualKey);
    // The key is released whether or not the reaction was seen.
    const bool seen = waitUntil(reacted, timeout);
    keyUp(virtualKey);
    return seen;
}

} // namespace e2e
