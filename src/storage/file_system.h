#pragma once
// The file operations storage needs. Paths are GBK texts with backslashes, as the program
// builds them; the Win32 implementation converts them at the call.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// A file read whole, or why not. A file that exists but cannot be read is no empty file:
// writing over it would lose what it holds.
struct FileRead {
    enum class State { read, missing, unreadable };
    State state = State::missing;
    std::string bytes;  // the whole file when read
    std::string reason; // the system's words for an unreadable file
};

// Done, or why not, in the system's words.
struct FileOutcome {
    bool done = false;
    std::string reason;
    explicit operator bool() const { return done; }
};

struct DirectoryEntry {
    std::string name;
    bool isDirectory = false;
    // A symbolic link or junction: removed as a link, never followed.
    bool isLink = false;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    virtual FileRead read(const std::string& path) = 0;
    // The whole file, or nothing when it is missing or unreadable.
    std::optional<std::string> readFile(const std::string& path) {
        FileRead file = read(path);
        if (file.state != FileRead::State::read)
            return std::nullopt;
        return std::move(file.bytes);
    }
    // Writes a temporary file beside the target and replaces the target with it in one step,
    // so a failed save leaves the old content whole.
    virtual FileOutcome replaceFile(const std::string& path, std::string_view bytes) = 0;
    virtual bool directoryExists(const std::string& path) = 0;
    // Done when the directory exists afterwards.
    virtual FileOutcome createDirectory(const std::string& path) = 0;
    // Removes the file or the directory with everything in it. Links inside are removed as
    // links; what they point to is never touched.
    virtual FileOutcome removeTree(const std::string& path) = 0;
    // The entries of a directory, without "." and ".."; empty when it cannot be listed.
    virtual std::vector<DirectoryEntry> listDirectory(const std::string& path) = 0;
    // Text files kept in UTF-16 (as Notepad may save a settings file) cross the same boundary
    // as the names: GBK inside.
    virtual std::u16string toUtf16(std::string_view gbk) = 0;
    virtual std::string fromUtf16(std::u16string_view utf16) = 0;
};

} // namespace tarnwick
