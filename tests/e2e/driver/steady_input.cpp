#include "driver/steady_input.h"

#include "driver/send_message.h"
#include "platform/win32.h"

namespace e2e {

namespace {

// A pointer crossing or a focus change reaches the program that owns the window a little after
// the change shows here. Polls stretch on a loaded machine, so the wait does too; 10 polls were
// seen too few after a window moved under the cursor: the run started next clicked nothing.
constexpr int steadyPolls = 25;

struct InputScene {
    HWND foreground = nullptr;
    HWND focus = nullptr;
    POINT cursor{};
    HWND underCursor = nullptr;

    bool operator==(const InputScene& other) const {
        return foreground == other.foreground && focus == other.focus &&
               cursor.x == other.cursor.x && cursor.y == other.cursor.y &&
               underCursor == other.underCursor;
    }
};

InputScene currentScene() {
    InputScene scene;
    scene.foreground = GetForegroundWindow();
    scene.focus = focusedWindow();
    GetCursorPos(&scene.cursor);
    scene.underCursor = WindowFromPoint(scene.cursor);
    return scene;
}

} // namespace

HWND focusedWindow() {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    return GetGUIThreadInfo(0, &thread) ? thread.hwndFocus : nullptr;
}

bool settleInput() {
    InputScene last = currentScene();
    int unchanged = 0;
    const bool steady = waitUntil([&] {
        const InputScene now = currentScene();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
        return unchanged >= steadyPolls;
    });
    // The windows' owners take the X server's crossing and focus events, and with them wine's
    // key-state reset, before they answer a message sent after those events.
    for (HWND window : {last.foreground, last.underCursor})
        if (window)
            sendWithTimeout(window, WM_NULL, 0, 0);
    return steady;
}

} // namespace e2e
