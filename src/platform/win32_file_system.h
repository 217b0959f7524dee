#pragma once
// Files on disk through the wide APIs; paths arrive as GBK and are converted at the call, the
// run directory's part with the folder's own UTF-16 name.
#include "platform/run_directory.h"
#include "storage/file_system.h"

namespace tarnwick::platform {

class Win32FileSystem : public FileSystem {
  public:
    explicit Win32FileSystem(RunDirectory runDirectory = {}) : run_(std::move(runDirectory)) {}

    std::optional<std::string> readFile(const std::string& path) override;
    bool replaceFile(const std::string& path, std::string_view bytes) override;
    bool directoryExists(const std::string& path) override;
    bool createDirectory(const std::string& path) override;
    bool removeTree(const std::string& path) override;

  private:
    RunDirectory run_;
};

} // namespace tarnwick::platform
