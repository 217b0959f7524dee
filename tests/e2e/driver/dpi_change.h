#pragma once
// What the system tells a window dragged onto a monitor of another DPI: WM_DPICHANGED with the
// new DPI and the rectangle it suggests, the rectangle placed in the window's own process.
#include "driver/window_geometry.h"

struct HWND__;
typedef HWND__* HWND;

namespace e2e {

// False when the message could not be delivered.
bool sendDpiChange(HWND window, int dpi, const Rect& suggested);

} // namespace e2e
