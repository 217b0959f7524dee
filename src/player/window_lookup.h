#pragma once
// The two ends of a window cell: capture writes down the window under the point, a run finds
// that window again and turns the cell back into a screen point.
#include "storage/window_cell.h"

#include <cstdint>
#include <optional>

namespace tarnwick {

class TopLevelWindows;

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The cell for a point captured at (x, y); none on the desktop or the taskbar, where no window
// moves, and none where the window's program cannot be told.
std::optional<WindowCell> windowCellAt(TopLevelWindows& windows, int32_t x, int32_t y);

// The cell's point in the visible window of its program and class that is highest in z-order,
// its offset scaled by that window's DPI over the captured one; none while no such window is
// shown. Program and class compare as Windows compares them, ignoring letter case.
std::optional<ScreenPoint> pointInWindow(TopLevelWindows& windows, const WindowCell& cell);

} // namespace tarnwick
