#pragma once
// Wine resets its key state to the X server's view when a window comes to the front or the
// pointer crosses into another window, so a key sent right after such a change can be released
// behind the test's back. Input is sent once the scene it lands in has stopped changing.
#include "driver/polling.h"

struct HWND__;
typedef HWND__* HWND;

namespace e2e {

// The window with the keyboard focus in the foreground window's thread, whatever process owns it.
HWND focusedWindow();

// Waits until the foreground window, its focus, the cursor and the window under it stay the
// same for several polls in a row. False if they still change when the default timeout passes.
bool settleInput();

} // namespace e2e
