// The cost of finding a step's window before its mouse part, with 50 top-level windows of this
// program shown: the window sought is the lowest of them, so every one is looked at. Also the
// capture side, the window under a point with its program, class and place.
#include "bench_timing.h"
#include "platform/win32_top_level_windows.h"
#include "player/window_lookup.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace tarnwick;

namespace {

constexpr int windowCount = 50;
constexpr int lookups = 2000;

// Ten classes, as a desktop shows a handful of programs with several windows each.
std::wstring className(int index) {
    return L"BenchWindow" + std::to_wstring(index % 10);
}

HWND createShown(int index) {
    const std::wstring name = className(index);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name.c_str();
    RegisterClassW(&windowClass); // fails harmlessly for a class registered already
    return CreateWindowExW(0, name.c_str(), name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           40 + 10 * index, 40 + 10 * index, 300, 200, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

void report(const char* what, const std::vector<double>& times) {
    const bench::Spread spread = bench::spreadOf(times);
    std::printf("%s: median %.3f ms, p99 %.3f ms (%zu calls)\n", what, spread.median, spread.p99,
                times.size());
}

} // namespace

int main() {
    std::vector<HWND> windows;
    for (int i = 0; i < windowCount; ++i)
        windows.push_back(createShown(i));
    // The sought window is of a class of its own, at the bottom of the z-order.
    WNDCLASSW soughtClass{};
    soughtClass.lpfnWndProc = DefWindowProcW;
    soughtClass.hInstance = GetModuleHandleW(nullptr);
    soughtClass.lpszClassName = L"BenchSought";
    RegisterClassW(&soughtClass);
    HWND sought =
        CreateWindowExW(0, L"BenchSought", L"sought", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700, 500,
                        300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(sought, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    pumpMessages();

    platform::Win32TopLevelWindows desktop;
    const std::vector<WindowHandle> shown = desktop.visibleInZOrder();
    POINT origin{0, 0};
    ClientToScreen(sought, &origin);
    const std::optional<WindowCell> cell = windowCellAt(desktop, origin.x + 20, origin.y + 30);
    if (!cell) {
        std::printf("the sought window is not under its own point\n");
        return 1;
    }
    std::printf("%zu visible top-level windows; cell %s\n", shown.size(),
                windowCellText(*cell).c_str());

    std::vector<double> found;
    std::vector<double> captured;
    std::vector<double> floor; // one trivial call into the system, for the machine's noise
    for (int i = 0; i < lookups; ++i) {
        const double before = bench::nowMs();
        POINT cursor;
        GetCursorPos(&cursor);
        floor.push_back(bench::nowMs() - before);
        double start = bench::nowMs();
        const std::optional<ScreenPoint> point = pointInWindow(desktop, *cell);
        found.push_back(bench::nowMs() - start);
        if (!point || point->x != origin.x + 20 || point->y != origin.y + 30) {
            std::printf("lookup missed the window\n");
            return 1;
        }
        start = bench::nowMs();
        windowCellAt(desktop, origin.x + 20, origin.y + 30);
        captured.push_back(bench::nowMs() - start);
    }
    report("lookup before a step (sought window lowest of 51)", found);
    report("capture (window under the point)", captured);
    report("GetCursorPos alone", floor);
    for (HWND w : windows)
        DestroyWindow(w);
    DestroyWindow(sought);
    return 0;
}
