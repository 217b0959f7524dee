#pragma once
// The window "使用说明": the usage text and the button "确定". It closes with that button, with
// Esc or with its close box.
#include "platform/handles.h"

namespace tarnwick {

// Runs the window over its owner; returns once it has closed.
void runHelpWindow(HWND owner);

} // namespace tarnwick
