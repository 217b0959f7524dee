#pragma once
// A top-level window of the program. It owns its HWND and routes WM_COMMAND, WM_NOTIFY and
// its own messages to the callbacks its controls register, so no control sees a window
// procedure and no caller sees a message.
#include "platform/dpi_layout.h"
#include "platform/handles.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace tarnwick::platform {

// Place and size at 96 DPI; the window is created at them scaled to the DPI of its monitor.
struct WindowArgs {
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // Creates the window hidden; onCreated runs before it returns.
    bool create(const WindowArgs& args);
    HWND handle() const { return hwnd_; }

    // Safe from any thread: the system carries them out on the window's own thread.
    void show();
    void hide();
    bool isVisible() const;
    void setCaption(const std::string& caption);

    // Asked when the user closes the window; answer true to let it close.
    std::function<bool()> onCloseRequest;
    std::function<void()> onCreated;
    // Esc pressed while the window runs modally (the dialog manager's cancel).
    std::function<void()> onEscape;

    // Control routing: a new control identifier whose WM_COMMAND notifications reach the handler.
    int addCommandHandler(std::function<void(int notifyCode)> handler);
    // WM_NOTIFY from the control with this identifier; the handler gets the NMHDR.
    void addNotifyHandler(int controlId, std::function<intptr_t(const void* header)> handler);
    // A private message (WM_APP range) whose wParam/lParam reach the handler.
    unsigned addMessageHandler(std::function<void(uintptr_t wParam, intptr_t lParam)> handler);

    // The window's DPI, the font its controls use and the places they keep at 96 DPI.
    DpiLayout& layout() { return layout_; }

    // For the window procedure only.
    bool handleMessage(unsigned message, uintptr_t wParam, intptr_t lParam, intptr_t& result);
    void attach(HWND hwnd) { hwnd_ = hwnd; }

  private:
    void moveToNewDpi(int dpi, const void* suggestedRect);

    HWND hwnd_ = nullptr;
    DpiLayout layout_;
    int nextControlId_ = 100;
    unsigned nextMessage_ = 0;
    std::map<int, std::function<void(int)>> commandHandlers_;
    std::map<int, std::function<intptr_t(const void*)>> notifyHandlers_;
    std::map<unsigned, std::function<void(uintptr_t, intptr_t)>> messageHandlers_;
};

} // namespace tarnwick::platform
