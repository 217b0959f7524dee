#pragma once
// The one way the player lets time pass, so tests can run it in virtual time. The Win32
// waiter is the waitable-timer wait that keeps the thread's messages dispatched. Its clock tells
// how late a wait came back, and is the clock the hotkey poll stamps a press with.
#include "support/steady_clock.h"

#include <cstdint>

namespace tarnwick {

class Waiter : public SteadyClock {
  public:
    // Returns at once for 0 or less.
    virtual void wait(int32_t milliseconds) = 0;
};

} // namespace tarnwick
