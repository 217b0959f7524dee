#include "recorder/recorded_pace.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

std::vector<int32_t> recordedIntervals(const std::vector<PacedRow>& rows) {
    std::vector<int32_t> intervals;
    intervals.reserve(rows.size());
    // When the run reaches the previous row's end, on the recording's clock.
    int64_t previousEnd = 0;
    for (const PacedRow& row : rows) {
        const int64_t left = row.timeMs - previousEnd - row.fixedBefore;
        const int64_t interval =
            std::clamp<int64_t>(left / row.intervalsBefore, 0, std::numeric_limits<int32_t>::max());
        intervals.push_back(int32_t(interval));
        previousEnd = row.timeMs + row.fixedAfter + row.intervalsAfter * interval;
    }
    return intervals;
}

} // namespace tarnwick
