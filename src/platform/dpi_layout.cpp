/*
 * Keeps a window's children at their 96-DPI rectangles scaled to the window's current DPI, all
 * sharing one message font. attach must run first: it reads the DPI and makes the font that
 * addChild and addSelfPlacingChild hand to each child. rescale then swaps the font, places every
 * placed child again, runs the onRescaled callbacks in the order they were added, and repaints the
 * whole window.
 */
#include "platform/dpi_layout.h"

#include "platform/win32.h"

namespace tarnwick::platform {

DpiLayout::~DpiLayout() {
    if (ownsFont_)
        DeleteObject(font_);
}

void DpiLayout::attach(HWND window) {
    window_ = window;
    dpi_ = windowDpi(window);
    replaceFont();
}

void DpiLayout::replaceFont() {
    // Only a font this layout created is remembered for deletion, so a stock fallback font is
    // never deleted.
    HFONT previous = ownsFont_ ? font_ : nullptr;
    font_ = createMessageFont(dpi_);
    ownsFont_ = font_ != nullptr;
    // When no message font can be made, the stock GUI font stands in and ownsFont_ stays false.
    if (!font_)
        font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (const Child& child : children_) {
        SendMessageW(child.window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        if (child.afterFontChange)
            child.afterFontChange();
    }
    // Deleted only once no child uses it any more.
    if (previous)
        DeleteObject(previous);
}

void DpiLayout::addChild(HWND child, const LayoutRect& rect) {
    children_.push_back({.window = child, .rect = rect, .placed = true, .afterFontChange = {}});
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    place(children_.back());
}

void DpiLayout::addSelfPlacingChild(HWND child, std::function<void()> afterFontChange) {
    children_.push_back({.window = child,
                         .rect = {},
                         .placed = false,
                         .afterFontChange = std::move(afterFontChange)});
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The callback runs once now, so the child sizes itself for the current font as it will after
    // each change.
    if (children_.back().afterFontChange)
        children_.back().afterFontChange();
}

void DpiLayout::onRescaled(std::function<void()> rescaled) {
    rescaled_.push_back(std::move(rescaled));
}

void DpiLayout::place(const Child& child) const {
    if (!child.placed)
        return;
    const ScaledRect r = scale(child.rect);
    SetWindowPos(child.window, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DpiLayout::rescale(int dpi) {
    // A non-positive DPI, or the one already in use, changes nothing.
    if (dpi <= 0 || dpi == dpi_)
        return;
    dpi_ = dpi;
    replaceFont();
    for (const Child& child : children_)
        place(child);
    for (const auto& rescaled : rescaled_)
        rescaled();
    InvalidateRect(window_, nullptr, TRUE);
}

} // namespace tarnwick::platform
