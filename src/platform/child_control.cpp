/*
 * Creates Win32 child windows at a 96-DPI rectangle scaled by the parent's layout and registers
 * them there for later rescaling. Captions and window text cross in GBK and are widened or
 * narrowed at the Win32 call.
 */
#include "platform/child_control.h"

#include "platform/text_conversion.h"
#include "platform/win32.h"
#include "platform/window.h"

namespace tarnwick::platform {

bool ChildControl::createChild(Window& parent, const wchar_t* windowClass, unsigned long style,
                               unsigned long exStyle, const ControlArgs& args, int id,
                               Placement placement) {
    style |= WS_CHILD;
    if (args.visible)
        style |= WS_VISIBLE;
    if (!args.enabled)
        style |= WS_DISABLED;
    DpiLayout& layout = parent.layout();
    const ScaledRect place = layout.scale(LayoutRect{args.x, args.y, args.width, args.height});
    hwnd_ = CreateWindowExW(exStyle, windowClass, widen(args.caption).c_str(), style, place.x,
                            place.y, place.width, place.height, parent.handle(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    // The id is kept even when creation fails, leaving a null handle.
    id_ = id;
    if (!hwnd_)
        return false;
    // The layout is given the unscaled 96-DPI rectangle, so it can scale it again when the DPI
    // changes; a self-placing child is instead sent WM_SIZE to place itself.
    if (placement == Placement::byLayout)
        layout.addChild(hwnd_, {args.x, args.y, args.width, args.height});
    else
        layout.addSelfPlacingChild(hwnd_, [hwnd = hwnd_] { SendMessageW(hwnd, WM_SIZE, 0, 0); });
    return true;
}

void ChildControl::setEnabled(bool enabled) {
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

bool ChildControl::isEnabled() const {
    return IsWindowEnabled(hwnd_) != FALSE;
}

void ChildControl::setText(const std::string& text) {
    SetWindowTextW(hwnd_, widen(text).c_str());
}

std::string windowText(HWND window) {
    // The +1 holds the terminating null. The text may change between the two calls, so the buffer
    // is cut to the count actually copied, or to empty on failure.
    std::wstring buffer(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    const int n = GetWindowTextW(window, buffer.data(), int(buffer.size()));
    buffer.resize(size_t(n > 0 ? n : 0));
    return narrow(buffer);
}

std::string ChildControl::text() const {
    return windowText(hwnd_);
}

} // namespace tarnwick::platform
