#pragma once
// Work handed to a window's own thread from any thread: each task is queued and the window is
// posted a private message, on which its thread runs the waiting tasks in the order given. The
// caller never waits for the window's thread.
#include <deque>
#include <functional>
#include <mutex>

namespace tarnwick::platform {

class Window;

class WindowTasks {
  public:
    // On the window's thread, before any task is posted.
    explicit WindowTasks(Window& owner);
    WindowTasks(const WindowTasks&) = delete;
    WindowTasks& operator=(const WindowTasks&) = delete;

    // Safe from any thread once the window exists.
    void post(std::function<void()> task);

  private:
    void runWaiting();

    Window& owner_;
    unsigned message_;
    std::mutex lock_;
    std::deque<std::function<void()>> waiting_;
};

} // namespace tarnwick::platform
