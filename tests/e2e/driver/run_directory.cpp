/*
 * Makes a directory under the system temporary directory for one program run, named from this
 * process's id, a counter and an optional tag. It empties any leftover of the same name before
 * creating it. copyIn puts executables into it. The destructor keeps retrying removal of the whole
 * tree until it succeeds or the poll times out.
 */
#include "driver/run_directory.h"

#include "driver/polling.h"
#include "platform/win32.h"

#include <atomic>
#include <stdexcept>

namespace e2e {

namespace {

// Process id plus a per-process counter keep names apart between runs in one process and between
// test processes, e.g. "tarnwick-e2e-4242-3" or, with tag "x", "tarnwick-e2e-4242-3-x".
std::filesystem::path freshDirectoryName(const std::wstring& nameTag) {
    // Atomic, so directories constructed on different threads still get distinct numbers.
    static std::atomic<int> counter{0};
    return std::filesystem::temp_directory_path() /
           (L"tarnwick-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter) + (nameTag.empty() ? L"" : L"-" + nameTag));
}

} // namespace

RunDirectory::RunDirectory(const std::wstring& nameTag) : path_(freshDirectoryName(nameTag)) {
    std::error_code error;
    // Clears a leftover from an earlier process with the same id, since create_directories returns
    // false for a directory that already exists.
    std::filesystem::remove_all(path_, error);
    if (!std::filesystem::create_directories(path_, error))
        throw std::runtime_error("cannot create the run directory");
}

RunDirectory::~RunDirectory() {
    // A process that was just ended may still hold its executable open for a moment.
    waitUntil([this] {
        std::error_code error;
        // The error_code overload keeps a locked file from throwing out of the destructor, and the
        // poll simply tries again.
        std::filesystem::remove_all(path_, error);
        return !error;
    });
}

std::filesystem::path RunDirectory::copyIn(const std::filesystem::path& executable) const {
    const std::filesystem::path copy = path_ / executable.filename();
    // Overwriting lets the same executable be copied in more than once.
    std::filesystem::copy_file(executable, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

} // namespace e2e
