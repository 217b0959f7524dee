// What recording costs each input event: the recording hooks' own work per event, called
// directly, and the time SendInput takes per event with the hooks in against without them
// (the system waits for low-level hooks before it passes an event on).
//   record_hook_bench.exe
#include "bench_timing.h"
#include "platform/win32_input_hooks.h"
#include "platform/window.h"

#include <cstdio>
#include <thread>
#include <vector>

using namespace tarnwick;
using tarnwick::bench::nowMs;
using tarnwick::bench::spreadOf;

namespace {

constexpr int events = 4000;

// Keeps every event, as the record command does.
class KeepingSink : public RecordSink {
  public:
    bool onEvent(const RecordEvent& event) override {
        kept.push_back(event);
        return false;
    }
    std::vector<RecordEvent> kept;
};

void report(const char* what, const std::vector<double>& ms) {
    const bench::Spread s = spreadOf(ms);
    std::printf("%-44s median %7.2f us   p99 %7.2f us\n", what, s.median * 1000, s.p99 * 1000);
}

// SendInput of mouse moves and key presses (F13: no program acts on it) from another thread,
// while this one dispatches messages as the user-interface thread does.
std::vector<double> sendInputTimes() {
    std::vector<double> times;
    const DWORD pumping = GetCurrentThreadId();
    std::thread sender([&] {
        for (int i = 0; i < events; ++i) {
            INPUT input{};
            if (i % 2 == 0) {
                input.type = INPUT_MOUSE;
                input.mi.dx = 65535 * (200 + i % 100) / GetSystemMetrics(SM_CXSCREEN);
                input.mi.dy = 65535 * 300 / GetSystemMetrics(SM_CYSCREEN);
                input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            } else {
                input.type = INPUT_KEYBOARD;
                input.ki.wVk = VK_F13;
                input.ki.dwFlags = i % 4 == 1 ? 0 : KEYEVENTF_KEYUP;
            }
            const double start = nowMs();
            SendInput(1, &input, sizeof input);
            times.push_back(nowMs() - start);
        }
        PostThreadMessageW(pumping, WM_QUIT, 0, 0);
    });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    sender.join();
    return times;
}

} // namespace

int main() {
    platform::Window window;
    if (!window.create({"record hook bench", 0, 0, 200, 100}))
        return 1;
    platform::Win32InputHooks hooks(window);

    // The hooks' own work, called as the system calls them: a move, and a letter key, which
    // also reads the keyboard layout and translates the key into its character.
    KeepingSink direct;
    if (!hooks.start(direct))
        return 2;
    std::vector<double> moveMs;
    std::vector<double> keyMs;
    for (int i = 0; i < events; ++i) {
        MSLLHOOKSTRUCT move{};
        move.pt = {100 + i % 50, 200};
        move.time = GetTickCount();
        double start = nowMs();
        hooks.onMouse(WM_MOUSEMOVE, &move);
        moveMs.push_back(nowMs() - start);
        KBDLLHOOKSTRUCT key{};
        key.vkCode = 'A';
        key.scanCode = 0x1E;
        key.time = GetTickCount();
        start = nowMs();
        hooks.onKey(i % 2 ? WM_KEYUP : WM_KEYDOWN, &key);
        keyMs.push_back(nowMs() - start);
    }
    hooks.stopSoon({});
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);

    const std::vector<double> without = sendInputTimes();
    KeepingSink hooked;
    if (!hooks.start(hooked))
        return 3;
    const std::vector<double> with = sendInputTimes();
    hooks.stopSoon({});
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);

    std::printf("%d events each\n", events);
    report("hook work, mouse move", moveMs);
    report("hook work, key down/up with translation", keyMs);
    report("SendInput without hooks", without);
    report("SendInput with the recording hooks", with);
    std::printf("moves and key-downs the hooked run passed on: %zu of %d events\n",
                hooked.kept.size(), events);
    return 0;
}
