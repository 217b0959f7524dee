/*
 * Checks a window's layout at the screen's DPI. It collects the visible direct children and
 * reports any that fall outside the client area or overlap, except a control lying inside a group
 * box's interior. It also reports text that does not fit its control, measured in both the system
 * message font and the skin's font, and list-view columns or headers too small for their titles.
 * Each fault is a readable message, and an empty result means no fault was found. placementFaults
 * runs only the position checks.
 */
#include "driver/layout_faults.h"

#include "driver/list_view.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/win32.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace e2e {
namespace {

// The skin's font, as its data block names it.
constexpr wchar_t skinFontFace[] = L"Microsoft YaHei UI";
// Converted at the window's DPI into a negative, character-height font size; for example, 96 DPI
// gives -MulDiv(9, 96, 72) = -12.
constexpr int skinFontPoints = 9;

struct Control {
    HWND window;
    std::wstring className;
    std::wstring text;
    Rect place; // in the parent's client area
};

// The first call only measures the output and the second fills it; empty text gives an empty
// string.
std::string utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    return bytes;
}

std::string describe(const Control& control) {
    std::ostringstream out;
    out << utf8(control.className) << " \"" << utf8(control.text) << "\" at " << control.place;
    return out.str();
}

// Holds the screen DC and two fonts, the system message font at the given DPI and the skin font.
// Every extent is the larger of the two, so text passes only if it fits in either font.
class TextMeasure {
  public:
    explicit TextMeasure(int dpi) : screen_(GetDC(nullptr)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        // Reads the metrics for the requested DPI rather than the DPI the process runs at.
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, UINT(dpi));
        fonts_[0] = CreateFontIndirectW(&metrics.lfMessageFont);
        fonts_[1] = CreateFontW(-MulDiv(skinFontPoints, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, skinFontFace);
    }
    ~TextMeasure() {
        for (HFONT font : fonts_)
            DeleteObject(font);
        ReleaseDC(nullptr, screen_);
    }
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The larger extent of one line of the text in either font; an empty text has the height
    // of a line.
    SIZE extent(const std::wstring& text) const {
        SIZE largest{0, 0};
        for (HFONT font : fonts_) {
            const HGDIOBJ previous = SelectObject(screen_, font);
            RECT box{0, 0, 0, 0};
            // Empty text is measured as a space to get a line's height; its width is forced to 0
            // below.
            const std::wstring measured = text.empty() ? L" " : text;
            DrawTextW(screen_, measured.c_str(), int(measured.size()), &box,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            // The previous font is put back so the shared DC is left as it was found.
            SelectObject(screen_, previous);
            largest.cx = std::max(largest.cx, text.empty() ? 0 : box.right - box.left);
            largest.cy = std::max(largest.cy, box.bottom - box.top);
        }
        return largest;
    }

  private:
    HDC screen_;
    HFONT fonts_[2] = {};
};

std::vector<Control> visibleChildren(HWND window) {
    std::vector<Control> children;
    // Only direct children, in z-order, are collected; controls nested deeper and hidden controls
    // are not examined.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (hasVisibleStyle(child))
            children.push_back(
                {child, windowClassName(child), windowText(child), rectInClientOf(child, window)});
    return children;
}

Rect clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    // Puts the client rectangle at the origin, the same coordinates that rectInClientOf gives the
    // children.
    return {0, 0, client.right, client.bottom};
}

