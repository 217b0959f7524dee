/*
 * Drives another program's fields through real input. A click on the field's centre gives it
 * focus, then Unicode key events go through SendInput. Each step waits, by polling, until the
 * target shows the change. Combo boxes are handled through their top-level ComboLBox window, which
 * is found while the list is open.
 */
#include "driver/editor_typing.h"

#include "driver/keyboard.h"
#include "driver/mouse.h"
#include "driver/send_message.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/win32.h"

namespace e2e {

namespace {

void sendUnicode(wchar_t unit, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // With KEYEVENTF_UNICODE, the UTF-16 unit travels in wScan and no virtual key is needed.
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | flags;
    SendInput(1, &input, sizeof input);
}

// The list of an open drop-down box is a window of its own at the top level.
HWND openDropDownList() {
    for (HWND list : topWindowsOfClass(L"ComboLBox"))
        if (IsWindowVisible(list))
            return list;
    return nullptr;
}

bool isDropped(HWND combo) {
    return sendWithTimeout(combo, CB_GETDROPPEDSTATE, 0, 0).value_or(0) != 0;
}

} // namespace

void typeCharacters(const std::wstring& text) {
    // Each UTF-16 unit gets its own down and up event, so a surrogate pair goes in as two units.
    for (wchar_t unit : text) {
        sendUnicode(unit, 0);
        sendUnicode(unit, KEYEVENTF_KEYUP);
    }
}

bool retypeField(HWND edit, const std::wstring& text) {
    click(screenCentre(edit));
    if (!waitUntil([&] { return focusedWindow() == edit; }))
        return false;
    settleInput();
    pressKey(VK_END);
    // Presses one backspace per UTF-16 unit of the current text, working back from the end of the
    // text.
    for (size_t i = windowText(edit).size(); i > 0; --i)
        pressKey(VK_BACK);
    typeCharacters(text);
    return waitUntil([&] { return windowText(edit) == text; });
}

bool chooseComboEntry(HWND combo, int index) {
    click(screenCentre(combo));
    HWND list = waitFor(openDropDownList);
    if (!list)
        return false;
    settleInput();
    // Scrolls the entry toward the top. The top index is then read back because the list can stop
    // scrolling before the index near its end.
    sendWithTimeout(list, LB_SETTOPINDEX, static_cast<uintptr_t>(index), 0);
    const int top = static_cast<int>(sendWithTimeout(list, LB_GETTOPINDEX, 0, 0).value_or(0));
    const int itemHeight =
        static_cast<int>(sendWithTimeout(combo, CB_GETITEMHEIGHT, 0, 0).value_or(0));
    RECT client{};
    GetClientRect(list, &client);
    // The entry's centre in the list's client coordinates. For example, index 12, top 8 and item
    // height 16 give y = 4*16 + 8 = 72.
    POINT entry{client.right / 2, (index - top) * itemHeight + itemHeight / 2};
    ClientToScreen(list, &entry);
    click({entry.x, entry.y});
    // A successful click on an entry closes the list, so a closed list counts as success.
    return waitUntil([&] { return !isDropped(combo); });
}

} // namespace e2e
