#pragma once
// Files on disk through the wide APIs; paths arrive as GBK and are converted at the call, the
// run directory's part with the folder's own UTF-16 name.
#include "platform/run_directory.h"
#include "storage/file_system.h"

namespace tarnwick::platform {

class Win32FileSystem : public FileSystem {
  public:
    explicit Win32FileSystem(RunDirectory runDirectory = {}) : run_(std::move(runDirectory)) {}

    FileRead read(const std::string& path) override;
    FileOutcome replaceFile(const std::string& path, std::string_view bytes) override;
    bool directoryExists(const std::string& path) override;
    FileOutcome createDirectory(const std::string& path) override;
    FileOutcome removeTree(const std::string& path) override;
    std::vector<DirectoryEntry> listDirectory(const std::string& path) override;
    std::u16string toUtf16(std::string_view gbk) override;
    std::string fromUtf16(std::u16string_view utf16) override;

  private:
    RunDirectory run_;
};

} // namespace tarnwick::platform
