#pragma once
// A script's settings file (data\<name>\<name>.ini): four sections of one key each, and the
// optional yes-or-no choices a script gets only once the user changes them. A file in UTF-16
// (with its byte-order mark, as Notepad may save it) is read as such and stays UTF-16.
#include "storage/file_system.h"

#include <string>
#include <string_view>

namespace tarnwick {

namespace settings {
inline constexpr const char* startHotkeySection = "启动热键";
inline constexpr const char* stopHotkeySection = "停止热键";
inline constexpr const char* hotkeyKey = "热键";
inline constexpr const char* insertDirectlySection = "直接插入";
inline constexpr const char* yesNoKey = "是否";
inline constexpr const char* endlessLoopSection = "无限循环";
inline constexpr const char* loopKey = "循环";
// The values a new script starts with, in its settings file, its script-list row and the editor.
inline constexpr const char* newStartHotkey = "F1";
inline constexpr const char* newStopHotkey = "F2";
inline constexpr const char* newInsertDirectly = "否";
inline constexpr const char* newLoopCount = "1";
// Values are read into a buffer of this many bytes, terminator included.
inline constexpr size_t valueBufferSize = 10240;

// A yes-or-no choice of the script in a section of its own. Its key is missing until the user
// first changes it, and a missing key reads as no: untouched files stay as they are.
struct Flag {
    const char* section;
    const char* key;
};
inline constexpr const char* yes = "是";
inline constexpr const char* no = "否";
// Keys and text go through the system input queue, as from a keyboard.
inline constexpr Flag realInput{"真实输入", yesNoKey};
// Captures note the window under their point, and runs find that window again.
inline constexpr Flag followWindow{"跟随窗口", yesNoKey};
} // namespace settings

// A file that exists but cannot be read is not written over.
FileOutcome writeSetting(FileSystem& files, const std::string& path, const std::string& section,
                         const std::string& key, const std::string& value);
// The empty text for a missing or unreadable file, section or key, or an empty path, section or
// key.
std::string readSetting(FileSystem& files, const std::string& path, const std::string& section,
                        const std::string& key);
// True only for the value "是".
bool readFlag(FileSystem& files, const std::string& path, settings::Flag flag);
FileOutcome writeFlag(FileSystem& files, const std::string& path, settings::Flag flag, bool on);
// The four sections in their order, with the values a new script starts with, written in one
// replace: a crash leaves the old file or the complete new one.
FileOutcome writeNewScriptSettings(FileSystem& files, const std::string& path);
// Exactly what Add writes into a folder that held no settings file.
bool isNewScriptSettings(std::string_view bytes);

} // namespace tarnwick
