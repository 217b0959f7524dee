/*
 * Converts 96-DPI layout values to a window's DPI and builds the system message font for a given
 * DPI. It uses the per-window and per-DPI user32 functions when they exist, and the system-wide
 * DPI otherwise.
 */
#include "platform/display_scale.h"

#include "platform/win32.h"

namespace tarnwick::platform {
namespace {

// Both arrived with Windows 10; resolved at run time so the program still starts on older
// systems, which have one DPI for every monitor.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

template <class Function> Function user32Function(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A zero or failed reading falls back to baseDpi.
    return dpi > 0 ? dpi : baseDpi;
}

} // namespace

int scaleToDpi(int value, int dpi) {
    return MulDiv(value, dpi, baseDpi);
}

// Both edges are scaled and the size is taken from them, so neighbouring rectangles still meet. At
// 144 DPI, x 1 and width 1 give left 2 (MulDiv rounds 1.5 up) and right 3, so width 1 rather than
// the 2 of scaling the width alone.
ScaledRect scaleToDpi(const LayoutRect& rect, int dpi) {
    const int left = scaleToDpi(rect.x, dpi);
    const int top = scaleToDpi(rect.y, dpi);
    return {left, top, scaleToDpi(rect.x + rect.width, dpi) - left,
            scaleToDpi(rect.y + rect.height, dpi) - top};
}

int windowDpi(HWND window) {
    // Looked up once; when it is absent, or the window is null, the system DPI is used.
    static const auto getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    const int dpi = getDpiForWindow && window ? int(getDpiForWindow(window)) : 0;
    return dpi > 0 ? dpi : systemDpi();
}

HFONT createMessageFont(int dpi) {
    static const auto forDpi =
        user32Function<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    // When the per-DPI function is missing or its call fails, the system-wide metrics are scaled
    // instead. A failed font creation after a successful per-DPI call goes straight to returning
    // null.
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi))) {
        if (HFONT font = CreateFontIndirectW(&metrics.lfMessageFont))
            return font;
    } else if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // The system gives its font at the system DPI.
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, systemDpi());
        if (HFONT font = CreateFontIndirectW(&metrics.lfMessageFont))
            return font;
    }
    // Null when neither path produced a font.
    return nullptr;
}

} // namespace tarnwick::platform
