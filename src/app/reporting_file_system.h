#pragma once
// The file system as the user-interface thread uses it: nothing is lost without a word.
// - A file that exists but cannot be read is told once, and never written over in this run.
// - A failed save is told once per burst: the next failure of the same file is silent until a
//   save of it has succeeded again.
// - What a failed save would have written is kept and read back in the file's place, so the
//   next save that succeeds writes every change (a settings file takes one key per save). A
//   file this run may not write is read from the disk as it is.
//
// Threads: the user-interface thread only; runs read their step files without it.
#include "storage/file_system.h"

#include <map>
#include <set>

namespace tarnwick {

class Notice;

class ReportingFileSystem : public FileSystem {
  public:
    ReportingFileSystem(FileSystem& files, Notice& notice) : files_(files), notice_(notice) {}

    FileRead read(const std::string& path) override;
    FileOutcome replaceFile(const std::string& path, std::string_view bytes) override;
    bool directoryExists(const std::string& path) override { return files_.directoryExists(path); }
    FileOutcome createDirectory(const std::string& path) override;
    FileOutcome removeTree(const std::string& path) override;
    std::vector<DirectoryEntry> listDirectory(const std::string& path) override {
        return files_.listDirectory(path);
    }
    std::u16string toUtf16(std::string_view gbk) override { return files_.toUtf16(gbk); }
    std::string fromUtf16(std::u16string_view utf16) override { return files_.fromUtf16(utf16); }

  private:
    void tellOnce(const std::string& path, const std::string& text);

    FileSystem& files_;
    Notice& notice_;
    // Found unreadable in this run: not to be written over.
    std::set<std::string> unreadable_;
    // What failed saves would have written.
    std::map<std::string, std::string> pending_;
    // Failures already told, until the path's next success.
    std::set<std::string> told_;
};

} // namespace tarnwick
