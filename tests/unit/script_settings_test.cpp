/*
 * Checks how run-directory paths are built and how per-script INI settings are written and read
 * through an in-memory file system. Each ScriptSettingsTest starts with only the folder R\data\abc
 * present, so writes can land there and nowhere else. The tests cover the four-section file a new
 * script gets, empty reads for anything missing, trimming of leading blanks and controls, the
 * length cap on reads, refusal to write over unreadable or unwritable files, UTF-16 files that
 * must stay UTF-16, and the yes/no flag sections.
 */
#include "fakes/memory_file_system.h"
#include "storage/data_paths.h"
#include "storage/script_settings.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::MemoryFileSystem;

// Every path is the run directory plus fixed pieces joined by backslashes: the data and img
// folders, the catalogue file in data, and for each script a folder of its own name holding
// <name>.dat steps and <name>.ini settings.
TEST(DataPaths, AreBuiltFromTheRunDirectory) {
    const DataPaths paths("C:\\Tools\\Tarnwick");
    EXPECT_EQ(paths.dataDirectory(), "C:\\Tools\\Tarnwick\\data");
    EXPECT_EQ(paths.imageDirectory(), "C:\\Tools\\Tarnwick\\img");
    EXPECT_EQ(paths.catalogueFile(), "C:\\Tools\\Tarnwick\\data\\任务列表.dat");
    EXPECT_EQ(paths.scriptFolder("abc"), "C:\\Tools\\Tarnwick\\data\\abc");
    EXPECT_EQ(paths.stepsFile("abc"), "C:\\Tools\\Tarnwick\\data\\abc\\abc.dat");
    EXPECT_EQ(paths.settingsFile("脚本"), "C:\\Tools\\Tarnwick\\data\\脚本\\脚本.ini");
}

class ScriptSettingsTest : public ::testing::Test {
  protected:
    // Only this script folder exists, so a write into any other folder, as in
    // MissingFolderOrFailedWriteKeepsWhatWasThere, has nowhere to go.
    void SetUp() override { files.directories.insert("R\\data\\abc"); }
    MemoryFileSystem files;
    const std::string path = "R\\data\\abc\\abc.ini";
};

TEST_F(ScriptSettingsTest, NewScriptGetsFourSectionsInOrder) {
    writeNewScriptSettings(files, path);
    EXPECT_EQ(files.files.at(path), "[启动热键]\r\n热键=F1\r\n[停止热键]\r\n热键=F2\r\n"
                                    "[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=1\r\n");
    EXPECT_EQ(readSetting(files, path, "无限循环", "循环"), "1");
    EXPECT_EQ(readSetting(files, path, "停止热键", "热键"), "F2");
}

TEST_F(ScriptSettingsTest, MissingPiecesReadEmpty) {
    writeNewScriptSettings(files, path);
    // Each read below misses in a different way (no such file, no such key, an empty section, an
    // empty key, an empty path), and every one gives an empty string rather than a failure.
    EXPECT_EQ(readSetting(files, "R\\data\\abc\\none.ini", "启动热键", "热键"), "");
    EXPECT_EQ(readSetting(files, path, "启动热键", "none"), "");
    EXPECT_EQ(readSetting(files, path, "", "热键"), "");
    EXPECT_EQ(readSetting(files, path, "启动热键", ""), "");
    EXPECT_EQ(readSetting(files, "", "启动热键", "热键"), "");
}

TEST_F(ScriptSettingsTest, LeadingControlsAndBlanksAreDropped) {
    // The path, section and key each carry leading blanks, a tab or a control character; these are
    // dropped before use, so the read with differently padded names finds the same entry.
    writeSetting(files, " \t" + path, "\x01 启动热键", "  热键", "F3");
    EXPECT_EQ(readSetting(files, "\r\n" + path, " 启动热键", "\t热键"), "F3");
    EXPECT_EQ(files.files.at(path), "[启动热键]\r\n热键=F3\r\n");
    writeSetting(files, path, "   ", "k", "v"); // nothing is left of the section
    EXPECT_EQ(files.files.at(path), "[启动热键]\r\n热键=F3\r\n");
}

TEST_F(ScriptSettingsTest, LongValuesAreCutToTheBuffer) {
    writeSetting(files, path, "s", "k", std::string(20000, 'v'));
    // 20000 characters were written but only the first 10239 come back.
    EXPECT_EQ(readSetting(files, path, "s", "k"), std::string(10239, 'v'));
}

TEST_F(ScriptSettingsTest, MissingFolderOrFailedWriteKeepsWhatWasThere) {
    writeSetting(files, "R\\data\\gone\\gone.ini", "s", "k", "v");
    // With R\data\gone absent, no file is created at all.
    EXPECT_FALSE(files.files.count("R\\data\\gone\\gone.ini"));

    writeNewScriptSettings(files, path);
    const std::string before = files.files.at(path);
    // From here every write to the memory file system fails, and the stored bytes must stay
    // exactly as they were.
    files.failWrites = true;
    writeSetting(files, path, "无限循环", "循环", "9");
    EXPECT_EQ(files.files.at(path), before);
}

