#pragma once
// A clock that only moves forward, finer than a millisecond: for telling how long ago something
// happened. The Win32 one counts the performance counter; tests move a virtual one.
#include <cstdint>

namespace tarnwick {

class SteadyClock {
  public:
    virtual ~SteadyClock() = default;
    virtual int64_t nowMicroseconds() = 0;
};

} // namespace tarnwick
