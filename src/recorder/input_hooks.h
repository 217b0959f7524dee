#pragma once
// The system-wide hooks that feed a recording with every mouse event and key press on the
// desktop, whichever program gets them and whether a device or another program made them.
// On Windows these are low-level mouse and keyboard hooks on the user-interface thread.
#include "recorder/record_event.h"
#include "recorder/step_translation.h"

#include <functional>

namespace tarnwick {

class RecordSink {
  public:
    virtual ~RecordSink() = default;
    // Each event while the hooks are in, on the thread that put them in. True keeps the event
    // from the program it was meant for.
    virtual bool onEvent(const RecordEvent& event) = 0;
};

class InputHooks {
  public:
    virtual ~InputHooks() = default;
    virtual GestureLimits gestureLimits() const = 0;
    // Event times count from here. False when the system refuses the hooks.
    virtual bool start(RecordSink& sink) = 0;
    // May be called inside onEvent: the hooks go once that event is handled, and then `then`
    // runs on the same thread.
    virtual void stopSoon(std::function<void()> then) = 0;
};

} // namespace tarnwick
