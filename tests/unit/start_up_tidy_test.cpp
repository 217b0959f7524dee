/*
 * Checks the start-up tidy of the data folder: which leftover temporary files and script folders
 * are removed, how the folder pass runs in slices, and how the main window's start drives it. The
 * fixture builds R with data and img folders, an eight-column script table whose column 1 holds
 * names, and per-test script folders. tidyDataFolder runs the whole pass at once, DataFolderTidy
 * runs it a slice at a time, and MainWindowController::onCreated removes the catalogue's temporary
 * file at once and hands the folder pass to a scheduler when one is given.
 */
#include "app/main_window_controller.h"
#include "app/start_up_tidy.h"
#include "fakes/memory_file_system.h"
#include "fakes/script_list_fakes.h"
#include "storage/list_file.h"
#include "storage/memory_table.h"
#include "storage/own_file_names.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using testing::MemoryFileSystem;

// The content writeNewScriptSettings produces for a new script; an unlisted folder holding only
// this is treated as never used.
constexpr const char* freshSettings = "[启动热键]\r\n热键=F1\r\n[停止热键]\r\n热键=F2\r\n"
                                      "[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=1\r\n";

// The only copy running: its start goes on to load and tidy.
struct SoleInstance : InstanceMark {
    bool otherInstanceRuns() override { return false; }
    void markThisInstance() override {}
};

class StartUpTidyTest : public ::testing::Test {
  protected:
    StartUpTidyTest() { files.directories = {"R", "R\\data", "R\\img"}; }

    void folder(const std::string& name, std::map<std::string, std::string> content) {
        files.directories.insert("R\\data\\" + name);
        for (auto& [file, bytes] : content)
            files.files["R\\data\\" + name + "\\" + file] = bytes;
    }
    void row(const std::string& name) {
        // The name goes in column 1, the column the tidy matches folder names against.
        const int r = scripts.appendRow("", {});
        scripts.setCellText(r, 1, name);
    }

    MemoryFileSystem files;
    MemoryTable scripts{8};
    const DataPaths paths{"R"};
    testing::RecordingShell shell;
    SoleInstance instance;
};

TEST_F(StartUpTidyTest, RemovesOnlyTheSavesTemporaryFilesAndFoldersThatHoldNothingOfTheUser) {
    const std::string catalogueTemporary = temporaryFileName("任务列表.dat", 9, 3);
    files.files["R\\data\\任务列表.dat"] = "rows";
    files.files["R\\data\\任务列表.dat.bak"] = "old rows";
    files.files["R\\data\\" + catalogueTemporary] = "half";
    // This leftover .tmp of the catalogue goes along with the one named by temporaryFileName,
    // while the .bak and a .tmp of another name stay.
    files.files["R\\data\\任务列表.dat.tmp"] = "former half";
    files.files["R\\data\\notes.tmp"] = "the user's";
    // Listed scripts keep everything but their temporary files, even when they look new.
    row("listed");
    folder("listed", {{"listed.ini", freshSettings}, {temporaryFileName("listed.dat", 1, 1), "x"}});
    // The row reads Listed2 but the folder is listed2, and the folder is kept, so the match
    // ignores letter case.
    row("Listed2");
    folder("listed2", {});
    // Unlisted folders go only when nothing in them is the user's.
    folder("empty", {});
    // Removed, since it holds only fresh settings and a temporary file; each folder after it is
    // kept for one reason: a steps file, edited settings, an extra file, a settings file named for
    // another script, a subfolder.
    folder("new", {{"new.ini", freshSettings}, {temporaryFileName("new.ini", 2, 5), "half"}});
    folder("steps", {{"steps.ini", freshSettings}, {"steps.dat", "steps"}});
    folder("edited", {{"edited.ini", "[启动热键]\r\n热键=F4\r\n"}});
    folder("other", {{"other.ini", freshSettings}, {"readme.txt", "x"}});
    folder("wrongname", {{"other.ini", freshSettings}});
    folder("nested", {});
    files.directories.insert("R\\data\\nested\\inner");

    tidyDataFolder(scripts, paths, files);

    EXPECT_EQ(
        files.directories,
        (std::set<std::string>{"R", "R\\data", "R\\img", "R\\data\\listed", "R\\data\\listed2",
                               "R\\data\\steps", "R\\data\\edited", "R\\data\\other",
                               "R\\data\\wrongname", "R\\data\\nested", "R\\data\\nested\\inner"}));
    EXPECT_EQ(files.files, (std::map<std::string, std::string>{
                               {"R\\data\\任务列表.dat", "rows"},
                               {"R\\data\\任务列表.dat.bak", "old rows"},
                               {"R\\data\\notes.tmp", "the user's"},
                               {"R\\data\\listed\\listed.ini", freshSettings},
                               {"R\\data\\steps\\steps.ini", freshSettings},
                               {"R\\data\\steps\\steps.dat", "steps"},
                               {"R\\data\\edited\\edited.ini", "[启动热键]\r\n热键=F4\r\n"},
                               {"R\\data\\other\\other.ini", freshSettings},
                               {"R\\data\\other\\readme.txt", "x"},
                               {"R\\data\\wrongname\\other.ini", freshSettings}}));
}

