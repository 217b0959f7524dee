#include "driver/links.h"

#include "driver/polling.h"
#include "driver/process.h"
#include "platform/win32.h"

#include <string>

namespace e2e {
namespace {

bool entryExists(const std::filesystem::path& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The host path of a Windows path under wine; empty elsewhere. The last part need not exist.
std::string unixPath(const std::filesystem::path& path) {
    using ToUnix = char* (*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return {};
    char* parent = toUnix(path.parent_path().c_str());
    if (!parent)
        return {};
    std::string result = std::string(parent) + "/" + path.filename().string();
    HeapFree(GetProcessHeap(), 0, parent);
    return result;
}

// The host paths are UTF-8.
std::wstring quoted(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(size_t(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(),
                                           int(wide.size()))));
    return L"\"" + wide + L"\"";
}

// Runs a host tool under wine on the paths and waits until the link shows the result.
bool runOnHost(const wchar_t* tool, const std::wstring& arguments,
               const std::filesystem::path& link, bool linkExistsAfter) {
    Process host(tool, arguments);
    return waitUntil([&] { return entryExists(link) == linkExistsAfter; });
}

} // namespace

bool makeSymbolicLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    const DWORD flags = (std::filesystem::is_directory(target) ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) && entryExists(link))
        return true;
    const std::string unixLink = unixPath(link);
    const std::string unixTarget = unixPath(target);
    if (unixLink.empty() || unixTarget.empty())
        return false;
    return runOnHost(L"Z:\\bin\\ln", L"-s " + quoted(unixTarget) + L" " + quoted(unixLink), link,
                     true);
}

bool removeSymbolicLink(const std::filesystem::path& link) {
    const std::string unixLink = unixPath(link);
    if (unixLink.empty()) {
        // Windows removes a link, not its target.
        return std::filesystem::is_directory(link) ? RemoveDirectoryW(link.c_str())
                                                   : DeleteFileW(link.c_str());
    }
    return runOnHost(L"Z:\\bin\\rm", L"-f " + quoted(unixLink), link, false);
}

} // namespace e2e
