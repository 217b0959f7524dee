#include "player/window_lookup.h"

#include "player/top_level_windows.h"
#include "storage/gbk_case.h"

#include <algorithm>
#include <array>

namespace tarnwick {
namespace {

// The desktop's own windows: the taskbars, and the windows behind the desktop icons.
constexpr std::array<const char*, 4> desktopClasses{"Shell_TrayWnd", "Shell_SecondaryTrayWnd",
                                                    "Progman", "WorkerW"};

// value * to / from, rounded to the nearest pixel, halves away from zero.
int32_t scaled(int32_t value, int32_t to, int32_t from) {
    const int64_t product = int64_t(value) * to;
    const int64_t half = from / 2;
    return int32_t((product >= 0 ? product + half : product - half) / from);
}

} // namespace

std::optional<WindowCell> windowCellAt(TopLevelWindows& windows, int32_t x, int32_t y) {
    const WindowHandle window = windows.atPoint(x, y);
    if (window == WindowHandle::none)
        return std::nullopt;
    WindowCell cell;
    cell.windowClass = windows.className(window);
    if (std::any_of(desktopClasses.begin(), desktopClasses.end(),
                    [&](const char* name) { return cell.windowClass == name; }))
        return std::nullopt;
    cell.program = windows.programName(window);
    const std::optional<ClientPlace> place = windows.clientPlace(window);
    if (cell.program.empty() || !place || place->dpi <= 0)
        return std::nullopt;
    cell.x = x - place->x;
    cell.y = y - place->y;
    cell.dpi = place->dpi;
    return cell;
}

std::optional<ScreenPoint> pointInWindow(TopLevelWindows& windows, const WindowCell& cell) {
    for (const WindowHandle window : windows.visibleInZOrder()) {
        // The class first: it is the cheaper question, and most windows fail it.
        if (!equalIgnoringCase(windows.className(window), cell.windowClass) ||
            !equalIgnoringCase(windows.programName(window), cell.program))
            continue;
        const std::optional<ClientPlace> place = windows.clientPlace(window);
        if (!place || place->dpi <= 0)
            continue;
        return ScreenPoint{place->x + scaled(cell.x, place->dpi, cell.dpi),
                           place->y + scaled(cell.y, place->dpi, cell.dpi)};
    }
    return std::nullopt;
}

} // namespace tarnwick
