#pragma once
// What a crash in the middle of a save, an Add or a Delete can leave behind, removed at the
// next start: the saves' temporary files in data and in each script's folder, and folders
// that no row names and that hold nothing of the user's (nothing at all, or only the settings
// file exactly as Add writes it). Every other folder without a row may hold a user's steps
// and is left alone; linked folders are never entered.
#include "storage/data_paths.h"

namespace tarnwick {

class FileSystem;
class ListTable;

// The scripts are the catalogue as loaded; it must have been read, or every folder would look
// unnamed.
void tidyDataFolder(const ListTable& scripts, const DataPaths& paths, FileSystem& files);

} // namespace tarnwick
