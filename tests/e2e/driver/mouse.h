#pragma once
// Real mouse input through the system's input queue: the cursor is moved there first, and
// the events reach whatever window is under it, as a user's clicks do.
#include "driver/window_geometry.h"

namespace e2e {

enum class MouseButton { left, right };

void moveCursor(Point point);
// Puts the cursor where no test window lies, so a target started afterwards gets only the
// test's input.
struct CursorAway {
    CursorAway() { moveCursor({1200, 900}); }
};
Point cursorPosition();
void click(Point point, MouseButton button = MouseButton::left);
void doubleClick(Point point);

// Input as a device makes it, which low-level hooks see (a cursor set with SetCursorPos makes
// no hook event): an absolute move, which gives where the cursor landed, the buttons one by
// one, and wheel notches (positive turns away from the user).
Point sendMove(Point point);
void buttonDown(MouseButton button = MouseButton::left);
void buttonUp(MouseButton button = MouseButton::left);
void turnWheel(int notches);

} // namespace e2e
