#include "platform/window_tasks.h"

#include "platform/win32.h"
#include "platform/window.h"

#include "platform/unique_handle.h"

#include <memory>

namespace tarnwick::platform {

WindowTasks::WindowTasks(Window& owner) : owner_(owner) {
    message_ = owner.addMessageHandler([this](uintptr_t, intptr_t) { runWaiting(); });
}

void WindowTasks::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        waiting_.push_back(std::move(task));
    }
    // A lost message only delays the task: the next post's message runs it too.
    PostMessageW(owner_.handle(), message_, 0, 0);
}

bool WindowTasks::awaitPosted(int32_t limitMs) {
    // Shared, so a task that runs after the wait gave up still has its event.
    auto ran = std::make_shared<UniqueHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!*ran)
        return false;
    post([ran] { SetEvent(ran->get()); });
    return WaitForSingleObject(ran->get(), DWORD(limitMs)) == WAIT_OBJECT_0;
}

void WindowTasks::runWaiting() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> hold(lock_);
        tasks.swap(waiting_);
    }
    for (const auto& task : tasks)
        task();
}

} // namespace tarnwick::platform
