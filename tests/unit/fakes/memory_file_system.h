#pragma once
// Files and folders in memory, with switches that make every write fail or a file unreadable.
// Every change goes one elementary step at a time (a temporary file written, a rename, one entry
// removed), so the disk can be stopped between any two of them, as a crash stops it.
#include "fakes/utf16_conversion.h"
#include "storage/file_system.h"
#include "storage/gbk_case.h"
#include "storage/own_file_names.h"

#include <map>
#include <set>

namespace tarnwick::testing {

class MemoryFileSystem : public FileSystem {
  public:
    std::map<std::string, std::string> files;
    std::set<std::string> directories;
    // Files that exist but cannot be read, with the reason given.
    std::map<std::string, std::string> unreadable;
    bool failWrites = false;
    // Elementary changes left before the disk stops; negative: it never does.
    int stepsBeforeCrash = -1;
    int stepsTaken = 0;

    FileRead read(const std::string& path) override {
        if (auto it = unreadable.find(path); it != unreadable.end())
            return {FileRead::State::unreadable, {}, it->second};
        auto it = files.find(path);
        if (it == files.end())
            return {};
        return {FileRead::State::read, it->second, {}};
    }
    FileOutcome replaceFile(const std::string& path, std::string_view bytes) override {
        if (failWrites || !directories.count(parentOf(path)) || directories.count(path))
            return {false, "denied"};
        const std::string temporary = temporaryFileName(path, 7, ++sequence_);
        if (!step())
            return {false, "stopped"};
        files[temporary] = std::string(bytes);
        if (!step())
            return {false, "stopped"};
        files[path] = std::move(files[temporary]);
        files.erase(temporary);
        return {true, {}};
    }
    bool directoryExists(const std::string& path) override { return directories.count(path) > 0; }
    FileOutcome createDirectory(const std::string& path) override {
        if (directories.count(path))
            return {true, {}};
        if (failWrites || files.count(path) ||
            (!directories.count(parentOf(path)) && parentOf(path) != path))
            return {false, "denied"};
        if (!step())
            return {false, "stopped"};
        directories.insert(path);
        return {true, {}};
    }
    FileOutcome removeTree(const std::string& path) override {
        // Deepest first, one entry per step, as a recursive delete goes.
        for (auto it = files.begin(); it != files.end();) {
            if (!isInside(it->first, path)) {
                ++it;
                continue;
            }
            if (!step())
                return {false, "stopped"};
            it = files.erase(it);
        }
        for (auto it = directories.rbegin(); it != directories.rend();) {
            if (!isInside(*it, path)) {
                ++it;
                continue;
            }
            if (!step())
                return {false, "stopped"};
            it = decltype(it)(directories.erase(std::next(it).base()));
        }
        return {true, {}};
    }
    std::vector<DirectoryEntry> listDirectory(const std::string& path) override {
        std::vector<DirectoryEntry> entries;
        for (const auto& [file, bytes] : files)
            if (parentOf(file) == path && file != path)
                entries.push_back({leafOf(file), false, false});
        for (const std::string& directory : directories)
            if (parentOf(directory) == path && directory != path)
                entries.push_back({leafOf(directory), true, false});
        return entries;
    }
    std::u16string toUtf16(std::string_view gbk) override { return gbkToUtf16(gbk); }
    std::string fromUtf16(std::u16string_view utf16) override { return utf16ToGbk(utf16); }

    static std::string parentOf(const std::string& path) {
        const size_t slash = lastSeparator(path);
        return slash == std::string::npos ? path : path.substr(0, slash);
    }
    static std::string leafOf(const std::string& path) {
        const size_t slash = lastSeparator(path);
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    // The second byte of a GBK character may be the backslash's byte.
    static size_t lastSeparator(const std::string& path) {
        size_t last = std::string::npos;
        for (size_t i = 0; i < path.size(); ++i) {
            if (isGbkLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size())
                ++i;
            else if (path[i] == '\\')
                last = i;
        }
        return last;
    }
    static bool isInside(const std::string& p, const std::string& tree) {
        return p == tree || p.rfind(tree + "\\", 0) == 0;
    }

  private:
    bool step() {
        if (stepsBeforeCrash == 0)
            return false;
        if (stepsBeforeCrash > 0)
            --stepsBeforeCrash;
        ++stepsTaken;
        return true;
    }

    uint32_t sequence_ = 0;
};

} // namespace tarnwick::testing
