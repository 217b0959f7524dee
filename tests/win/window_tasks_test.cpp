#include "platform/win32.h"
#include "platform/window.h"
#include "platform/window_tasks.h"

#include <gtest/gtest.h>

#include <atomic>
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

// A thread that waits for its tasks goes on only after the window's thread ran them, as a run's
// first click waits for the main window to have hidden; a window's thread that never gets to
// them ends the wait at its limit.
TEST(WindowTasks, AwaitingEndsOnceEverythingPostedBeforeHasRun) {
    Window window;
    WindowTasks tasks(window);
    ASSERT_TRUE(window.create({"tasks", 0, 0, 100, 100}));
    std::atomic<bool> ran = false, posted = false, finished = false;
    bool awaited = false, ranWhenAwaited = false;
    std::thread poster([&] {
        tasks.post([&] { ran = true; });
        posted = true;
        awaited = tasks.awaitPosted(60000);
        ranWhenAwaited = ran;
        finished = true;
    });
    // Nothing is dispatched until the task stands in the queue, so it cannot have run before.
    while (!posted)
        std::this_thread::yield();
    EXPECT_TRUE(pumpUntil([&] { return finished.load(); }, 60000));
    poster.join();
    EXPECT_TRUE(awaited);
    EXPECT_TRUE(ranWhenAwaited);

    std::thread unserved([&] { awaited = tasks.awaitPosted(50); });
    unserved.join(); // this thread dispatched nothing meanwhile
    EXPECT_FALSE(awaited);
}

} // namespace
} // namespace tarnwick::platform
