#pragma once
// Hotkey names as the script list stores them ("F1" to "F12") and their virtual-key codes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct KeyName {
    std::string_view name;
    int32_t keyCode;
};

inline constexpr std::array<KeyName, 12> keyNames{{
    {"F1", 112},
    {"F2", 113},
    {"F3", 114},
    {"F4", 115},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
}};

// The editor's start-hotkey list: the first ten names; F11 and F12 are only read from files.
std::vector<std::string> editorHotkeyNames();

// The key code of the name, compared byte for byte and case-sensitively; 0 for any other text.
int32_t keyCodeForName(std::string_view name);

} // namespace tarnwick
