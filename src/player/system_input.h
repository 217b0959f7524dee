#pragma once
// The system's input queue, fed as a keyboard and a mouse feed it (SendInput on Win32): what it
// gets reaches the window with the keyboard focus in order, and the key state follows it, so
// programs that read the keyboard rather than their messages see the keys too.
#include <cstdint>
#include <span>
#include <string>

namespace tarnwick {

struct InputEvent {
    enum class Kind { key, unit, wheel };
    Kind kind = Kind::key;
    uint16_t code = 0;      // key: the virtual-key code; unit: a UTF-16 unit
    uint16_t scanCode = 0;  // key only
    bool extended = false;  // key only: the scan code has the E0 prefix
    bool up = false;        // key and unit
    int32_t wheelDelta = 0; // wheel only: +120 is a notch away from the user

    bool operator==(const InputEvent&) const = default;
};

class SystemInput {
  public:
    virtual ~SystemInput() = default;
    // Inserts at most this many events at a time.
    static constexpr size_t maxEvents = 64;
    // Inserts the events in order; returns how many went in.
    virtual size_t insert(std::span<const InputEvent> events) = 0;
    // The key's scan code on the current keyboard layout.
    virtual uint16_t scanCodeOf(int32_t virtualKey) = 0;
    // The UTF-16 units a text (GBK) is typed as.
    virtual std::u16string unitsOf(const std::string& text) = 0;
    // True when the window in front belongs to a program running with higher rights (a higher
    // integrity level) than this one: the system then drops our input without a word.
    virtual bool foregroundOutranksUs() = 0;
};

} // namespace tarnwick
