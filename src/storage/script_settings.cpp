/*
 * Applies named settings to a script's settings file and reads them back, using profile_text for
 * the format and FileSystem for the bytes. A file that starts with the UTF-16 byte-order mark is
 * decoded to UTF-16 and edited with names and values converted by FileSystem::toUtf16. It is then
 * encoded again with the mark, while any other file is edited as bytes. Each write reads the whole
 * file and applies each setting in turn. Unless the file is unreadable, it then replaces the file
 * in one call.
 */
#include "storage/script_settings.h"

#include "storage/profile_text.h"

#include <vector>

namespace tarnwick {
namespace {

struct Setting {
    std::string section;
    std::string key;
    std::string value;
};

const std::vector<Setting>& newScriptValues() {
    // Order matters: on a file with none of these sections, each one is appended at the end in
    // turn, giving the four sections in this order.
    static const std::vector<Setting> values{
        {settings::startHotkeySection, settings::hotkeyKey, settings::newStartHotkey},
        {settings::stopHotkeySection, settings::hotkeyKey, settings::newStopHotkey},
        {settings::insertDirectlySection, settings::yesNoKey, settings::newInsertDirectly},
        {settings::endlessLoopSection, settings::loopKey, settings::newLoopCount},
    };
    return values;
}

// Leading characters up to code 32 are dropped, as the Windows profile functions drop them.
std::string withoutLeadingControls(const std::string& s) {
    size_t i = 0;
    // Code 32 is the space, so leading blanks go too and " Main" reads as "Main".
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32)
        ++i;
    return s.substr(i);
}

constexpr std::string_view utf16Mark = "\xFF\xFE";

bool isUtf16(std::string_view bytes) {
    return bytes.starts_with(utf16Mark);
}

// Little-endian code units after the mark; an odd last byte is no character.
std::u16string utf16Text(std::string_view bytes) {
    bytes.remove_prefix(utf16Mark.size());
    // Five bytes after the mark give two code units, and the fifth byte is dropped.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return text;
}

std::string utf16Bytes(std::u16string_view text) {
    std::string bytes(utf16Mark);
    for (const char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// The settings applied to the file's text, in the file's own encoding.
std::string withSettings(FileSystem& files, std::string_view bytes,
                         const std::vector<Setting>& values) {
    if (!isUtf16(bytes)) {
        std::string text(bytes);
        for (const Setting& s : values)
            text = withProfileValue(text, s.section, s.key, s.value);
        return text;
    }
    std::u16string text = utf16Text(bytes);
    for (const Setting& s : values)
        text = withProfileValue(text, files.toUtf16(s.section), files.toUtf16(s.key),
                                files.toUtf16(s.value));
    return utf16Bytes(text);
}

FileOutcome writeSettings(FileSystem& files, const std::string& path,
                          const std::vector<Setting>& values) {
    const FileRead file = files.read(path);
    // Only an unreadable file stops the write; for any other state, the settings are applied to
    // the bytes that were read and written through replaceFile.
    if (file.state == FileRead::State::unreadable)
        return {false, file.reason};
    return files.replaceFile(path, withSettings(files, file.bytes, values));
}

} // namespace

FileOutcome writeSetting(FileSystem& files, const std::string& path, const std::string& section,
                         const std::string& key, const std::string& value) {
    const std::string file = withoutLeadingControls(path);
    const std::string sectionName = withoutLeadingControls(section);
    const std::string keyName = withoutLeadingControls(key);
    // A name that is empty, or made only of control characters and blanks, writes nothing.
    if (file.empty() || sectionName.empty() || keyName.empty())
        return {};
    return writeSettings(files, file, {{sectionName, keyName, value}});
}

std::string readSetting(FileSystem& files, const std::string& path, const std::string& section,
                        const std::string& key) {
    const std::string file = withoutLeadingControls(path);
    const std::string sectionName = withoutLeadingControls(section);
    const std::string keyName = withoutLeadingControls(key);
    if (file.empty() || sectionName.empty() || keyName.empty())
        return {};
    const auto bytes = files.readFile(file);
    if (!bytes)
        return {};
    std::string value;
    if (isUtf16(*bytes)) {
        const auto wide =
            profileValue(utf16Text(*bytes), files.toUtf16(sectionName), files.toUtf16(keyName));
        if (wide)
            value = files.fromUtf16(*wide);
    } else {
        value = profileValue(*bytes, sectionName, keyName).value_or(std::string());
    }
    // Keeps at most 10239 bytes, the most a valueBufferSize buffer holds beside its terminator.
    if (value.size() > settings::valueBufferSize - 1)
        value.resize(settings::valueBufferSize - 1);
    return value;
}

bool readFlag(FileSystem& files, const std::string& path, settings::Flag flag) {
    // A missing file, section or key reads as the empty text, and so as false.
    return readSetting(files, path, flag.section, flag.key) == settings::yes;
}

FileOutcome writeFlag(FileSystem& files, const std::string& path, settings::Flag flag, bool on) {
    return writeSetting(files, path, flag.section, flag.key, on ? settings::yes : settings::no);
}

FileOutcome writeNewScriptSettings(FileSystem& files, const std::string& path) {
    return writeSettings(files, path, newScriptValues());
}

bool isNewScriptSettings(std::string_view bytes) {
    // Starts from empty text, so the result is byte text built only from the four defaults, and a
    // UTF-16 file never compares equal.
    std::string fresh;
    for (const Setting& s : newScriptValues())
        fresh = withProfileValue(fresh, s.section, s.key, s.value);
    return bytes == fresh;
}

} // namespace tarnwick
