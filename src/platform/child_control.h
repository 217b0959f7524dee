#pragma once
// What every child control shares: its place in the parent's client area (given at 96 DPI and
// kept scaled to the parent's DPI), its caption, the parent's font, and the enabled and
// visible states.
#include "platform/handles.h"

#include <string>

namespace tarnwick::platform {

class Window;

// Any window's text, GBK.
std::string windowText(HWND window);

// Place and size at 96 DPI.
struct ControlArgs {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string caption = {};
    bool visible = true;
    bool enabled = true;
};

class ChildControl {
  public:
    // Controls register themselves with their parent's handlers: a copy would leave those
    // calling the original.
    ChildControl(const ChildControl&) = delete;
    ChildControl& operator=(const ChildControl&) = delete;

    HWND handle() const { return hwnd_; }
    int id() const { return id_; }
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setText(const std::string& text);
    std::string text() const;

  protected:
    ChildControl() = default;
    ~ChildControl() = default;
    // The window's layout places a child at its rectangle scaled to the window's DPI; a child
    // that places itself (a status bar) is told to do so again after each font change.
    enum class Placement { byLayout, itself };
    // Style bits are Win32 window styles for the class.
    bool createChild(Window& parent, const wchar_t* windowClass, unsigned long style,
                     unsigned long exStyle, const ControlArgs& args, int id,
                     Placement placement = Placement::byLayout);

  private:
    HWND hwnd_ = nullptr;
    int id_ = 0;
};

} // namespace tarnwick::platform
