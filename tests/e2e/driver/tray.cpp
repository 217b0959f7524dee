/*
 * Lists the icons of wine's system tray window and reads one icon's tooltip text from the process
 * that owns it. trayIconTip finds that process's tooltip windows. For each one, it lays out memory
 * in that process, walks the tools with TTM_ENUMTOOLSW and asks for the matching tool's text with
 * TTM_GETTEXTW. TTTOOLINFOW is mirrored with the owner's pointer width. isSixtyFourBitProcess
 * picks that width.
 */
#include "driver/tray.h"

#include "driver/remote_memory.h"
#include "driver/send_message.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/win32.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>

namespace e2e {

namespace {

// The id stays 0 when the window is not valid.
uint32_t owningProcess(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// Keeps those top windows of the class whose owner is the given process.
std::vector<HWND> topWindowsOfProcess(uint32_t processId, const std::wstring& className) {
    std::vector<HWND> found;
    for (HWND window : topWindowsOfClass(className))
        if (owningProcess(window) == processId)
            found.push_back(window);
    return found;
}

// TTTOOLINFOW as the process that owns the tip window lays it out: the tray may live in a
// process of the other bitness than this driver (a 64-bit explorer beside a 32-bit test).
template <class Pointer> struct ToolInfo {
    uint32_t cbSize;
    uint32_t uFlags;
    Pointer hwnd;
    Pointer uId;
    RECT rect;
    Pointer hinst;
    Pointer lpszText;
    Pointer lParam;
    Pointer lpReserved;
};
// With the driver's own pointer width the mirror must match the real structure, which checks the
// field order and padding.
static_assert(sizeof(ToolInfo<uintptr_t>) == sizeof(TTTOOLINFOW));

bool isSixtyFourBitProcess(uint32_t processId) {
    if (sizeof(void*) == 8)
        return true; // a 64-bit driver's tray host is 64-bit too
    BOOL selfUnderWow64 = FALSE, otherUnderWow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &selfUnderWow64);
    // A process that cannot be opened is taken as 32-bit.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return false;
    IsWow64Process(process, &otherUnderWow64);
    CloseHandle(process);
    // A 32-bit driver under WOW64 sees a native 64-bit process as 64-bit; on a 32-bit system
    // selfUnderWow64 stays FALSE, so every process reads as 32-bit.
    return selfUnderWow64 && !otherUnderWow64;
}

// The text of the tool the tip window keeps for the icon window; empty if it keeps none.
template <class Pointer> std::wstring toolText(HWND tip, HWND icon) {
    using Tool = ToolInfo<Pointer>;
    // The text buffer holds 256 UTF-16 units.
    constexpr size_t textUnits = 256;
    // One block in the owner's address space: the tool structure at offset 0, the text buffer
    // right after it.
    RemoteMemory remote(tip, sizeof(Tool) + textUnits * sizeof(wchar_t));
    // The handle is narrowed or widened to the owner's pointer width so it can be compared with
    // the tool's fields.
    const auto iconValue = static_cast<Pointer>(reinterpret_cast<uintptr_t>(icon));
    // A message that times out reads as zero tools, and the result is empty.
    const int tools = static_cast<int>(sendWithTimeout(tip, TTM_GETTOOLCOUNT, 0, 0).value_or(0));
    for (int i = 0; i < tools; ++i) {
        Tool tool{};
        // cbSize is the owner layout's size, which the tip window checks against the structure it
        // expects.
        tool.cbSize = sizeof tool;
        remote.write(0, tool);
        // An index that fails to enumerate is skipped.
        if (!sendWithTimeout(tip, TTM_ENUMTOOLSW, i, remote.address()).value_or(0))
            continue;
        remote.read(0, tool);
        // A tool belongs to the icon if its hwnd field is the icon, or if TTF_IDISHWND says uId
        // holds a window and that window is the icon.
        const bool forIcon =
            tool.hwnd == iconValue || ((tool.uFlags & TTF_IDISHWND) && tool.uId == iconValue);
        if (!forIcon)
            continue;
        // lpszText must point into the remote block, since TTM_GETTEXTW writes the text in the
        // owner's address space.
        tool.lpszText = static_cast<Pointer>(remote.addressAt(sizeof tool));
        remote.write(0, tool);
        // The buffer is zeroed first, so a get that writes nothing reads back as empty.
        remote.write(sizeof tool, L'\0');
        sendWithTimeout(tip, TTM_GETTEXTW, textUnits, remote.address());
        std::wstring text(textUnits, L'\0');
        remote.read(sizeof tool, text.data(), text.size() * sizeof(wchar_t));
        // The whole buffer is read back, so it is cut at the first terminating zero.
        text.resize(text.find(L'\0'));
        return text;
    }
    return {};
}

std::wstring toolTextInOwnersLayout(HWND tip, HWND icon) {
    return isSixtyFourBitProcess(owningProcess(tip)) ? toolText<uint64_t>(tip, icon)
                                                     : toolText<uint32_t>(tip, icon);
}

} // namespace

std::vector<HWND> trayIcons() {
    std::vector<HWND> icons;
    // The tray is found by its window title; a hidden tray counts as having no icons.
    HWND tray = FindWindowW(nullptr, L"Wine System Tray");
    if (!tray || !IsWindowVisible(tray))
        return icons;
    // Walks the tray's children in z-order and keeps only the visible ones.
    for (HWND child = GetWindow(tray, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child))
            icons.push_back(child);
    // Sorting by screen x puts the leftmost icon first, so front() is stable between calls.
    std::sort(icons.begin(), icons.end(),
              [](HWND a, HWND b) { return screenRect(a).x < screenRect(b).x; });
    return icons;
}

bool waitForTrayIconCount(size_t count, milliseconds timeout) {
    // The count is matched exactly, so a count of 0 waits for every icon to go.
    return waitUntil([=] { return trayIcons().size() == count; }, timeout);
}

std::wstring trayIconTip(HWND icon) {
    // Returns the first non-empty text among the tooltip windows of the icon's process.
    for (HWND tip : topWindowsOfProcess(owningProcess(icon), TOOLTIPS_CLASSW))
        if (std::wstring text = toolTextInOwnersLayout(tip, icon); !text.empty())
            return text;
    return {};
}

} // namespace e2e
