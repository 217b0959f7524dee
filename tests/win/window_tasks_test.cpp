#include "platform/win32.h"
#include "platform/window.h"
#include "platform/window_tasks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tarnwick::platform {
namespace {

// Dispatches this thread's messages until the condition holds or the time is up.
template <class Condition> bool pumpUntil(Condition condition, DWORD milliseconds = 5000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Work posted from other threads runs on the window's own thread, in the order posted, and the
// posting thread does not wait for it.
TEST(WindowTasks, RunOnTheWindowsThreadInTheOrderPosted) {
    Window window;
    WindowTasks tasks(window);
    ASSERT_TRUE(window.create({"tasks", 0, 0, 100, 100}));
    std::vector<std::pair<int, DWORD>> ran;
    std::thread poster([&] {
        for (int i = 0; i < 50; ++i)
            tasks.post([&ran, i] { ran.push_back({i, GetCurrentThreadId()}); });
    });
    poster.join(); // all posted while this thread dispatched nothing
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(pumpUntil([&] { return ran.size() == 50; }));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ran[size_t(i)].first, i);
        EXPECT_EQ(ran[size_t(i)].second, GetCurrentThreadId());
    }
}

} // namespace
} // namespace tarnwick::platform
