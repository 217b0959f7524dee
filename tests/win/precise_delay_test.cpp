#include "message_target.h"
#include "platform/unique_handle.h"
#include "platform/win32_precise_delay.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarnwick::platform {
namespace {

double nowMs() {
    LARGE_INTEGER t, f;
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

TEST(PreciseDelay, NothingToWaitReturnsWithoutWaiting) {
    testing::MessageTarget target({0, 0, 50, 50});
    for (int32_t amount : {0, -5}) {
        PostMessageW(target.hwnd, WM_CHAR, 'x', 1);
        EXPECT_TRUE(preciseDelay(amount, 0));
        // Only a wait dispatches; the message is still queued.
        EXPECT_TRUE(target.received.empty()) << amount;
        target.pumpUntil(1);
        target.received.clear();
    }
}

TEST(PreciseDelay, WaitsTheAmountWhileDispatchingTheThreadsMessages) {
    testing::MessageTarget target({0, 0, 50, 50});
    const HWND hwnd = target.hwnd;
    const UniqueHandle sending(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // Each sent message is answered only if the wait dispatches it. The second is sent once
    // the first was answered, so while the wait runs.
    std::thread other([hwnd, &sending] {
        SetEvent(sending.get());
        SendMessageW(hwnd, WM_MOUSEWHEEL, 0x00780010, 0);
        SendMessageW(hwnd, WM_CHAR, 'x', 1);
    });
    WaitForSingleObject(sending.get(), INFINITE);
    const double start = nowMs();
    preciseDelay(600, 0);
    const double elapsed = nowMs() - start;
    const std::vector<testing::ReceivedMessage> duringWait = target.received;
    // Answers what a thread held up past the wait still sends, so it can end.
    target.pumpUntil(2, INFINITE);
    other.join();

    EXPECT_GE(elapsed, 599.0);
    ASSERT_EQ(duringWait.size(), 2u);
    EXPECT_EQ(duringWait[0].message, UINT(WM_MOUSEWHEEL));
    EXPECT_EQ(duringWait[1].message, UINT(WM_CHAR));
}

TEST(PreciseDelay, WaiterClockCountsTheWaitInMicroseconds) {
    Win32Waiter waiter;
    const double outerStart = nowMs();
    const int64_t start = waiter.nowMicroseconds();
    waiter.wait(50);
    const int64_t took = waiter.nowMicroseconds() - start;
    const double outerMs = nowMs() - outerStart;
    EXPECT_GE(took, 49000);
    // Read inside the span the test measured itself, whatever the machine's load made of it.
    EXPECT_LE(double(took), outerMs * 1000.0 + 1.0);
}

TEST(PreciseDelay, QuitRequestSurvivesTheWait) {
    PostQuitMessage(3);
    preciseDelay(50, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(3));
}

} // namespace
} // namespace tarnwick::platform
