#pragma once
// The e2e target program: a plain Unicode window that logs every input message it gets.
// Tests put it under the cursor and read back what the program under test sent it.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "driver/program_run.h"
#include "driver/window_geometry.h"

struct HWND__;
typedef HWND__* HWND;

namespace e2e {

struct TargetEvent {
    int64_t ticks = 0;   // QueryPerformanceCounter when the window got the message
    uint32_t sentMs = 0; // GetMessageTime: when it was posted or the input made, in ms
    std::string kind;    // lbuttondown, lbuttonup, lbuttondblclk, rbutton..., mbutton...,
                         // mousewheel, keydown, keyup, syskeydown, syskeyup, char, paste
    uint64_t wParam = 0;
    uint64_t lParam = 0;
    Point position;       // client coordinates, button messages only
    std::wstring text;    // the clipboard text at a paste
    bool keyHeld = false; // key-down messages: the key state showed the key down meanwhile

    // Bits 16 to 23 of a key message's lParam.
    unsigned scanCode() const { return static_cast<unsigned>(lParam >> 16) & 0xFF; }
    bool extendedKey() const { return (lParam >> 24) & 1; }
};

std::ostream& operator<<(std::ostream& out, const TargetEvent& event);

class TargetWindow {
  public:
    // Starts the target with the caption at the screen rectangle and waits for its window.
    // With a lag, each character message keeps the window busy that long.
    TargetWindow(const std::wstring& caption, Rect placement, milliseconds characterLag = 0ms);

    HWND handle() const { return window_; }
    // A point of the window's client area on the screen.
    Point toScreen(Point client) const;
    // Makes it the foreground window, which gets the keyboard's input; false if it never is.
    bool bringToFront() const;
    // Every event logged so far, in order.
    std::vector<TargetEvent> events() const;
    // Waits until the log holds at least this many events; gives what it holds then.
    std::vector<TargetEvent> waitForEvents(size_t count,
                                           milliseconds timeout = defaultTimeout) const;
    // Ticks of QueryPerformanceCounter per second, the unit of TargetEvent::ticks.
    int64_t ticksPerSecond() const { return ticksPerSecond_; }

  private:
    ProgramRun run_;
    std::filesystem::path log_;
    HWND window_ = nullptr;
    int64_t ticksPerSecond_ = 0;
};

} // namespace e2e
