#include "app/start_up_tidy.h"

#include "app/script_name_rules.h"
#include "storage/file_system.h"
#include "storage/list_table.h"
#include "storage/own_file_names.h"
#include "storage/script_settings.h"
#include "storage/script_table.h"

#include <vector>

namespace tarnwick {
namespace {

bool namedByARow(const ListTable& scripts, const std::string& folder) {
    for (int row = 0; row < scripts.rowCount(); ++row) {
        if (shareFolder(scripts.cellText(row, scriptColumn::name), folder))
            return true;
    }
    return false;
}

// The folder's entries left after its temporary files are removed.
std::vector<DirectoryEntry> withoutTemporaryFiles(FileSystem& files, const std::string& folder,
                                                  const std::string& name) {
    std::vector<DirectoryEntry> kept;
    for (DirectoryEntry& entry : files.listDirectory(folder)) {
        const bool temporary =
            !entry.isDirectory && (isTemporaryFileOf(entry.name, name + ".dat") ||
                                   isTemporaryFileOf(entry.name, name + ".ini"));
        if (!temporary || !files.removeTree(folder + "\\" + entry.name))
            kept.push_back(std::move(entry));
    }
    return kept;
}

bool holdsNothingOfTheUser(FileSystem& files, const std::string& folder, const std::string& name,
                           const std::vector<DirectoryEntry>& entries) {
    if (entries.empty())
        return true;
    if (entries.size() != 1 || entries[0].isDirectory || entries[0].name != name + ".ini")
        return false;
    const FileRead settings = files.read(folder + "\\" + entries[0].name);
    return settings.state == FileRead::State::read && isNewScriptSettings(settings.bytes);
}

} // namespace

void tidyDataFolder(const ListTable& scripts, const DataPaths& paths, FileSystem& files) {
    const std::string data = paths.dataDirectory();
    for (const DirectoryEntry& entry : files.listDirectory(data)) {
        const std::string path = data + "\\" + entry.name;
        if (!entry.isDirectory) {
            if (isTemporaryFileOf(entry.name, catalogueFileName) ||
                isTemporaryFileOf(entry.name, std::string(catalogueFileName) + ".bak"))
                files.removeTree(path);
            continue;
        }
        if (entry.isLink || checkScriptName(entry.name) != ScriptNameProblem::none)
            continue;
        const auto left = withoutTemporaryFiles(files, path, entry.name);
        if (!namedByARow(scripts, entry.name) &&
            holdsNothingOfTheUser(files, path, entry.name, left))
            files.removeTree(path);
    }
}

} // namespace tarnwick
