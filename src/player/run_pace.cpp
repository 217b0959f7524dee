#include "player/run_pace.h"

#include "player/waiter.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

void RunPace::wait(int32_t milliseconds) {
    if (milliseconds <= 0)
        return;
    int64_t wanted = int64_t(milliseconds) * 1000 - overrunMicroseconds_;
    const bool first = firstWaitFrom_.has_value();
    if (first) {
        wanted -= std::max<int64_t>(0, waiter_.nowMicroseconds() - *firstWaitFrom_);
        firstWaitFrom_.reset();
    }
    // The timer takes whole milliseconds; what rounding leaves is made up by the next wait.
    // A start-up longer than the first wait is not made up: the waits after it keep their pace.
    if (wanted < 500) {
        overrunMicroseconds_ = first ? std::min<int64_t>(-wanted, 0) : -wanted;
        return;
    }
    const int64_t asked =
        std::min<int64_t>((wanted + 500) / 1000, std::numeric_limits<int32_t>::max());
    const int64_t start = waiter_.nowMicroseconds();
    waiter_.wait(int32_t(asked));
    const int64_t took = waiter_.nowMicroseconds() - start;
    // Judged by the timer's own error; what is made up also holds the rounding.
    const int64_t lateness = took - asked * 1000;
    const bool heldUp = lateness < -slackMicroseconds || lateness > slackMicroseconds;
    overrunMicroseconds_ = heldUp ? 0 : took - wanted;
}

} // namespace tarnwick
