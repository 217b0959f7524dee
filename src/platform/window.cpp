/*
 * Registers one window class whose procedure finds the Window object through GWLP_USERDATA, which
 * is stored at WM_NCCREATE from the `this` passed to CreateWindowExW. Each message goes to
 * Window::handleMessage, and whatever it declines goes to DefWindowProcW. A Window keeps three
 * maps that route control commands, control notifications and private WM_APP messages to
 * registered callbacks. create builds the window hidden, then resizes it through its DpiLayout,
 * and WM_DPICHANGED moves it and rescales the layout.
 */
#include "platform/window.h"

#include "platform/text_conversion.h"
#include "platform/win32.h"

#include <commctrl.h>

namespace tarnwick::platform {
namespace {

constexpr wchar_t className[] = L"TarnwickWindow";

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        // Messages that arrive before WM_NCCREATE find no pointer in the user data and go straight
        // to the default procedure.
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            auto* window = static_cast<Window*>(create->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
            window->attach(hwnd);
        }
        auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        intptr_t result = 0;
        if (window && window->handleMessage(message, wParam, lParam, result))
            return result;
    } catch (...) {
        // Nothing may unwind into the system's code.
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerClassOnce() {
    // A static local is initialised once, even with concurrent callers, so the class is registered
    // on the first create only.
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = windowProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // System colour brushes are given as the colour index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = className;
        // Icon resource 1 of the executable, used for both the large and the small icon.
        wc.hIcon = LoadIconW(wc.hInstance, MAKEINTRESOURCEW(1));
        wc.hIconSm = wc.hIcon;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

} // namespace

Window::~Window() {
    if (hwnd_) {
        // Clearing the pointer first sends the messages DestroyWindow itself produces to the
        // default procedure, not to an object already being destroyed.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

bool Window::create(const WindowArgs& args) {
    registerClassOnce();
    const std::wstring caption = widen(args.caption);
    // No WS_VISIBLE, so the window stays hidden until show.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    HWND hwnd =
        CreateWindowExW(WS_EX_CONTROLPARENT, className, caption.c_str(), style, args.x, args.y,
                        args.width, args.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!hwnd)
        return false;
    // The layout learns the window's DPI only once it exists, so the window is created at the
    // 96-DPI values and then moved and resized to the scaled rectangle.
    layout_.attach(hwnd);
    const ScaledRect place = layout_.scale(LayoutRect{args.x, args.y, args.width, args.height});
    SetWindowPos(hwnd, nullptr, place.x, place.y, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (onCreated)
        onCreated();
    return true;
}

void Window::show() {
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void Window::hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

bool Window::isVisible() const {
    return IsWindowVisible(hwnd_) != FALSE;
}

void Window::setCaption(const std::string& caption) {
    SetWindowTextW(hwnd_, widen(caption).c_str());
}

int Window::addCommandHandler(std::function<void(int)> handler) {
    // Identifiers start at 100 and rise by one per call.
    const int id = nextControlId_++;
    commandHandlers_[id] = std::move(handler);
    return id;
}

void Window::addNotifyHandler(int controlId, std::function<intptr_t(const void*)> handler) {
    notifyHandlers_[controlId] = std::move(handler);
}

unsigned Window::addMessageHandler(std::function<void(uintptr_t, intptr_t)> handler) {
    // Private messages run from WM_APP + 1 upward, one per handler.
    const unsigned message = WM_APP + 1 + nextMessage_++;
    messageHandlers_[message] = std::move(handler);
    return message;
}

void Window::moveToNewDpi(int dpi, const void* suggestedRect) {
    // The suggested rectangle is in screen coordinates and already sized for the new DPI; it is
    // applied before the layout rescales the controls.
    const auto* rect = static_cast<const RECT*>(suggestedRect);
    SetWindowPos(hwnd_, nullptr, rect->left, rect->top, rect->right - rect->left,
                 rect->bottom - rect->top, SWP_NOZORDER | SWP_NOACTIVATE);
    layout_.rescale(dpi);
}

bool Window::handleMessage(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result) {
    switch (message) {
    case WM_CLOSE:
        // Answering 0 swallows the close; returning false, also when no onCloseRequest is set,
        // lets DefWindowProcW destroy the window.
        if (onCloseRequest && !onCloseRequest()) {
            result = 0;
            return true;
        }
        return false;
    case WM_DPICHANGED:
        // The low word of wParam carries the new DPI.
        moveToNewDpi(LOWORD(wParam), reinterpret_cast<const void*>(lParam));
        result = 0;
        return true;
    case WM_COMMAND: {
        // The dialog manager's cancel names no control: no control of ours has its identifier.
        if (LOWORD(wParam) == IDCANCEL && lParam == 0 && onEscape) {
            onEscape();
            result = 0;
            return true;
        }
        auto it = commandHandlers_.find(LOWORD(wParam));
        // A zero lParam means a menu or accelerator command; only notifications that name a
        // control handle are routed.
        if (it == commandHandlers_.end() || lParam == 0)
            return false;
        // The high word is the control's notification code.
        it->second(HIWORD(wParam));
        result = 0;
        return true;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // idFrom is the sending control's identifier, and the handler's return becomes the message
        // result.
        auto it = notifyHandlers_.find(int(header->idFrom));
        if (it == notifyHandlers_.end())
            return false;
        result = it->second(header);
        return true;
    }
    default:
        break;
    }
    // Any other message reaches a handler only if addMessageHandler issued its number.
    auto it = messageHandlers_.find(message);
    if (it == messageHandlers_.end())
        return false;
    it->second(wParam, lParam);
    result = 0;
    return true;
}

} // namespace tarnwick::platform
