#pragma once
// The intervals that make a run replay recorded rows at their recorded pace. A run waits on
// its own before and inside each row (fixed waits, a double click's pause, the waits between
// wheel notches) and waits a row's interval once before its cursor move and again before
// every key press. Each interval is what is left of the recorded time since the previous
// row's event once the run's own waits are taken off; never below 0.
#include <cstdint>
#include <vector>

namespace tarnwick {

struct PacedRow {
    int64_t timeMs = 0;          // the row's event, since the recording began
    int32_t fixedBefore = 0;     // the run's own waits before the event
    int32_t intervalsBefore = 1; // 2 for a key row: before the move and before the first press
    int32_t fixedAfter = 0;      // the run's own waits from the event to the row's end
    int32_t intervalsAfter = 0;  // a key row's further presses, each after an interval
};

// One interval per row; the first row's time counts from the start of the recording.
std::vector<int32_t> recordedIntervals(const std::vector<PacedRow>& rows);

} // namespace tarnwick
