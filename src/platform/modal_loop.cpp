#include "platform/modal_loop.h"

#include "platform/win32.h"
#include "platform/window.h"

#include <algorithm>

namespace tarnwick::platform {
namespace {

constexpr DWORD recheckMs = 100;

// Centred on the owner, yet kept inside the work area: a window taller than an owner near the
// screen's top would otherwise put its caption, and the means to move it, off the screen.
void centreOn(HWND window, HWND owner) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer = work;
    if (owner && IsWindowVisible(owner))
        GetWindowRect(owner, &outer);
    RECT self{};
    GetWindowRect(window, &self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    const int x = outer.left + (outer.right - outer.left - width) / 2;
    const int y = outer.top + (outer.bottom - outer.top - height) / 2;
    SetWindowPos(window, nullptr, std::max(int(work.left), std::min(x, int(work.right) - width)),
                 std::max(int(work.top), std::min(y, int(work.bottom) - height)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void runModal(Window& window, HWND owner, const std::function<bool()>& stillOpen) {
    HWND hwnd = window.handle();
    if (!hwnd)
        return;
    // Owned, so it stays above the owner and has no taskbar button of its own.
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    centreOn(hwnd, owner);
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    window.show();
    // A message sent from another thread is handled inside the wait (so wine does) and may hide
    // the window with no posted message following, so the wait is bounded.
    MSG message{};
    while (IsWindow(hwnd) && (stillOpen ? stillOpen() : IsWindowVisible(hwnd) != FALSE)) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjectsEx(0, nullptr, recheckMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (message.message == WM_QUIT) {
            // Leave the quit for the outer loop.
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (!IsDialogMessageW(hwnd, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The owner comes back before the window goes, so the focus returns to it.
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    window.hide();
    if (owner)
        SetForegroundWindow(owner);
}

} // namespace tarnwick::platform
