#pragma once
// One input event as the recording hooks saw it. Plain data, so what a recording turns into
// can be worked out and tested anywhere.
#include <cstdint>
#include <string>

namespace tarnwick {

enum class RecordEventKind { buttonDown, buttonUp, move, wheel, keyDown };
enum class RecordButton { left, right };

struct HeldModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool win = false;
};

struct RecordEvent {
    RecordEventKind kind = RecordEventKind::move;
    int64_t timeMs = 0; // since the recording began
    // The event's own screen point; for a key, the cursor's at that moment.
    int32_t x = 0;
    int32_t y = 0;
    RecordButton button = RecordButton::left;
    int32_t wheelDelta = 0; // a multiple of 120 per notch; positive turns away from the user
    int32_t keyCode = 0;    // virtual-key code
    // What the key typed with the keyboard layout and state of the moment (GBK); empty when it
    // typed nothing, or something GBK cannot hold.
    std::string text;
    HeldModifiers modifiers;
    // The window cell of the event's point, for the row it may become; empty for none.
    std::string windowCell;
};

} // namespace tarnwick