TEST_F(ScriptSettingsTest, AnUnreadableFileIsNotWrittenOver) {
    files.files[path] = "[启动热键]\r\n热键=F6\r\n";
    // The file still holds content, but both writers return false instead of rebuilding it from
    // nothing, and a read yields empty.
    files.unreadable[path] = "held";
    EXPECT_FALSE(writeSetting(files, path, "无限循环", "循环", "9"));
    EXPECT_FALSE(writeNewScriptSettings(files, path));
    EXPECT_EQ(files.files.at(path), "[启动热键]\r\n热键=F6\r\n");
    EXPECT_EQ(readSetting(files, path, "启动热键", "热键"), "");
}

// Little-endian UTF-16 bytes with the byte-order mark, as Notepad saves "Unicode".
std::string utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        // Each UTF-16 code unit goes out low byte first; a character beyond 16 bits, like the
        // emoji below, is already two code units in the u16string and so gives four bytes.
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

TEST_F(ScriptSettingsTest, AUtf16FileIsReadAndStaysUtf16) {
    // The comment holds a character GBK has no code for: it must survive the edits.
    files.files[path] = utf16File(u"; \U0001F600 note\r\n[启动热键]\r\n热键=F4\r\n[停止热键]\r\n"
                                  u"热键=F2\r\n[无限循环]\r\n循环=7\r\n");
    EXPECT_EQ(readSetting(files, path, "启动热键", "热键"), "F4");
    EXPECT_EQ(readSetting(files, path, "无限循环", "循环"), "7");
    EXPECT_EQ(readSetting(files, path, "停止热键", "热键"), "F2");

    // Values are written back in the file's own encoding: the changed key is replaced in place and
    // the missing section is appended at the end, leaving the comment line untouched.
    writeSetting(files, path, "无限循环", "循环", "十二");
    writeSetting(files, path, "直接插入", "是否", "否");
    EXPECT_EQ(files.files.at(path),
              utf16File(u"; \U0001F600 note\r\n[启动热键]\r\n热键=F4\r\n[停止热键]\r\n"
                        u"热键=F2\r\n[无限循环]\r\n循环=十二\r\n[直接插入]\r\n是否=否\r\n"));
    EXPECT_EQ(readSetting(files, path, "无限循环", "循环"), "十二");
}

TEST_F(ScriptSettingsTest, ANewScriptIsWrittenInOneReplaceOverWhatWasThere) {
    files.files[path] = "[无限循环]\r\n循环=9\r\n[其他]\r\nx=1\r\n";
    // Over an existing file the loop value is reset in place from 9 to 1, the unrelated section
    // stays, and only the missing sections are appended, in their usual order.
    writeNewScriptSettings(files, path);
    EXPECT_EQ(files.files.at(path),
              "[无限循环]\r\n循环=1\r\n[其他]\r\nx=1\r\n[启动热键]\r\n"
              "热键=F1\r\n[停止热键]\r\n热键=F2\r\n[直接插入]\r\n是否=否\r\n");
    // Only content exactly like a fresh file counts as new; the merged file above, with an extra
    // section and another order, does not.
    EXPECT_FALSE(isNewScriptSettings(files.files.at(path)));
    files.files.erase(path);
    writeNewScriptSettings(files, path);
    EXPECT_TRUE(isNewScriptSettings(files.files.at(path)));
}

TEST_F(ScriptSettingsTest, AFlagIsOnOnlyForYesAndIsAddedAsItsOwnSection) {
    writeNewScriptSettings(files, path);
    const std::string fresh = files.files.at(path);
    EXPECT_FALSE(readFlag(files, path, settings::realInput)) << "a missing key reads as no";
    EXPECT_FALSE(readFlag(files, "R\\data\\abc\\none.ini", settings::realInput));

    writeFlag(files, path, settings::realInput, true);
    EXPECT_EQ(files.files.at(path), fresh + "[真实输入]\r\n是否=是\r\n");
    EXPECT_TRUE(readFlag(files, path, settings::realInput));
    writeFlag(files, path, settings::realInput, false);
    EXPECT_EQ(files.files.at(path), fresh + "[真实输入]\r\n是否=否\r\n");
    EXPECT_FALSE(readFlag(files, path, settings::realInput));

    // Anything but exactly the yes text reads as off, including empty, digits, English and the yes
    // text doubled.
    for (const char* other : {"", "1", "yes", "是是"}) {
        writeSetting(files, path, "真实输入", "是否", other);
        EXPECT_FALSE(readFlag(files, path, settings::realInput)) << other;
    }
}

} // namespace
} // namespace tarnwick
