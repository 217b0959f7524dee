#include "platform/label.h"

#include "platform/win32.h"

namespace tarnwick::platform {

bool Label::create(Window& parent, const ControlArgs& args, LabelLines lines) {
    // Centring on the height makes the system draw a single line.
    const DWORD style = lines == LabelLines::one ? SS_LEFT | SS_CENTERIMAGE : SS_LEFT;
    // A label sends no notifications, so it needs no identifier of its own.
    return createChild(parent, L"STATIC", style, 0, args, 0xFFFF);
}

} // namespace tarnwick::platform
