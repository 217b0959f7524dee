/*
 * Turns the platform's RECT edges into an origin plus a size, on the screen or relative to another
 * window's client area. It also prints and formats points and rectangles for failure messages and
 * step cells.
 */
#include "driver/window_geometry.h"

#include "platform/win32.h"

namespace e2e {

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
}

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << point.x << "," << point.y;
}

Rect screenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Right and bottom are exclusive edges, so left 100 and right 1000 give a width of 900.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Rect rectInClientOf(HWND window, HWND reference) {
    Rect rect = screenRect(window);
    POINT origin{rect.x, rect.y};
    // Only the origin is converted; width and height stay as on the screen.
    ScreenToClient(reference, &origin);
    rect.x = origin.x;
    rect.y = origin.y;
    return rect;
}

Point screenCentre(HWND window) {
    const Rect rect = screenRect(window);
    // Integer division rounds down: a window at x 10 with width 5 has its centre at x 12.
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

std::wstring pointText(Point point) {
    return std::to_wstring(point.x) + L"," + std::to_wstring(point.y);
}

} // namespace e2e
