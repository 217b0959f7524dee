#include "platform/win32_file_system.h"

#include "platform/find_handle.h"
#include "platform/text_conversion.h"
#include "platform/unique_handle.h"
#include "platform/win32.h"
#include "storage/own_file_names.h"

#include <atomic>

namespace tarnwick::platform {
namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr int replaceAttempts = 10;
constexpr DWORD replaceRetryMs = 50;

// The system's message for the error, with its number for searching.
std::string reasonFor(DWORD error) {
    wchar_t* message = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring text = n ? std::wstring(message, n) : std::wstring();
    LocalFree(message);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return narrow(text) + " (" + std::to_string(error) + ")";
}

FileOutcome failed(DWORD error) {
    return {false, reasonFor(error)};
}

FileOutcome succeeded() {
    return {true, {}};
}

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Opens the entry itself, never what a link in its place points to.
UniqueHandle openEntry(const std::wstring& path) {
    return UniqueHandle(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                    FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

std::wstring finalPath(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), 0);
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(n);
    }
}

std::wstring finalPathOfDirectory(const std::wstring& path) {
    UniqueHandle directory(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return directory ? finalPath(directory.get()) : std::wstring();
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) ==
           CSTR_EQUAL;
}

std::wstring parentOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring leafOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

FileOutcome removeEntry(const std::wstring& path, const std::wstring& parentFinal);

// Calls the visitor with every entry of the directory but "." and "..".
template <class Visit> void forEachEntry(const std::wstring& directory, Visit visit) {
    WIN32_FIND_DATAW found;
    const FindHandle search(FindFirstFileW((directory + L"\\*").c_str(), &found));
    if (!search.isValid())
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            visit(name, found.dwFileAttributes);
    } while (FindNextFileW(search.get(), &found));
}

FileOutcome removeDirectoryContent(const std::wstring& path) {
    const std::wstring ownFinal = finalPathOfDirectory(path);
    FileOutcome outcome = succeeded();
    forEachEntry(path, [&](const std::wstring& name, DWORD) {
        FileOutcome entry = removeEntry(path + L"\\" + name, ownFinal);
        if (!entry && outcome)
            outcome = std::move(entry);
    });
    return outcome;
}

// A link is removed as a link. Some systems (wine) show a link to a file as a plain file and
// delete its target when asked to delete it: such an entry is found by where it really leads,
// and left alone.
FileOutcome removeEntry(const std::wstring& path, const std::wstring& parentFinal) {
    BY_HANDLE_FILE_INFORMATION info{};
    {
        UniqueHandle entry = openEntry(path);
        if (!entry) {
            const DWORD error = GetLastError();
            return isMissing(error) ? succeeded() : failed(error);
        }
        if (!GetFileInformationByHandle(entry.get(), &info))
            return failed(GetLastError());
        const bool link = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        if (!link && !parentFinal.empty() &&
            !samePath(finalPath(entry.get()), parentFinal + L"\\" + leafOf(path)))
            return {false, "链接指向数据文件夹以外,未删除"};
    }
    const DWORD attributes = info.dwFileAttributes;
    const bool directory = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (directory ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str()))
            return succeeded();
        return failed(GetLastError());
    }
    if (directory) {
        FileOutcome content = removeDirectoryContent(path);
        if (RemoveDirectoryW(path.c_str()))
            return succeeded();
        return content ? failed(GetLastError()) : content;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY)
        SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    return DeleteFileW(path.c_str()) ? succeeded() : failed(GetLastError());
}

std::atomic<uint32_t> saveSequence{0};

} // namespace

FileRead Win32FileSystem::read(const std::string& path) {
    UniqueHandle file(CreateFileW(run_.widePath(path).c_str(), GENERIC_READ, shareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (isMissing(error))
            return {};
        return {FileRead::State::unreadable, {}, reasonFor(error)};
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return {FileRead::State::unreadable, {}, reasonFor(GetLastError())};
    if (size.QuadPart < 0 || uint64_t(size.QuadPart) > SIZE_MAX / 2)
        return {FileRead::State::unreadable, {}, reasonFor(ERROR_FILE_TOO_LARGE)};
    std::string bytes(size_t(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - done, 1u << 30));
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &got, nullptr))
            return {FileRead::State::unreadable, {}, reasonFor(GetLastError())};
        if (got == 0)
            break; // the file shrank while we read it
        done += got;
    }
    bytes.resize(done);
    return {FileRead::State::read, std::move(bytes), {}};
}

FileOutcome Win32FileSystem::replaceFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = run_.widePath(path);
    const std::wstring temporary =
        run_.widePath(temporaryFileName(path, GetCurrentProcessId(), ++saveSequence));
    {
        UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return failed(GetLastError());
        if (!writeAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
            const DWORD error = GetLastError();
            file.reset();
            DeleteFileW(temporary.c_str());
            return failed(error);
        }
    }
    // A reader that does not share deletion (a scanner, a backup tool, a viewer) holds the
    // target for a moment: the replace is tried again for a while before it counts as failed.
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(temporary.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return succeeded();
        const DWORD error = GetLastError();
        const bool held = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        if (!held || attempt == replaceAttempts) {
            DeleteFileW(temporary.c_str());
            return failed(error);
        }
        Sleep(replaceRetryMs);
    }
}

bool Win32FileSystem::directoryExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(run_.widePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileOutcome Win32FileSystem::createDirectory(const std::string& path) {
    if (CreateDirectoryW(run_.widePath(path).c_str(), nullptr))
        return succeeded();
    const DWORD error = GetLastError();
    return directoryExists(path) ? succeeded() : failed(error);
}

FileOutcome Win32FileSystem::removeTree(const std::string& path) {
    const std::wstring wide = run_.widePath(path);
    return removeEntry(wide, finalPathOfDirectory(parentOf(wide)));
}

std::vector<DirectoryEntry> Win32FileSystem::listDirectory(const std::string& path) {
    std::vector<DirectoryEntry> entries;
    forEachEntry(run_.widePath(path), [&](const std::wstring& name, DWORD attributes) {
        entries.push_back({narrow(name), (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    });
    return entries;
}

std::u16string Win32FileSystem::toUtf16(std::string_view gbk) {
    const std::wstring wide = widen(gbk);
    return std::u16string(wide.begin(), wide.end());
}

std::string Win32FileSystem::fromUtf16(std::u16string_view utf16) {
    return narrow(std::wstring(utf16.begin(), utf16.end()));
}

} // namespace tarnwick::platform
