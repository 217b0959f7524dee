#pragma once
// Every path the program stores data under, built from the run directory (the executable's
// folder, no trailing backslash) by plain concatenation.
#include "storage/own_file_names.h"

#include <string>

namespace tarnwick {

class DataPaths {
  public:
    explicit DataPaths(std::string runDirectory) : run_(std::move(runDirectory)) {}

    const std::string& runDirectory() const { return run_; }
    std::string dataDirectory() const { return run_ + "\\data"; }
    std::string imageDirectory() const { return run_ + "\\img"; }
    std::string catalogueFile() const { return dataDirectory() + "\\" + catalogueFileName; }
    // The catalogue as it was before its last save, for recovery by hand.
    std::string catalogueBackupFile() const { return catalogueFile() + ".bak"; }
    std::string scriptFolder(const std::string& name) const { return run_ + "\\data\\" + name; }
    std::string stepsFile(const std::string& name) const {
        return scriptFolder(name) + "\\" + name + ".dat";
    }
    std::string settingsFile(const std::string& name) const {
        return scriptFolder(name) + "\\" + name + ".ini";
    }

  private:
    std::string run_;
};

} // namespace tarnwick
