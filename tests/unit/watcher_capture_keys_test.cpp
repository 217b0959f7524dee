#include "app/watcher_capture_keys.h"
#include "fakes/editor_fixture.h"
#include "fakes/scripted_hotkey_platform.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

struct HeldKeys : KeyStateSource {
    std::set<int> down;
    int16_t keyState(int key) override { return down.count(key) ? int16_t(-32768) : 0; }
};
struct ManualTimer : TimerStarter {
    void startTimer(int32_t, std::function<void()>) override {}
};
struct CountingThreads : ThreadStarter {
    int started = 0;
    void startThread(std::function<void()>) override { ++started; }
};

// The editor on the real watcher: Pause and F9 capture inside the poll, once per press, and
// not at all after the editor has closed, while a script's start hotkey stays bound.
TEST(WatcherCaptureKeysTest, CapturesRunInThePollUntilTheEditorCloses) {
    HeldKeys keys;
    ManualTimer timer;
    CountingThreads threads;
    testing::ManualClock clock;
    HotkeyWatcher watcher({keys, timer, threads, clock});
    const int32_t startHotkey = watcher.bind([](const HotkeyPress&) {}, 112);
    WatcherCaptureKeys capture(watcher);
    testing::EditorFixture e;
    EditorController editor{e.services(capture)};
    editor.onOpened();
    auto tap = [&](int key) {
        keys.down = {key};
        watcher.poll();
        watcher.poll(); // held: no second capture
        keys.down.clear();
        watcher.poll();
    };
    tap(19);
    tap(120);
    EXPECT_EQ(e.steps.rowCount(), 2);
    EXPECT_EQ(threads.started, 0);
    editor.onClosing();
    tap(19);
    tap(120);
    EXPECT_EQ(e.steps.rowCount(), 2);
    tap(112);
    EXPECT_EQ(threads.started, 1);
    EXPECT_NE(startHotkey, 0);
}

// A script enabled on F9 shares its entry with the editor's F9: while the editor is open F9
// captures, and once it has closed F9 plays the script again under its own identifier.
class ScriptOnF9 : public ::testing::Test {
  protected:
    void tap(int key) {
        keys.down = {key};
        watcher.poll();
        keys.down.clear();
        watcher.poll();
    }

    HeldKeys keys;
    ManualTimer timer;
    CountingThreads threads;
    testing::ManualClock clock;
    HotkeyWatcher watcher{{keys, timer, threads, clock}};
    const int32_t script = watcher.bind([](const HotkeyPress&) {}, 120);
    WatcherCaptureKeys capture{watcher};
    testing::EditorFixture e;
    EditorController editor{e.services(capture)};
};

TEST_F(ScriptOnF9, PlaysAgainOnceTheEditorHasClosed) {
    editor.onOpened();
    tap(120);
    EXPECT_EQ(e.steps.rowCount(), 1);
    EXPECT_EQ(threads.started, 0) << "F9 captures while the editor is open";
    editor.onClosing();
    tap(120);
    EXPECT_EQ(e.steps.rowCount(), 1);
    EXPECT_EQ(threads.started, 1);
    const HotkeyBinding* binding = watcher.activeBinding(120);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->identifier, script);
    EXPECT_FALSE(binding->directCall);
    // Opening the editor again borrows and hands back the same entry.
    editor.onOpened();
    editor.onClosing();
    tap(120);
    EXPECT_EQ(threads.started, 2);
}

TEST_F(ScriptOnF9, StaysReleasedWhenTheScriptWasDisabledMeanwhile) {
    editor.onOpened();
    watcher.release(script); // "停用" on its row while the editor is open
    editor.onClosing();
    tap(120);
    EXPECT_EQ(threads.started, 0);
    EXPECT_EQ(e.steps.rowCount(), 0);
    EXPECT_FALSE(watcher.isActive(script));
}

TEST(WatcherCaptureKeysTest, AScriptEnabledOnF9WhileTheEditorIsOpenKeepsItAfterwards) {
    HeldKeys keys;
    ManualTimer timer;
    CountingThreads threads;
    testing::ManualClock clock;
    HotkeyWatcher watcher{{keys, timer, threads, clock}};
    WatcherCaptureKeys capture{watcher};
    testing::EditorFixture e;
    EditorController editor{e.services(capture)};
    editor.onOpened();
    // "启动" on a script whose start hotkey is F9, from the main window shown through the tray.
    const int32_t script = watcher.bind([](const HotkeyPress&) {}, 120);
    editor.onClosing();
    keys.down = {120};
    watcher.poll();
    EXPECT_EQ(threads.started, 1);
    EXPECT_TRUE(watcher.isActive(script));
}

} // namespace
} // namespace tarnwick
