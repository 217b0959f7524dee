#pragma once
// Real key presses through the system's input queue (SendInput), seen by the focused window
// and by programs that poll the key state.
#include <functional>

#include "driver/polling.h"

namespace e2e {

void keyDown(unsigned short virtualKey);
void keyUp(unsigned short virtualKey);
// Down and up: the window with the focus takes both from its queue, so no hold is needed. A
// hold is a user's pace, for a recording to keep.
void pressKey(unsigned short virtualKey, milliseconds hold = 0ms);
// Holds the key down until the program shows it reacted (or the timeout passed), so a program
// that polls the key state sees it down however late its poll comes on a loaded machine.
// True if it reacted.
bool pressKeyUntil(unsigned short virtualKey, const std::function<bool()>& reacted,
                   milliseconds timeout = defaultTimeout);

} // namespace e2e
