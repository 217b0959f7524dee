#include "driver/links.h"
#include "platform/text_conversion.h"
#include "platform/unique_handle.h"
#include "platform/win32.h"
#include "platform/win32_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarnwick::platform {
namespace {

class FileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        root = narrow(temp) + "tarnwick-fs-" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        files.removeTree(root);
        ASSERT_TRUE(files.createDirectory(root));
    }
    void TearDown() override { files.removeTree(root); }

    Win32FileSystem files;
    std::string root;
};

TEST_F(FileSystemTest, ReplaceWritesExactBytesUnderAChineseName) {
    const std::string path = root + "\\任务列表.dat";
    const std::string bytes("\x00\xFF\r\n\x1A\xCD\xA3", 7);
    ASSERT_TRUE(files.replaceFile(path, bytes));
    EXPECT_EQ(files.readFile(path), bytes);
    // The name on disk is the Chinese name, not its GBK bytes read in another code page.
    const DWORD attributes =
        GetFileAttributesW((widen(root) + L"\\\u4EFB\u52A1\u5217\u8868.dat").c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileSystemTest, ReplaceOverwritesAndLeavesNoTemporaryFile) {
    const std::string path = root + "\\a.dat";
    ASSERT_TRUE(files.replaceFile(path, "a much longer first content"));
    ASSERT_TRUE(files.replaceFile(path, "short"));
    EXPECT_EQ(files.readFile(path), "short");
    EXPECT_EQ(files.listDirectory(root).size(), 1u); // no temporary file stays
    ASSERT_TRUE(files.replaceFile(path, ""));
    EXPECT_EQ(files.readFile(path), "");
}

// Another program holds the file open without sharing it for deletion.
UniqueHandle holdOpen(const std::string& path, DWORD share) {
    return UniqueHandle(CreateFileW(widen(path).c_str(), GENERIC_READ, share, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

TEST_F(FileSystemTest, FailedReplaceKeepsTheOldFileAndSaysWhy) {
    const std::string path = root + "\\kept.dat";
    ASSERT_TRUE(files.replaceFile(path, "old"));
    {
        const UniqueHandle held = holdOpen(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(held);
        const FileOutcome outcome = files.replaceFile(path, "new");
        EXPECT_FALSE(outcome);
        EXPECT_FALSE(outcome.reason.empty());
    }
    EXPECT_EQ(files.readFile(path), "old");
    // No temporary file is left behind by the failed save.
    EXPECT_EQ(files.listDirectory(root).size(), 1u);
    EXPECT_TRUE(files.replaceFile(path, "new"));
}

TEST_F(FileSystemTest, AFolderNamedLikeAFormerTemporaryFileDoesNotBlockSaves) {
    const std::string path = root + "\\任务列表.dat";
    ASSERT_TRUE(files.createDirectory(path + ".tmp"));
    EXPECT_TRUE(files.replaceFile(path, "rows"));
    EXPECT_EQ(files.readFile(path), "rows");
}

TEST_F(FileSystemTest, AFileThatExistsButCannotBeReadIsNoMissingFile) {
    const std::string path = root + "\\held.dat";
    ASSERT_TRUE(files.replaceFile(path, "rows"));
    {
        const UniqueHandle held = holdOpen(path, 0);
        ASSERT_TRUE(held);
        const FileRead read = files.read(path);
        EXPECT_EQ(read.state, FileRead::State::unreadable);
        EXPECT_FALSE(read.reason.empty());
    }
    EXPECT_EQ(files.read(root + "\\none.dat").state, FileRead::State::missing);
    EXPECT_EQ(files.read(root + "\\none\\x.dat").state, FileRead::State::missing);
    EXPECT_EQ(files.read(path).bytes, "rows");
}

TEST_F(FileSystemTest, SaveIntoMissingFolderWritesNothing) {
    const std::string path = root + "\\missing\\x.dat";
    EXPECT_FALSE(files.replaceFile(path, "x"));
    EXPECT_FALSE(files.directoryExists(root + "\\missing"));
    EXPECT_FALSE(files.readFile(path).has_value());
}

TEST_F(FileSystemTest, RemoveTreeRemovesNestedContent) {
    const std::string folder = root + "\\脚本";
    ASSERT_TRUE(files.createDirectory(folder));
    ASSERT_TRUE(files.createDirectory(folder + "\\inner"));
    ASSERT_TRUE(files.replaceFile(folder + "\\inner\\s.dat", "x"));
    ASSERT_TRUE(files.replaceFile(folder + "\\s.ini", "y"));
    EXPECT_TRUE(files.createDirectory(folder)); // existing folder is fine
    EXPECT_TRUE(files.removeTree(folder));
    EXPECT_FALSE(files.directoryExists(folder));
    EXPECT_TRUE(files.directoryExists(root));
}

TEST_F(FileSystemTest, RemoveTreeRemovesLinksAsLinksAndNeverTheirTargets) {
    const std::filesystem::path outside = std::filesystem::path(widen(root)) / L"outside";
    ASSERT_TRUE(files.createDirectory(root + "\\outside"));
    ASSERT_TRUE(files.replaceFile(root + "\\outside\\target.txt", "the user's"));
    const std::string folder = root + "\\script";
    ASSERT_TRUE(files.createDirectory(folder));
    ASSERT_TRUE(files.replaceFile(folder + "\\script.dat", "steps"));
    const std::filesystem::path inside(widen(folder));
    ASSERT_TRUE(e2e::makeSymbolicLink(inside / L"file-link", outside / L"target.txt"));
    ASSERT_TRUE(e2e::makeSymbolicLink(inside / L"folder-link", outside));

    const auto entries = files.listDirectory(folder);
    const auto folderLink = std::find_if(entries.begin(), entries.end(),
                                         [](const auto& e) { return e.name == "folder-link"; });
    ASSERT_NE(folderLink, entries.end());
    EXPECT_TRUE(folderLink->isDirectory && folderLink->isLink);

    files.removeTree(folder);
    EXPECT_EQ(files.readFile(root + "\\outside\\target.txt"), "the user's");
    EXPECT_FALSE(files.readFile(folder + "\\script.dat"));
    // Where the system shows a link as a plain file (wine), that link is left in place.
    for (const wchar_t* link : {L"file-link", L"folder-link"}) {
        if (std::filesystem::exists(std::filesystem::symlink_status(inside / link))) {
            EXPECT_TRUE(e2e::removeSymbolicLink(inside / link));
        }
    }
}

TEST_F(FileSystemTest, SavesLeaveOnlyTheirTargetsBehind) {
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(files.replaceFile(root + "\\a.dat", std::to_string(i)));
    ASSERT_TRUE(files.createDirectory(root + "\\sub"));
    const auto entries = files.listDirectory(root);
    ASSERT_EQ(entries.size(), 2u);
    std::vector<std::pair<std::string, bool>> seen;
    for (const auto& e : entries)
        seen.push_back({e.name, e.isDirectory});
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"a.dat", false}, {"sub", true}}));
}

} // namespace
} // namespace tarnwick::platform
