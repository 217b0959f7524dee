#pragma once
// The main window's part in a run, as runner and worker threads ask for it: every call is
// carried to the user-interface thread, which owns the window and the tray icon, and made there
// in the order asked. The asking thread waits for it only in awaitCalls.
#include "platform/window_tasks.h"
#include "player/runner_shell.h"

namespace tarnwick {

namespace platform {
class TrayIcon;
class Window;
} // namespace platform

class PostedRunnerShell : public RunnerShell {
  public:
    // On the user-interface thread, before the window is created.
    PostedRunnerShell(platform::Window& window, platform::TrayIcon& tray)
        : window_(window), tray_(tray), tasks_(window) {}

    void setWindowVisible(bool visible) override;
    void setCaption(const std::string& caption) override;
    void showTrayIcon(const std::string& tip) override;
    void removeTrayIcon() override;
    void showNotice(const std::string& text) override;
    bool awaitCalls(int32_t limitMs) override;

  private:
    platform::Window& window_;
    platform::TrayIcon& tray_;
    platform::WindowTasks tasks_;
};

} // namespace tarnwick