TEST_F(StartUpTidyTest, InSlicesAFolderIsJudgedByTheRowsWhenItsTurnComes) {
    for (const char* name : {"a", "b", "c", "d"})
        folder(name, {{std::string(name) + ".ini", freshSettings}});
    DataFolderTidy tidy(scripts, paths, files);
    // tidySome handles at most the given number of folders and returns true while folders remain.
    EXPECT_TRUE(tidy.tidySome(1));
    // Between slices the user adds "c", whose folder was a leftover at the start.
    row("C");
    EXPECT_TRUE(tidy.tidySome(2));
    // The last folder is handled, false comes back, and it stays false on later calls; c survives,
    // so its folder was judged after the row C appeared, again without regard to case.
    EXPECT_FALSE(tidy.tidySome(5));
    EXPECT_FALSE(tidy.tidySome(5));
    EXPECT_EQ(files.directories, (std::set<std::string>{"R", "R\\data", "R\\img", "R\\data\\c"}));
}

TEST_F(StartUpTidyTest, TheWindowRunsTheFoldersInSlicesAfterTheStart) {
    folder("empty", {});
    files.files["R\\data\\" + temporaryFileName("任务列表.dat", 1, 1)] = "half";
    // The controller hands its scheduler the slice function instead of running it; the test keeps
    // it and runs it by hand.
    std::function<bool()> slice;
    MainWindowController({shell,
                          instance,
                          files,
                          paths,
                          scripts,
                          {},
                          {},
                          [&](std::function<bool()> s) { slice = std::move(s); }})
        .onCreated();
    ASSERT_TRUE(slice);
    // After onCreated only the catalogue's temporary file is gone, and the empty folder waits for
    // the slices.
    EXPECT_TRUE(files.files.empty()) << "the catalogue's temporary file waits for no slice";
    EXPECT_TRUE(files.directoryExists("R\\data\\empty"));
    // Slices run until one returns false, by which time the empty folder is removed.
    while (slice()) {
    }
    EXPECT_FALSE(files.directoryExists("R\\data\\empty"));
}

TEST_F(StartUpTidyTest, AStartWhoseCatalogueCannotBeReadTidiesNothing) {
    folder("empty", {});
    files.files["R\\data\\" + temporaryFileName("任务列表.dat", 1, 1)] = "half";
    files.files["R\\data\\任务列表.dat"] = "rows";
    const auto before = files.files;
    const auto start = [&] {
        // No scheduler is given here, and the empty folder is gone right after onCreated, so the
        // whole folder pass runs during the start.
        MainWindowController({.shell = shell,
                              .instance = instance,
                              .files = files,
                              .paths = paths,
                              .scriptTable = scripts})
            .onCreated();
    };

    // While the catalogue cannot be read, neither the temporary file nor the empty folder is
    // touched.
    files.unreadable["R\\data\\任务列表.dat"] = "held";
    start();
    EXPECT_EQ(files.files, before);
    EXPECT_TRUE(files.directoryExists("R\\data\\empty"));

    files.unreadable.clear();
    files.files["R\\data\\任务列表.dat"] = "";
    start();
    EXPECT_FALSE(files.directoryExists("R\\data\\empty"));
    // Once the catalogue reads, even empty, the tidy runs: the folder goes and only the catalogue
    // file is left.
    EXPECT_EQ(files.files.size(), 1u);
}

} // namespace
} // namespace tarnwick
