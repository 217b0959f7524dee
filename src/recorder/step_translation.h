#pragma once
// Turns the input events of a recording into ordinary step rows:
// - a press and release that stays inside the drag rectangle is a click at the press point, and
//   two clicks of one button within the double-click time and rectangle are one double click;
// - a press that leaves the drag rectangle is a press row, move rows along the path (at most
//   one per 50 ms, only where the cursor moved) and a release row at the release point;
// - wheel notches one way, each within a second of the one before, are one wheel row;
// - characters typed without Ctrl, Alt or a Windows key merge into one text row, and repeated
//   presses of one of the keys below into one key row, until anything else happens;
// - keys with Ctrl, Alt or a Windows key, Shift with a key that types nothing, an input
//   method's keys and keys that are neither are left out and counted: a run posts a key without
//   modifiers, so it would not play them as they were pressed.
// Plain cursor moves make no row, and the stop key is not recorded.
#include "recorder/record_event.h"
#include "storage/script_step.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

inline constexpr int32_t stopRecordingKeyCode = 123; // F12

// What the system counts as a drag and as a double click.
struct GestureLimits {
    int32_t dragWidth = 4;
    int32_t dragHeight = 4;
    int32_t doubleClickWidth = 4;
    int32_t doubleClickHeight = 4;
    int32_t doubleClickMs = 500;
};

struct Recording {
    std::vector<ScriptStep> steps;
    int32_t keysLeftOut = 0;
};

Recording translateRecording(const std::vector<RecordEvent>& events, const GestureLimits& limits);

} // namespace tarnwick
