#pragma once
// A desktop of top-level windows in z-order, the first the highest. A window is its client
// area; a point in no window lies on the desktop.
#include "player/top_level_windows.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnwick::testing {

class FakeTopLevelWindows : public TopLevelWindows {
  public:
    struct Entry {
        std::string program;
        std::string windowClass;
        ClientPlace place;
        int32_t width = 100;
        int32_t height = 100;
        bool visible = true;
    };
    std::vector<Entry> windows;
    int lookups = 0;                // calls of visibleInZOrder
    int pointLookups = 0;           // calls of atPoint
    std::function<void()> onLookup; // runs in each call of visibleInZOrder

    std::vector<WindowHandle> visibleInZOrder() override {
        ++lookups;
        if (onLookup)
            onLookup();
        std::vector<WindowHandle> shown;
        for (size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].visible)
                shown.push_back(handleOf(i));
        }
        return shown;
    }
    WindowHandle atPoint(int32_t x, int32_t y) override {
        ++pointLookups;
        for (size_t i = 0; i < windows.size(); ++i) {
            const Entry& w = windows[i];
            if (w.visible && x >= w.place.x && x < w.place.x + w.width && y >= w.place.y &&
                y < w.place.y + w.height)
                return handleOf(i);
        }
        return WindowHandle::none;
    }
    std::string className(WindowHandle window) override { return entry(window).windowClass; }
    std::string programName(WindowHandle window) override { return entry(window).program; }
    std::optional<ClientPlace> clientPlace(WindowHandle window) override {
        return entry(window).place;
    }

  private:
    static WindowHandle handleOf(size_t index) { return WindowHandle(index + 1); }
    Entry& entry(WindowHandle window) { return windows.at(size_t(window) - 1); }
};

} // namespace tarnwick::testing
