#include "app/start_up_tidy.h"

#include "app/script_name_rules.h"
#include "storage/file_system.h"
#include "storage/list_table.h"
#include "storage/own_file_names.h"
#include "storage/script_settings.h"
#include "storage/script_table.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace tarnwick {
namespace {

// The folders the rows name, by folder key: one look-up per folder, however many rows.
std::unordered_set<std::string> foldersNamed(const ListTable& scripts) {
    std::unordered_set<std::string> keys;
    const int rows = scripts.rowCount();
    for (int row = 0; row < rows; ++row)
        keys.insert(folderKey(scripts.cellText(row, scriptColumn::name)));
    return keys;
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

DataFolderTidy::DataFolderTidy(const ListTable& scripts, const DataPaths& paths, FileSystem& files)
    : scripts_(scripts), paths_(paths), files_(files), named_(foldersNamed(scripts)) {
    const std::string data = paths_.dataDirectory();
    for (DirectoryEntry& entry : files_.listDirectory(data)) {
        if (entry.isDirectory) {
            if (!entry.isLink && checkScriptName(entry.name) == ScriptNameProblem::none)
                folders_.push_back(std::move(entry.name));
        } else if (isTemporaryFileOf(entry.name, catalogueFileName) ||
                   isTemporaryFileOf(entry.name, std::string(catalogueFileName) + ".bak")) {
            files_.removeTree(data + "\\" + entry.name);
        }
    }
}

bool DataFolderTidy::tidySome(size_t folders) {
    for (; folders > 0 && next_ < folders_.size(); --folders)
        tidyFolder(folders_[next_++]);
    return next_ < folders_.size();
}

void DataFolderTidy::tidyFolder(const std::string& name) {
    const std::string path = paths_.dataDirectory() + "\\" + name;
    const auto left = withoutTemporaryFiles(files_, path, name);
    if (!named_.count(folderKey(name)) && !namedNow(name) &&
        holdsNothingOfTheUser(files_, path, name, left))
        files_.removeTree(path);
}

bool DataFolderTidy::namedNow(const std::string& folder) const {
    const int rows = scripts_.rowCount();
    for (int row = 0; row < rows; ++row) {
        if (shareFolder(scripts_.cellText(row, scriptColumn::name), folder))
            return true;
    }
    return false;
}

void tidyDataFolder(const ListTable& scripts, const DataPaths& paths, FileSystem& files) {
    DataFolderTidy tidy(scripts, paths, files);
    while (tidy.tidySome(SIZE_MAX)) {
    }
}

} // namespace tarnwick