bool contains(const Rect& outer, const Rect& inner) {
    // Edges are inclusive: a control touching the boundary still counts as inside.
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool intersects(const Rect& a, const Rect& b) {
    // Uses strict comparisons. For example, a at x 0 with width 10 and b at x 10 share only an
    // edge and do not intersect.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

LONG_PTR buttonType(const Control& control) {
    return GetWindowLongPtrW(control.window, GWL_STYLE) & BS_TYPEMASK;
}

bool isGroupBox(const Control& control) {
    return _wcsicmp(control.className.c_str(), L"Button") == 0 &&
           buttonType(control) == BS_GROUPBOX;
}

// Inside the frame and below the title's line.
Rect groupInterior(const Control& group, const TextMeasure& measure) {
    // Allows one pixel of frame on the left, right and bottom, and the title's line height on top.
    const int title = measure.extent(group.text).cy;
    return {group.place.x + 1, group.place.y + title, group.place.width - 2,
            group.place.height - title - 1};
}

// The room a control needs for its text beyond the text itself.
std::optional<SIZE> textRoom(const Control& control, int dpi) {
    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, UINT(dpi));
    // Static text needs no extra room. A class that is neither Static nor Button has no rule, so
    // checkText skips it.
    if (_wcsicmp(control.className.c_str(), L"Static") == 0)
        return SIZE{0, 0};
    if (_wcsicmp(control.className.c_str(), L"Button") != 0)
        return std::nullopt;
    switch (buttonType(control)) {
    case BS_GROUPBOX:
        // At 96 DPI with an edge of 2, this is 4*2 + 8 = 16 pixels of width. The height is not
        // checked for group boxes.
        return SIZE{4 * edge + MulDiv(8, dpi, 96), 0};
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        // Leaves room for the check mark and two edges beside the text.
        return SIZE{GetSystemMetricsForDpi(SM_CXMENUCHECK, UINT(dpi)) + 2 * edge, 0};
    default:
        return SIZE{2 * edge, 2 * edge};
    }
}

void checkText(const Control& control, const TextMeasure& measure, int dpi,
               std::vector<std::string>& faults) {
    RECT client{};
    GetClientRect(control.window, &client);
    const LONG_PTR style = GetWindowLongPtrW(control.window, GWL_STYLE);
    // Only the height of one line is checked for edit boxes; their text is typed in and is not
    // judged by width.
    if (_wcsicmp(control.className.c_str(), L"Edit") == 0) {
        // One line of text must show whole; a multi-line box scrolls.
        if (!(style & ES_MULTILINE) && measure.extent(L"").cy > client.bottom)
            faults.push_back(describe(control) + ": a line needs " +
                             std::to_string(measure.extent(L"").cy) + " px of " +
                             std::to_string(client.bottom));
        return;
    }
    const std::optional<SIZE> room = textRoom(control, dpi);
    if (!room || control.text.empty())
        return;
    const SIZE text = measure.extent(control.text);
    const bool groupBox = isGroupBox(control);
    // Width must fit the client width. Height is checked for every control except group boxes,
    // whose title sits on the frame.
    if (text.cx + room->cx > client.right || (!groupBox && text.cy + room->cy > client.bottom))
        faults.push_back(describe(control) + ": its text needs " +
                         std::to_string(text.cx + room->cx) + "x" +
                         std::to_string(text.cy + room->cy) + " of " +
                         std::to_string(client.right) + "x" + std::to_string(client.bottom));
}

void checkColumns(const Control& control, const TextMeasure& measure, int dpi,
                  std::vector<std::string>& faults) {
    if (control.className != WC_LISTVIEWW)
        return;
    // The header keeps a margin of three edges on each side of a title.
    const int margin = 6 * GetSystemMetricsForDpi(SM_CXEDGE, UINT(dpi));
    for (const ListColumn& column : RemoteListView(control.window).columns()) {
        // A column of no width is hidden on purpose.
        if (column.width == 0 || column.title.empty())
            continue;
        // For example, a title 48 pixels wide with an edge of 2 needs 48 + 12 = 60 pixels.
        const int needed = measure.extent(column.title).cx + margin;
        if (needed > column.width)
            faults.push_back(describe(control) + ": column \"" + utf8(column.title) + "\" needs " +
                             std::to_string(needed) + " px of " + std::to_string(column.width));
    }
    HWND header = ListView_GetHeader(control.window);
    RECT headerClient{};
    // A visible header lower than one line of text is a fault; a hidden or missing header is
    // skipped.
    if (header && hasVisibleStyle(header) && GetClientRect(header, &headerClient) &&
        headerClient.bottom < measure.extent(L"").cy)
        faults.push_back(describe(control) + ": its header is " +
                         std::to_string(headerClient.bottom) + " px high");
}

} // namespace

int screenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int scaledToScreen(int value) {
    // Scales a 96-DPI value; at 144 DPI, 100 becomes 150.
    return MulDiv(value, screenDpi(), 96);
}

namespace {

void checkPlaces(const std::vector<Control>& children, const Rect& client,
                 const TextMeasure& measure, std::vector<std::string>& faults) {
    // Each pair is tested once (j > i), and each control is also checked against the client area.
    for (size_t i = 0; i < children.size(); ++i) {
        const Control& control = children[i];
        if (!contains(client, control.place))
            faults.push_back(describe(control) + ": outside the client area " +
                             std::to_string(client.width) + "x" + std::to_string(client.height));
        for (size_t j = i + 1; j < children.size(); ++j) {
            const Control& other = children[j];
            if (!intersects(control.place, other.place))
                continue;
            // An overlap is allowed only when exactly one of the two is a group box and the other
            // lies wholly inside its interior. Two group boxes that overlap are always reported.
            const bool inGroup = (isGroupBox(control) && !isGroupBox(other) &&
                                  contains(groupInterior(control, measure), other.place)) ||
                                 (isGroupBox(other) && !isGroupBox(control) &&
                                  contains(groupInterior(other, measure), control.place));
            if (!inGroup)
                faults.push_back(describe(control) + " overlaps " + describe(other));
        }
    }
}

} // namespace

std::vector<std::string> layoutFaults(HWND window) {
    // One DPI, taken from the screen, serves every measurement in the check.
    const int dpi = screenDpi();
    const TextMeasure measure(dpi);
    const std::vector<Control> children = visibleChildren(window);
    std::vector<std::string> faults;
    // Placement faults come first in the list, then each control's text and column faults in
    // z-order.
    checkPlaces(children, clientSize(window), measure, faults);
    for (const Control& control : children) {
        checkText(control, measure, dpi, faults);
        checkColumns(control, measure, dpi, faults);
    }
    return faults;
}

std::vector<std::string> placementFaults(HWND window) {
    std::vector<std::string> faults;
    // The temporary TextMeasure lives until the end of the full expression, so the reference that
    // checkPlaces receives stays valid.
    checkPlaces(visibleChildren(window), clientSize(window), TextMeasure(screenDpi()), faults);
    return faults;
}

} // namespace e2e
