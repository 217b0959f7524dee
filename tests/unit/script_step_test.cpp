/*
 * Checks the step list's name-to-index lookups for its two drop-downs and the round trip of steps
 * through a script's .dat file. Steps are appended to a MemoryTable, saved with saveStepFile under
 * the DataPaths layout, and loaded back both into a full-width table and into a playback table of
 * step::playbackColumnCount columns.
 */
#include "fakes/memory_file_system.h"
#include "storage/data_paths.h"
#include "storage/memory_table.h"
#include "storage/script_step.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Mouse names map to their place in the list, 0 to 8, and an empty name to 9; wheel names map to 0
// to 2; anything else, such as a bare button name, gives -1.
TEST(ScriptStep, DropDownIndicesFollowTheListOrder) {
    struct Case {
        const char* name;
        int mouse;
        int wheel;
    } cases[] = {
        {"鼠标移动", 0, -1}, {"左键单击", 1, -1}, {"左键双击", 2, -1}, {"左键按住", 3, -1},
        {"左键松开", 4, -1}, {"右键单击", 5, -1}, {"右键双击", 6, -1}, {"右键按住", 7, -1},
        {"右键松开", 8, -1}, {"", 9, -1},         {"上滚动", -1, 0},   {"下滚动", -1, 1},
        {"无事件", -1, 2},   {"左键", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(step::mouseActionIndex(c.name), c.mouse) << c.name;
        EXPECT_EQ(step::wheelActionIndex(c.name), c.wheel) << c.name;
    }
}

class StepFile : public ::testing::Test {
  protected:
    testing::MemoryFileSystem files;
    DataPaths paths{"C:\\run"};

    // The script folder must exist before saveStepFile can write into it.
    StepFile() {
        files.directories = {paths.runDirectory(), paths.dataDirectory(),
                             paths.scriptFolder("脚本")};
    }
};

TEST_F(StepFile, EditorStepsComeBackCellForCellIntoTheStepListAndThePlaybackList) {
    // withDefaults fills every cell but the position; the last checks below show its text and key
    // defaults.
    ScriptStep captured = ScriptStep::withDefaults("-1280,200");
    ScriptStep edited = ScriptStep::withDefaults("5,6");
    edited[step::mouseAction] = "";
    edited[step::text] = "a|b,c 输入";
    edited[step::key] = "65";
    edited[step::keyCount] = "3"; // invisible in the editor, carried with its row
    MemoryTable saved(step::columnCount);
    appendStep(saved, captured);
    appendStep(saved, edited);
    saveStepFile(saved, paths, "脚本", files);
    ASSERT_TRUE(files.files.count("C:\\run\\data\\脚本\\脚本.dat"));

    MemoryTable steps(step::columnCount);
    MemoryTable playback(step::playbackColumnCount);
    loadStepFile(steps, paths, "脚本", files);
    loadStepFile(playback, paths, "脚本", files);
    const ListTable* loaded[] = {&steps, &playback};
    // Both tables must give back equal steps, the key count included, even though the playback
    // table has its own column count.
    for (const ListTable* table : loaded) {
        ASSERT_EQ(table->rowCount(), 2);
        EXPECT_EQ(readStep(*table, 0), captured);
        EXPECT_EQ(readStep(*table, 1), edited);
    }
    EXPECT_EQ(playback.cellText(1, 8), "");
    EXPECT_EQ(captured[step::text], "无内容");
    EXPECT_EQ(captured[step::key], "无事件");
}

TEST_F(StepFile, PositionWithoutCommaLoadsEmptySoThePlayerSkipsTheRow) {
    MemoryTable saved(step::columnCount);
    appendStep(saved, ScriptStep::withDefaults("500"));
    saveStepFile(saved, paths, "脚本", files);
    MemoryTable playback(step::playbackColumnCount);
    loadStepFile(playback, paths, "脚本", files);
    // A position lacking a comma loads empty, while the other cells, such as the default interval
    // 600, load as saved.
    EXPECT_EQ(playback.cellText(0, step::position), "");
    EXPECT_EQ(playback.cellText(0, step::interval), "600");
}

TEST_F(StepFile, MissingFileEmptiesTheList) {
    MemoryTable playback(step::playbackColumnCount);
    appendStep(playback, ScriptStep::withDefaults("1,1"));
    // Loading a script that has no step file still clears the rows the table held.
    loadStepFile(playback, paths, "无此脚本", files);
    EXPECT_EQ(playback.rowCount(), 0);
}

} // namespace
} // namespace tarnwick
