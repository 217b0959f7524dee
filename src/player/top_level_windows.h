#pragma once
// The top-level windows on the desktop, as window cells need them: which one is under a point,
// which ones are shown and in what order, and what each one is. The Win32 implementation is in
// the platform layer; any thread may use it.
#include "player/input_primitives.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Where a window's client area is now: its top-left corner in physical screen pixels, and the
// DPI the window is shown at.
struct ClientPlace {
    int32_t x = 0;
    int32_t y = 0;
    int32_t dpi = 96;
};

class TopLevelWindows {
  public:
    virtual ~TopLevelWindows() = default;
    // The visible ones, the highest in z-order first.
    virtual std::vector<WindowHandle> visibleInZOrder() = 0;
    // The one the screen point lies in; none where the desktop itself is.
    virtual WindowHandle atPoint(int32_t x, int32_t y) = 0;
    virtual std::string className(WindowHandle window) = 0;
    // The file name of the window's program, such as "notepad.exe"; empty when it cannot be told.
    virtual std::string programName(WindowHandle window) = 0;
    // None once the window is gone, and while it is minimised.
    virtual std::optional<ClientPlace> clientPlace(WindowHandle window) = 0;
};

} // namespace tarnwick
