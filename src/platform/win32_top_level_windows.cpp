/*
 * Looks up the desktop's top-level windows through user32. A WindowHandle carries the HWND's bits
 * as an integer, and hwndOf and handleOf convert between the two. The code lists visible windows
 * from the top of the z-order down, finds the top-level window at a screen point, and reads a
 * window's class name and executable file name. It also reports a window's client origin on the
 * screen with its DPI.
 */
#include "platform/win32_top_level_windows.h"

#include "platform/display_scale.h"
#include "platform/text_conversion.h"
#include "platform/unique_handle.h"
#include "platform/win32.h"

namespace tarnwick::platform {
namespace {

HWND hwndOf(WindowHandle window) {
    return reinterpret_cast<HWND>(std::uintptr_t(window));
}

WindowHandle handleOf(HWND window) {
    return WindowHandle(reinterpret_cast<std::uintptr_t>(window));
}

// EnumWindows callback: LPARAM carries the result vector, and returning TRUE keeps the enumeration
// going through every window, so hidden windows are only skipped.
BOOL CALLBACK collectShown(HWND window, LPARAM found) {
    if (IsWindowVisible(window))
        reinterpret_cast<std::vector<WindowHandle>*>(found)->push_back(handleOf(window));
    return TRUE;
}

} // namespace

std::vector<WindowHandle> Win32TopLevelWindows::visibleInZOrder() {
    // EnumWindows goes from the top of the z-order down.
    std::vector<WindowHandle> found;
    EnumWindows(collectShown, reinterpret_cast<LPARAM>(&found));
    return found;
}

WindowHandle Win32TopLevelWindows::atPoint(int32_t x, int32_t y) {
    const HWND under = WindowFromPoint(POINT{x, y});
    // The window at a point may be a child; GA_ROOT climbs to its top-level window.
    const HWND root = under ? GetAncestor(under, GA_ROOT) : nullptr;
    // The desktop and shell windows count as no window, so a point on the bare desktop gives none.
    if (!root || root == GetDesktopWindow() || root == GetShellWindow())
        return WindowHandle::none;
    return handleOf(root);
}

std::string Win32TopLevelWindows::className(WindowHandle window) {
    wchar_t name[257]; // class names have at most 256 characters
    const int length = GetClassNameW(hwndOf(window), name, int(std::size(name)));
    // GetClassNameW returns 0 on failure; the clamp turns that into an empty string.
    return narrow(std::wstring_view(name, size_t(length > 0 ? length : 0)));
}

std::string Win32TopLevelWindows::programName(WindowHandle window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(hwndOf(window), &processId);
    const UniqueHandle process(
        processId ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId) : nullptr);
    if (!process)
        return {};
    // Starts at MAX_PATH and doubles on ERROR_INSUFFICIENT_BUFFER: 260, 520 and so on up to 33280.
    // Once the buffer has reached 32768 characters, a further failure gives up. Any other error
    // returns empty at once.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = DWORD(path.size());
    while (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
        length = DWORD(path.size());
    }
    // On success length holds the characters written without the terminator, so this trims the
    // buffer to the path.
    path.resize(length);
    // Keeps what follows the last backslash or slash; a path with neither is returned whole.
    const size_t slash = path.find_last_of(L"\\/");
    return narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

std::optional<ClientPlace> Win32TopLevelWindows::clientPlace(WindowHandle window) {
    const HWND w = hwndOf(window);
    POINT origin{0, 0};
    // Mapping client point (0,0) gives the client area's top-left corner in screen coordinates.
    if (!IsWindow(w) || IsIconic(w) || !ClientToScreen(w, &origin))
        return std::nullopt;
    return ClientPlace{origin.x, origin.y, windowDpi(w)};
}

} // namespace tarnwick::platform
