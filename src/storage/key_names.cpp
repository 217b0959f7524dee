/*
 * Turns the fixed keyNames table into the editor's offered hotkey names, and maps a stored name
 * back to its key code.
 */
#include "storage/key_names.h"

namespace tarnwick {

std::vector<std::string> editorHotkeyNames() {
    constexpr size_t offered = 10;
    std::vector<std::string> names;
    for (size_t i = 0; i < offered; ++i)
        names.emplace_back(keyNames[i].name);
    return names;
}

int32_t keyCodeForName(std::string_view name) {
    for (const KeyName& entry : keyNames) {
        if (entry.name == name)
            return entry.keyCode;
    }
    // Also the result for lower-case or padded text such as "f1".
    return 0;
}

} // namespace tarnwick
