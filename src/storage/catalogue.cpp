#include "storage/catalogue.h"

#include "storage/file_system.h"
#include "storage/list_file.h"

namespace tarnwick {

bool saveCatalogue(const ListTable& scripts, const DataPaths& paths, FileSystem& files) {
    const std::string bytes = encodeList(scripts);
    const FileRead previous = files.read(paths.catalogueFile());
    // An unchanged save keeps the backup: it holds the generation before this one.
    if (previous.state == FileRead::State::read && previous.bytes != bytes)
        files.replaceFile(paths.catalogueBackupFile(), previous.bytes);
    return bool(files.replaceFile(paths.catalogueFile(), bytes));
}

} // namespace tarnwick
