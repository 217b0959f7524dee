// A run directory whose name the GBK code page cannot hold: the program's paths lose its
// characters, and the file system puts the folder's own name back.
#include "platform/run_directory.h"
#include "platform/win32.h"
#include "platform/win32_file_system.h"

#include <gtest/gtest.h>

namespace tarnwick::platform {
namespace {

// A German and a Korean name: neither "ö" nor Hangul is in GBK.
std::wstring foreignFolder() {
    // GetTempPathW returns a path that ends in a backslash, so the name is appended directly. The
    // process id keeps test runs that happen at the same time from sharing one folder.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"tarnwick-J\u00F6rg-\uD55C\uAE00-\u5DE5\u5177-" +
           std::to_wstring(GetCurrentProcessId());
}

class RunDirectoryTest : public ::testing::Test {
  protected:
    // The folder is made with the wide API, so it bears the characters that the narrow text of run
    // loses. SetUp fails if the folder is already there.
    void SetUp() override { ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)); }
    // The narrow text is handed to removeTree; the removal reaches the real folder only through
    // the Win32FileSystem built on run.
    void TearDown() override { Win32FileSystem(run).removeTree(run.text()); }

    // folder is declared before run, so it is initialised first; run is then built from it.
    const std::wstring folder = foreignFolder();
    const RunDirectory run{folder};
};

TEST_F(RunDirectoryTest, PathsBuiltOnItReachTheFolderByItsOwnName) {
    // A '?' in the narrow text stands where the name held characters GBK lacks. Without one,
    // nothing here would test the replacement.
    ASSERT_NE(run.text().find('?'), std::string::npos) << "the folder name fits GBK after all";
    Win32FileSystem files(run);
    const std::string data = run.text() + "\\data";
    ASSERT_TRUE(files.createDirectory(data));
    EXPECT_TRUE(files.directoryExists(data));
    ASSERT_TRUE(files.replaceFile(data + "\\任务列表.dat", "rows"));
    EXPECT_EQ(files.readFile(data + "\\任务列表.dat"), "rows");
    // The file is checked with the wide API and the folder's real name, so it was written under
    // that name and not under a name with '?' in it.
    EXPECT_NE(GetFileAttributesW((folder + L"\\data\\\u4EFB\u52A1\u5217\u8868.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(files.removeTree(data));
    // Once removeTree has run, the data folder is gone under its real name too.
    EXPECT_EQ(GetFileAttributesW((folder + L"\\data").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RunDirectoryTest, OnlyTheFolderItselfIsReplaced) {
    struct Case {
        const char* what;
        std::string path;
        std::wstring wide;
    };
    const Case cases[] = {
        {"the folder", run.text(), folder},
        {"a path below it", run.text() + "\\img", folder + L"\\img"},
        {"a longer name that begins like it", run.text() + "x\\data", {}},
        {"a path elsewhere", "C:\\工具\\data", L"C:\\\u5DE5\u5177\\data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // widePath turns the narrow path into a wide one. Only the run folder itself, and what
        // lies below it, get the real name back.
        const std::wstring wide = run.widePath(c.path);
        if (c.wide.empty())
            EXPECT_EQ(wide.find(folder), std::wstring::npos);
        else
            EXPECT_EQ(wide, c.wide);
    }
}

} // namespace
} // namespace tarnwick::platform
