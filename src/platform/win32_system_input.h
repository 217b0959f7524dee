#pragma once
// The system input queue on Win32: SendInput, the keyboard layout's scan codes, code page 936
// for texts, and the integrity levels that decide whether the window in front takes our input.
// Stateless; any thread may call it.
#include "player/system_input.h"

namespace tarnwick::platform {

class Win32SystemInput : public SystemInput {
  public:
    size_t insert(std::span<const InputEvent> events) override;
    uint16_t scanCodeOf(int32_t virtualKey) override;
    std::u16string unitsOf(const std::string& text) override;
    // A window whose process cannot be asked is taken as not outranking us: only a level read
    // from both tokens stops a run.
    bool foregroundOutranksUs() override;
};

} // namespace tarnwick::platform
