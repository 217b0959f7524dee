#include "driver/steady_input.h"

#include "platform/win32.h"

namespace e2e {

namespace {

// A pointer crossing or a focus change reaches the program that owns the window a little after
// the change shows here; this many unchanged polls cover that on a loaded machine too.
constexpr int steadyPolls = 10;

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
    return waitUntil([&] {
        const InputScene now = currentScene();
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
        return unchanged >= steadyPolls;
    });
}

} // namespace e2e
