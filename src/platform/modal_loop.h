#pragma once
// Runs a window modally over its owner: the owner is disabled, the window shown centred on
// it, and the calling thread's messages are dispatched until the window is hidden, or, given
// stillOpen, until that says the window has closed (a window may hide for a while and stay).
#include "platform/handles.h"

#include <functional>

namespace tarnwick::platform {

class Window;

void runModal(Window& window, HWND owner, const std::function<bool()>& stillOpen = {});

} // namespace tarnwick::platform
