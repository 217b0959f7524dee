/*
 * Holds the executable's folder in UTF-16 and narrow form, and rebuilds UTF-16 paths from narrow
 * ones so that characters lost in the narrow form come back for paths inside the folder.
 */
#include "platform/run_directory.h"

#include "platform/text_conversion.h"
#include "platform/win32.h"

namespace tarnwick::platform {

RunDirectory::RunDirectory(std::wstring wide) : wide_(std::move(wide)), text_(narrow(wide_)) {}

RunDirectory RunDirectory::ofExecutable() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        // A count equal to the buffer size means the path was cut off, so the buffer doubles until
        // it fits.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Cutting at the last separator drops the file name and leaves no trailing backslash.
    const size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        path.resize(slash);
    return RunDirectory(std::move(path));
}

std::wstring RunDirectory::widePath(const std::string& path) const {
    // The GBK form stands in for the folder only where a separator or the end follows it.
    const bool underDirectory = !text_.empty() && path.compare(0, text_.size(), text_) == 0 &&
                                (path.size() == text_.size() || path[text_.size()] == '\\');
    if (!underDirectory)
        return widen(path);
    return wide_ + widen(std::string_view(path).substr(text_.size()));
}

void setCurrentDirectory(const RunDirectory& directory) {
    SetCurrentDirectoryW(directory.wide().c_str());
}

} // namespace tarnwick::platform
