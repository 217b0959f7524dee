/*
 * Exercises the Win32 pieces that HotkeyWatcher runs on: key states, thread timers, threads and
 * the waiter. It then tests the watcher itself with real key presses sent through SendInput.
 * pumpUntil dispatches this thread's messages, so timer callbacks and direct bindings run on it.
 * HeldKey waits for the scene to settle, then presses a key and releases it when destroyed.
 */
#include "hotkeys/hotkey_watcher.h"
#include "platform/unique_handle.h"
#include "platform/win32.h"
#include "platform/win32_hotkey_platform.h"
#include "platform/win32_precise_delay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

namespace tarnwick::platform {
namespace {

constexpr WORD keyF7 = VK_F7;
constexpr WORD keyF8 = VK_F8;

void sendKey(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The scan code is derived from the virtual key, so the event carries both.
    input.ki.wScan = WORD(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

// Dispatches this thread's messages until the condition holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, DWORD milliseconds = 10000) {
    // Unsigned subtraction of tick counts stays correct across a wrap of GetTickCount.
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        if (done())
            return true;
        // This waits up to 5 ms for new messages rather than spinning. Once the time is up, the
        // condition is checked one last time.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount() - start < milliseconds);
    return done();
}

void pumpFor(DWORD milliseconds) {
    pumpUntil([] { return false; }, milliseconds);
}

// Wine resets its key state when the foreground window or the window under the cursor changes;
// a key is pressed once both have stayed the same for several polls.
void pumpUntilSteady() {
    const auto scene = [] {
        POINT cursor{};
        GetCursorPos(&cursor);
        return std::pair(GetForegroundWindow(), WindowFromPoint(cursor));
    };
    auto last = scene();
    int unchanged = 0;
    pumpUntil([&] {
        const auto now = scene();
        // A change resets the count to 0. If the scene never holds steady, pumpUntil gives up
        // after 10 seconds and the key is pressed anyway.
        unchanged = now == last ? unchanged + 1 : 0;
        last = now;
        return unchanged >= 10;
    });
}

// Presses a key for as long as the test lasts, and lets go of it on every way out.
class HeldKey {
  public:
    explicit HeldKey(WORD key) : key_(key) {
        pumpUntilSteady();
        sendKey(key_, true);
    }
    // The release sits in the destructor, so a failed assertion that leaves the test early still
    // lets go of the key.
    ~HeldKey() { sendKey(key_, false); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

  private:
    WORD key_;
};

TEST(Win32KeyStates, SeeAKeySentWithSendInputGoDownAndUp) {
    Win32KeyStates keys;
    {
        HeldKey held(keyF8);
        // The test reads a negative state as down and a non-negative one as up.
        EXPECT_TRUE(pumpUntil([&] { return keys.keyState(keyF8) < 0; }));
    }
    EXPECT_TRUE(pumpUntil([&] { return keys.keyState(keyF8) >= 0; }));
}

TEST(Win32ThreadTimers, TickOnTheStartingThreadUntilTheOwnerEnds) {
    std::vector<DWORD> tickThreads;
    {
        Win32ThreadTimers timers;
        timers.startTimer(10, [&] { tickThreads.push_back(GetCurrentThreadId()); });
        // The ticks only run while this thread dispatches messages.
        EXPECT_TRUE(pumpUntil([&] { return tickThreads.size() >= 3; }));
    }
    for (const DWORD thread : tickThreads)
        EXPECT_EQ(thread, GetCurrentThreadId());
    const size_t ticks = tickThreads.size();
    // Once the timers are destroyed, 100 ms of pumping adds no ticks.
    pumpFor(100);
    EXPECT_EQ(tickThreads.size(), ticks);
}

TEST(Win32Threads, RunTheBodyOnANewThread) {
    const UniqueHandle ran(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<DWORD> bodyThread{0};
    Win32Threads threads;
    threads.startThread([&] {
        bodyThread = GetCurrentThreadId();
        SetEvent(ran.get());
    });
    ASSERT_EQ(WaitForSingleObject(ran.get(), 30000), WAIT_OBJECT_0);
    EXPECT_NE(bodyThread.load(), 0u);
    EXPECT_NE(bodyThread.load(), GetCurrentThreadId());
}

// The watcher on the real system: its timer polls, a sent key press fires once.
class Win32HotkeyWatcherTest : public ::testing::Test {
  protected:
    Win32KeyStates keys;
    Win32ThreadTimers timers;
    Win32Threads threads;
    Win32Waiter clock;
    // The four members are declared before watcher, so they exist before it is built from them.
    HotkeyWatcher watcher{{keys, timers, threads, clock}};
};

TEST_F(Win32HotkeyWatcherTest, DirectBindingFiresOnceOnTheUserInterfaceThread) {
    std::vector<std::pair<int32_t, DWORD>> fired;
    const int32_t identifier = watcher.bind(
        [&](const HotkeyPress& press) {
            fired.push_back({press.identifier, GetCurrentThreadId()});
        },
        keyF8, 0, 0, 0, true);
    // Each new watcher gives its first binding 1000001.
    ASSERT_EQ(identifier, 1000001);
    {
        HeldKey held(keyF8);
        EXPECT_TRUE(pumpUntil([&] { return !fired.empty(); }));
        // The key stays held for another 100 ms and still fires only once.
        pumpFor(100); // held: no second firing
    }
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, identifier);
    EXPECT_EQ(fired[0].second, GetCurrentThreadId());
}

TEST_F(Win32HotkeyWatcherTest, ThreadBindingRunsOnANewThread) {
    const UniqueHandle ran(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<int32_t> firedWith{0};
    std::atomic<DWORD> routineThread{0};
    const int32_t identifier = watcher.bind(
        [&](const HotkeyPress& press) {
            firedWith = press.identifier;
            routineThread = GetCurrentThreadId();
            SetEvent(ran.get());
        },
        keyF7);
    ASSERT_EQ(identifier, 1000001);
    HeldKey held(keyF7);
    // Pumping keeps the watcher's timer polling while the test waits for the other thread's event.
    EXPECT_TRUE(pumpUntil([&] { return WaitForSingleObject(ran.get(), 0) == WAIT_OBJECT_0; }));
    EXPECT_EQ(firedWith.load(), identifier);
    EXPECT_NE(routineThread.load(), GetCurrentThreadId());
}

} // namespace
} // namespace tarnwick::platform
