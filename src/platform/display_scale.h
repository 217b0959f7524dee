#pragma once
// Display scaling. Every size the program writes down is a pixel count at 96 DPI; a window
// shown at another DPI multiplies it by dpi / 96.
#include "platform/handles.h"

namespace tarnwick::platform {

inline constexpr int baseDpi = 96;

// A 96-DPI rectangle: place relative to the parent's client area, and size.
struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct ScaledRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A 96-DPI length at the given DPI, rounded to the nearest pixel.
int scaleToDpi(int value, int dpi);
// Scales the edges rather than the size, so rectangles that touch or keep apart at 96 DPI do
// the same at every DPI.
ScaledRect scaleToDpi(const LayoutRect& rect, int dpi);

// The DPI of the monitor the window is on; the system DPI where the system cannot tell.
int windowDpi(HWND window);
// The system's message font at the DPI. The caller owns the font.
HFONT createMessageFont(int dpi);

} // namespace tarnwick::platform
