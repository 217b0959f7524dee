#pragma once
// Playing scripts as a user does: the Start and Stop buttons on a selected row, a hotkey
// press, and the run as it shows from outside (the main window hidden, a tray icon instead).
#include <cstdint>
#include <functional>

#include "driver/main_window.h"
#include "driver/polling.h"
#include "storage/script_table.h"

namespace e2e {

namespace scriptColumn = tarnwick::scriptColumn;

// Select the row and press "启动" / "停用"; true once the state column shows the new state.
bool enableScript(const MainWindow& window, int row);
bool disableScript(const MainWindow& window, int row);

// Waits until the input scene is steady, so the press is not lost to wine's key-state reset
// after the cursor moved, then holds the key down until the program has shown it reacted (or
// the timeout passed). Gives the QueryPerformanceCounter ticks at the moment the key went down.
// A test that expects no reaction holds the key for the time the program gets to show one.
int64_t pressHotkeyUntil(unsigned short virtualKey, const std::function<bool()>& reacted,
                         milliseconds timeout = defaultTimeout);

// For the reaction benchmark: as pressHotkeyUntil, but whileHeld runs as soon as the key is
// down, and the key goes up once it has returned and a poll's hold has passed.
int64_t pressHotkey(unsigned short virtualKey, const std::function<void()>& whileHeld);

// A run shows as the main window hidden and one tray icon; its end as the reverse.
bool waitForRunToShow(const MainWindow& window, milliseconds timeout = defaultTimeout);
bool waitForRunToEnd(const MainWindow& window, milliseconds timeout = defaultTimeout);

int64_t performanceTicks();

} // namespace e2e
