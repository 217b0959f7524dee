#pragma once
// A window's layout at its DPI: its children keep the rectangles they were given at 96 DPI,
// and at every DPI change they are placed again, scaled, in the message font of the new DPI.
// Children that size themselves, or hold sizes of their own (list view columns), take part
// through a callback.
#include "platform/display_scale.h"

#include <functional>
#include <vector>

namespace tarnwick::platform {

class DpiLayout {
  public:
    DpiLayout() = default;
    DpiLayout(const DpiLayout&) = delete;
    DpiLayout& operator=(const DpiLayout&) = delete;
    ~DpiLayout();

    // Takes the window's present DPI and makes the font for it.
    void attach(HWND window);

    int dpi() const { return dpi_; }
    int scale(int value) const { return scaleToDpi(value, dpi_); }
    ScaledRect scale(const LayoutRect& rect) const { return scaleToDpi(rect, dpi_); }
    // The font of every control of the window at its DPI; the layout owns it.
    HFONT font() const { return font_; }

    // Sets the child's font and places it at its scaled rectangle, now and at every change.
    void addChild(HWND child, const LayoutRect& rect);
    // A child that places itself: it gets the font at every change, then the callback runs.
    void addSelfPlacingChild(HWND child, std::function<void()> afterFontChange);
    // Runs after the children have been placed at a new DPI.
    void onRescaled(std::function<void()> rescaled);

    // The window has moved to a monitor of another DPI.
    void rescale(int dpi);

  private:
    struct Child {
        HWND window;
        LayoutRect rect;
        bool placed;
        std::function<void()> afterFontChange;
    };
    void place(const Child& child) const;
    void replaceFont();

    HWND window_ = nullptr;
    int dpi_ = baseDpi;
    HFONT font_ = nullptr;
    bool ownsFont_ = false;
    std::vector<Child> children_;
    std::vector<std::function<void()>> rescaled_;
};

} // namespace tarnwick::platform
