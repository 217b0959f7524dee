#pragma once
// The catalogue file: the script list saved whole, with one generation of backup beside it.
#include "storage/data_paths.h"

namespace tarnwick {

class FileSystem;
class ListTable;

// Before replacing the catalogue, keeps what it held as the backup file, so a bad save or a
// damaged catalogue can be recovered by hand. False when the catalogue was not written.
bool saveCatalogue(const ListTable& scripts, const DataPaths& paths, FileSystem& files);

} // namespace tarnwick
