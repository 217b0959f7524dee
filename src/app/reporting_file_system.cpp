/*
 * Wraps a FileSystem so failures reach the user as notices, one per path until that path succeeds,
 * and so failed writes are not lost. A file found unreadable is never written in this run. A
 * failed replace keeps its bytes in pending_, which later reads of that path return instead of the
 * disk. Removing a tree forgets every record under it.
 */
#include "app/reporting_file_system.h"

#include "views/notice.h"

namespace tarnwick {
namespace {

// Example: "C:\d" holds "C:\d" and "C:\d\x" but not "C:\dx", since the next character must be a
// backslash.
bool isInside(const std::string& path, const std::string& tree) {
    return path == tree || (path.size() > tree.size() && path.compare(0, tree.size(), tree) == 0 &&
                            path[tree.size()] == '\\');
}

// Works on the pending map, by key, as well as on the path sets.
template <class Container> void forgetInside(Container& paths, const std::string& tree) {
    std::erase_if(paths, [&](const auto& entry) {
        if constexpr (requires { entry.first; })
            return isInside(entry.first, tree);
        else
            return isInside(entry, tree);
    });
}

} // namespace

FileRead ReportingFileSystem::read(const std::string& path) {
    // A file this run may not write keeps showing what the disk holds: the catalogue's backup
    // must keep the rows that could not be read, not the table shown without them.
    if (auto kept = pending_.find(path); kept != pending_.end() && !unreadable_.count(path))
        return {FileRead::State::read, kept->second, {}};
    FileRead file = files_.read(path);
    // insert succeeds only the first time, so each unreadable path is reported once.
    if (file.state == FileRead::State::unreadable && unreadable_.insert(path).second)
        notice_.show("无法读取文件:\n" + path + "\n" + file.reason +
                     "\n本次运行不会改写这个文件。");
    return file;
}

FileOutcome ReportingFileSystem::replaceFile(const std::string& path, std::string_view bytes) {
    // Refused before the disk is touched, keeping the contents that could not be read.
    if (unreadable_.count(path)) {
        tellOnce(path, "未保存文件:\n" + path +
                           "\n启动后无法读取这个文件,为免丢失其中的内容,本次运行不会改写它。");
        return {false, "unreadable in this run"};
    }
    FileOutcome outcome = files_.replaceFile(path, bytes);
    if (outcome) {
        // The kept bytes are now on disk, and a later failure for this path may be told again.
        pending_.erase(path);
        told_.erase(path);
        return outcome;
    }
    // A later failure replaces earlier kept bytes, so only the newest content waits.
    pending_[path] = std::string(bytes);
    tellOnce(path, "无法保存文件:\n" + path + "\n" + outcome.reason +
                       "\n内容保留在内存中,下次保存成功时一并写入。");
    return outcome;
}

FileOutcome ReportingFileSystem::createDirectory(const std::string& path) {
    FileOutcome outcome = files_.createDirectory(path);
    if (outcome)
        told_.erase(path);
    else
        tellOnce(path, "无法创建文件夹:\n" + path + "\n" + outcome.reason);
    return outcome;
}

FileOutcome ReportingFileSystem::removeTree(const std::string& path) {
    FileOutcome outcome = files_.removeTree(path);
    if (outcome) {
        // What was kept for files that are gone would bring them back.
        forgetInside(pending_, path);
        forgetInside(unreadable_, path);
        forgetInside(told_, path);
    }
    return outcome;
}

void ReportingFileSystem::tellOnce(const std::string& path, const std::string& text) {
    if (told_.insert(path).second)
        notice_.show(text);
}

} // namespace tarnwick
