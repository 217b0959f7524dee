#include "platform/absolute_mouse_point.h"

#include <algorithm>

namespace tarnwick::platform {
namespace {

constexpr int64_t absoluteUnits = 65536;

uint32_t absoluteCoordinate(int32_t pixel, int32_t origin, int32_t end) {
    const int64_t span = std::max<int64_t>(int64_t(end) - origin, 1);
    const int64_t offset = std::clamp<int64_t>(int64_t(pixel) - origin, 0, span - 1);
    // Rounded up: the system rounds its way back down onto the same pixel.
    return uint32_t((offset * absoluteUnits + span - 1) / span);
}

} // namespace

AbsoluteMousePoint absoluteMousePoint(POINT point, const RECT& virtualScreen) {
    return {.x = absoluteCoordinate(point.x, virtualScreen.left, virtualScreen.right),
            .y = absoluteCoordinate(point.y, virtualScreen.top, virtualScreen.bottom)};
}

} // namespace tarnwick::platform
