#pragma once
// What a crash in the middle of a save, an Add or a Delete can leave behind, removed at the
// next start: the saves' temporary files in data and in each script's folder, and folders
// that no row names and that hold nothing of the user's (nothing at all, or only the settings
// file exactly as Add writes it). Every other folder without a row may hold a user's steps
// and is left alone; linked folders are never entered.
//
// A folder costs a directory listing, so thousands of scripts take seconds: the tidy goes folder
// by folder, and the main window does it in slices between its messages once it shows.
#include "storage/data_paths.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace tarnwick {

class FileSystem;
class ListTable;

class DataFolderTidy {
  public:
    // Lists data and removes the catalogue's temporary files at once. The scripts are the
    // catalogue as loaded; it must have been read, or every folder would look unnamed.
    DataFolderTidy(const ListTable& scripts, const DataPaths& paths, FileSystem& files);

    // Tidies up to this many script folders; false once none is left.
    bool tidySome(size_t folders);

  private:
    void tidyFolder(const std::string& name);
    // A slice may come after the user added a script whose folder was a leftover at the start.
    bool namedNow(const std::string& folder) const;

    const ListTable& scripts_;
    const DataPaths paths_;
    FileSystem& files_;
    // The folders the rows named at the start, by folder key.
    const std::unordered_set<std::string> named_;
    std::vector<std::string> folders_;
    size_t next_ = 0;
};

// The whole tidy at once.
void tidyDataFolder(const ListTable& scripts, const DataPaths& paths, FileSystem& files);

} // namespace tarnwick
