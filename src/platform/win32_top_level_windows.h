#pragma once
// The desktop's top-level windows for window cells, through user32 and the process list.
#include "player/top_level_windows.h"

namespace tarnwick::platform {

class Win32TopLevelWindows : public TopLevelWindows {
  public:
    std::vector<WindowHandle> visibleInZOrder() override;
    WindowHandle atPoint(int32_t x, int32_t y) override;
    std::string className(WindowHandle window) override;
    std::string programName(WindowHandle window) override;
    // None for a minimised window too: its client area is off every screen.
    std::optional<ClientPlace> clientPlace(WindowHandle window) override;
};

} // namespace tarnwick::platform
