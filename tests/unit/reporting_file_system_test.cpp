#include "app/reporting_file_system.h"
#include "fakes/memory_file_system.h"
#include "fakes/recording_notice.h"
#include "storage/script_settings.h"

#include <gmock/gmock.h>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::MemoryFileSystem;
using testing::RecordingNotice;

class ReportingFileSystemTest : public ::testing::Test {
  protected:
    ReportingFileSystemTest() { disk.directories = {"R", "R\\d"}; }

    MemoryFileSystem disk;
    RecordingNotice notice;
    ReportingFileSystem files{disk, notice};
};

TEST_F(ReportingFileSystemTest, AnUnreadableFileIsToldOnceAndNeverWrittenOver) {
    disk.files["R\\d\\a.dat"] = "rows";
    disk.unreadable["R\\d\\a.dat"] = "sharing violation";
    EXPECT_EQ(files.read("R\\d\\a.dat").state, FileRead::State::unreadable);
    EXPECT_EQ(files.read("R\\d\\a.dat").state, FileRead::State::unreadable);
    ASSERT_EQ(notice.shown.size(), 1u);
    EXPECT_THAT(notice.shown[0], HasSubstr("R\\d\\a.dat"));
    EXPECT_THAT(notice.shown[0], HasSubstr("sharing violation"));

    // Readable again later in the run, it is still not written over.
    disk.unreadable.clear();
    EXPECT_FALSE(files.replaceFile("R\\d\\a.dat", "new"));
    EXPECT_FALSE(files.replaceFile("R\\d\\a.dat", "newer"));
    EXPECT_EQ(disk.files.at("R\\d\\a.dat"), "rows");
    EXPECT_EQ(notice.shown.size(), 2u);
    // Read as the disk holds it, so a backup made from it keeps the rows.
    EXPECT_EQ(files.readFile("R\\d\\a.dat"), "rows");
    EXPECT_TRUE(files.replaceFile("R\\d\\b.dat", "other files are written"));
}

TEST_F(ReportingFileSystemTest, AFailedSaveIsToldOncePerBurstAndKeptForTheNextSave) {
    disk.failWrites = true;
    EXPECT_FALSE(files.replaceFile("R\\d\\a.dat", "1"));
    EXPECT_FALSE(files.replaceFile("R\\d\\a.dat", "12"));
    EXPECT_EQ(notice.shown.size(), 1u);
    EXPECT_THAT(notice.shown[0], HasSubstr("denied"));
    // Read back in the file's place: what the user changed is not lost.
    EXPECT_EQ(files.readFile("R\\d\\a.dat"), "12");
    EXPECT_FALSE(disk.files.count("R\\d\\a.dat"));

    disk.failWrites = false;
    EXPECT_TRUE(files.replaceFile("R\\d\\a.dat", "123"));
    EXPECT_EQ(disk.files.at("R\\d\\a.dat"), "123");
    // A new burst of failures is told again.
    disk.failWrites = true;
    EXPECT_FALSE(files.replaceFile("R\\d\\a.dat", "1234"));
    EXPECT_EQ(notice.shown.size(), 2u);
}

TEST_F(ReportingFileSystemTest, SettingsThatFailedToSaveAreAllWrittenByTheNextSave) {
    const std::string path = "R\\d\\s.ini";
    disk.failWrites = true;
    writeSetting(files, path, "启动热键", "热键", "F3");
    writeSetting(files, path, "无限循环", "循环", "4");
    disk.failWrites = false;
    writeSetting(files, path, "无限循环", "循环", "5");
    EXPECT_EQ(disk.files.at(path), "[启动热键]\r\n热键=F3\r\n[无限循环]\r\n循环=5\r\n");
    EXPECT_THAT(notice.shown, ::testing::SizeIs(1));
}

TEST_F(ReportingFileSystemTest, AFolderThatCannotBeCreatedIsTold) {
    disk.failWrites = true;
    EXPECT_FALSE(files.createDirectory("R\\d\\x"));
    EXPECT_THAT(notice.shown, ElementsAre(HasSubstr("R\\d\\x")));
}

TEST_F(ReportingFileSystemTest, RemovingAFolderForgetsWhatWasKeptForItsFiles) {
    disk.directories.insert("R\\d\\s");
    disk.unreadable["R\\d\\s\\s.ini"] = "held";
    files.read("R\\d\\s\\s.ini");
    disk.failWrites = true;
    files.replaceFile("R\\d\\s\\s.dat", "steps");
    disk.failWrites = false;
    disk.unreadable.clear();
    ASSERT_TRUE(files.removeTree("R\\d\\s"));
    // A script added again under the name starts clean.
    EXPECT_FALSE(files.readFile("R\\d\\s\\s.dat"));
    disk.directories.insert("R\\d\\s");
    EXPECT_TRUE(files.replaceFile("R\\d\\s\\s.ini", "x"));
}

} // namespace
} // namespace tarnwick
