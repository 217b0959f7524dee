#pragma once
// The waits of one run. A timer returns a little late every time (under wine about 0.7 ms of
// each 100 ms wait); across a long script that adds up. So each wait is asked for its amount
// less what the wait before it overran, or plus what it came back early, and the run keeps
// to the sum of its waits. Only a timer's small error is made up: a wait whose timer came back
// more than `slackMicroseconds` off was held up, not late, and the waits after it keep their
// amounts rather than rush.
//
// A run started by a press counts its first wait from the press, so what the run does before
// it (its start-up) is spent inside that wait rather than added to it.
#include <cstdint>
#include <optional>

namespace tarnwick {

class Waiter;

class RunPace {
  public:
    static constexpr int64_t slackMicroseconds = 2000;

    explicit RunPace(Waiter& waiter) : waiter_(waiter) {}
    // The first wait ends its amount after this moment of the waiter's clock; time spent beyond
    // that wait is not taken from the waits after it.
    RunPace(Waiter& waiter, int64_t firstWaitFromMicroseconds)
        : waiter_(waiter), firstWaitFrom_(firstWaitFromMicroseconds) {}
    // Returns at once for 0 or less.
    void wait(int32_t milliseconds);
    // Work of the run that belongs inside the next wait (finding a step's window before its
    // interval): that wait is shortened by it, so the work delays nothing it can hide in.
    void spent(int64_t microseconds) { overrunMicroseconds_ += microseconds; }

  private:
    Waiter& waiter_;
    int64_t overrunMicroseconds_ = 0; // negative: the waits so far came back early
    std::optional<int64_t> firstWaitFrom_;
};

} // namespace tarnwick
