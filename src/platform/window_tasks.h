#pragma once
// Work handed to a window's own thread from any thread: each task is queued and the window is
// posted a private message, on which its thread runs the waiting tasks in the order given. A
// post never waits for the window's thread.
#include <cstdint>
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
    // Waits until the window's thread has run every task posted before; false when it has not
    // within the limit. Never from the window's own thread, which would wait the whole limit.
    bool awaitPosted(int32_t limitMs);

  private:
    void runWaiting();

    Window& owner_;
    unsigned message_;
    std::mutex lock_;
    std::deque<std::function<void()>> waiting_;
};

} // namespace tarnwick::platform
