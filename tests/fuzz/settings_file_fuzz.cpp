// Any bytes as a script's settings file: reading must never crash, read out of bounds or give a
// value longer than the profile buffer; a value written must read back the same, and the file
// must keep its encoding (UTF-16 with its byte-order mark, or bytes).
#include "storage/file_system.h"
#include "storage/script_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// One file in memory; the text conversion keeps each unit as it is.
class OneFile : public tarnwick::FileSystem {
  public:
    explicit OneFile(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& bytes() const { return bytes_; }

    tarnwick::FileRead read(const std::string&) override {
        return {tarnwick::FileRead::State::read, bytes_, {}};
    }
    tarnwick::FileOutcome replaceFile(const std::string&, std::string_view bytes) override {
        bytes_ = std::string(bytes);
        return {true, {}};
    }
    bool directoryExists(const std::string&) override { return true; }
    tarnwick::FileOutcome createDirectory(const std::string&) override { return {true, {}}; }
    tarnwick::FileOutcome removeTree(const std::string&) override { return {true, {}}; }
    std::vector<tarnwick::DirectoryEntry> listDirectory(const std::string&) override { return {}; }
    std::u16string toUtf16(std::string_view text) override {
        return std::u16string(text.begin(), text.end());
    }
    std::string fromUtf16(std::u16string_view text) override {
        std::string out;
        for (const char16_t c : text)
            out += char(c);
        return out;
    }

  private:
    std::string bytes_;
};

bool isUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace settings = tarnwick::settings;
    const std::string input(reinterpret_cast<const char*>(data), size);
    OneFile file(input);
    const std::string path = "R\\data\\s\\s.ini";
    for (const char* section : {settings::startHotkeySection, settings::stopHotkeySection,
                                settings::insertDirectlySection, settings::endlessLoopSection}) {
        for (const char* key : {settings::hotkeyKey, settings::yesNoKey, settings::loopKey}) {
            if (tarnwick::readSetting(file, path, section, key).size() >= settings::valueBufferSize)
                std::abort();
        }
    }

    tarnwick::writeSetting(file, path, settings::endlessLoopSection, settings::loopKey, "42");
    if (tarnwick::readSetting(file, path, settings::endlessLoopSection, settings::loopKey) != "42")
        std::abort();
    if (!input.empty() && isUtf16(input) != isUtf16(file.bytes()))
        std::abort();
    return 0;
}
