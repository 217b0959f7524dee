#pragma once
// A screen point as the absolute coordinates of a mouse event over the whole virtual screen:
// the system maps each back with origin + value * extent / 65536, rounded down, so the value
// is the smallest that lands on the pixel.
#include "platform/win32.h"

#include <cstdint>

namespace tarnwick::platform {

struct AbsoluteMousePoint {
    uint32_t x = 0; // 0 to 65535
    uint32_t y = 0;
};

// A point off the virtual screen goes to its nearest edge, where the cursor would stop.
AbsoluteMousePoint absoluteMousePoint(POINT point, const RECT& virtualScreen);

} // namespace tarnwick::platform
