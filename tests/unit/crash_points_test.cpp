// The disk stopped after every elementary change of Add, Delete, the editor's save and clear
// all, as a crash or a power cut stops it: what is left must load into a table whose every row
// has its folder and a complete settings file, and the next start must tidy away exactly what
// holds nothing of the user's.
#include "app/script_list_commands.h"
#include "app/start_up_tidy.h"
#include "fakes/editor_fixture.h"
#include "fakes/script_list_fakes.h"
#include "storage/catalogue.h"
#include "storage/find_row.h"
#include "storage/own_file_names.h"
#include "storage/script_settings.h"
#include "storage/script_table.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarnwick {
namespace {

using testing::MemoryFileSystem;
using testing::SelectableTable;
using Rows = std::vector<std::vector<std::string>>;

// Every test builds its paths from this one data root, so the disks that arrange and change fill
// and the checks that read them agree.
const DataPaths paths{"R"};

// Loads the catalogue into a fresh eight-column table. The result is the snapshot compared before
// and after a change.
Rows catalogueOn(MemoryFileSystem& disk) {
    SelectableTable table(8);
    loadList(table, paths.catalogueFile(), disk);
    return table.allRows();
}

// A leaf containing the ".~tw" marker of temporaryFileName, or ending in ".tmp" as the older save
// name does, counts as a leftover temporary file.
bool holdsTemporaryFiles(const MemoryFileSystem& disk) {
    for (const auto& [path, bytes] : disk.files) {
        const std::string leaf = MemoryFileSystem::leafOf(path);
        if (leaf.find(".~tw") != std::string::npos || leaf.ends_with(".tmp"))
            return true;
    }
    return false;
}

// What the next start finds and leaves; every fault is reported with the crash point.
void expectSoundAfterRestart(MemoryFileSystem disk, const Rows& before, const Rows& after) {
    // The disk is taken by value and its stop is cleared, so the simulated restart can read, write
    // and tidy without crashing again.
    disk.stepsBeforeCrash = -1;
    SelectableTable scripts(8);
    // A missing catalogue is allowed, since it loads as an empty list; only an unreadable one
    // stops the check.
    ASSERT_NE(loadList(scripts, paths.catalogueFile(), disk), FileRead::State::unreadable);
    const Rows rows = scripts.allRows();
    // The catalogue must be whole: exactly the rows from before the change or exactly those after,
    // never a mix.
    EXPECT_TRUE(rows == before || rows == after) << "the catalogue is neither before nor after";
    for (const auto& row : rows) {
        const std::string& name = row[scriptColumn::name];
        EXPECT_TRUE(disk.directoryExists(paths.scriptFolder(name))) << name << " has no folder";
        const std::string settings = paths.settingsFile(name);
        for (const auto& [section, key] :
             {std::pair{settings::startHotkeySection, settings::hotkeyKey},
              {settings::stopHotkeySection, settings::hotkeyKey},
              {settings::insertDirectlySection, settings::yesNoKey},
              {settings::endlessLoopSection, settings::loopKey}})
            EXPECT_NE(readSetting(disk, settings, section, key), "") << name << " " << section;
    }

    // Tidying runs after the rows are checked. Afterwards no temporary file may remain, and any
    // folder missing from the list must hold more than nothing or a single fresh settings file.
    tidyDataFolder(scripts, paths, disk);
    EXPECT_FALSE(holdsTemporaryFiles(disk));
    for (const DirectoryEntry& entry : disk.listDirectory(paths.dataDirectory())) {
        if (!entry.isDirectory || findRow(scripts, scriptColumn::name, entry.name) >= 0)
            continue;
        const auto inside = disk.listDirectory(paths.scriptFolder(entry.name));
        const auto settings = disk.readFile(paths.settingsFile(entry.name));
        // True when the folder's only entry is a settings file still equal to what a new script
        // starts with, so no user data is held.
        const bool onlyNewSettings =
            inside.size() == 1 && settings && isNewScriptSettings(*settings);
        EXPECT_FALSE(inside.empty() || onlyNewSettings) << entry.name << " left behind";
    }
}

// Runs the change with the disk stopped after 0, 1, 2, ... steps until it completes.
void forEveryCrashPoint(const std::function<void(MemoryFileSystem&)>& arrange,
                        const std::function<void(MemoryFileSystem&)>& change) {
    MemoryFileSystem complete;
    arrange(complete);
    const Rows before = catalogueOn(complete);
    // The count is reset after arranging, so stepsTaken measures only the change and bounds the
    // crash points.
    complete.stepsTaken = 0;
    change(complete);
    const Rows after = catalogueOn(complete);
    // A change that leaves the catalogue alone would pass the before-or-after check trivially, so
    // the test demands a real difference.
    ASSERT_NE(before, after);
    // k runs up to stepsTaken inclusive. The last run is stopped only after the final step, which
    // covers a clean completion.
    for (int k = 0; k <= complete.stepsTaken; ++k) {
        SCOPED_TRACE("disk stopped after " + std::to_string(k) + " steps");
        MemoryFileSystem disk;
        // Each crash point starts from a freshly arranged disk, so no run sees what an earlier run
        // left.
        arrange(disk);
        disk.stepsBeforeCrash = k;
        change(disk);
        expectSoundAfterRestart(disk, before, after);
    }
}

// Two stored scripts: "kept" and "doomed", each with steps and its settings.
void arrangeTwoScripts(MemoryFileSystem& disk) {
    disk.directories = {"R", "R\\data", "R\\img"};
    SelectableTable scripts(8);
    for (const std::string name : {"kept", "doomed"}) {
        // Eight cells, to match the eight-column table, with the script's name in the name column.
        scripts.addRow({"", name, "F1", "3", "停用", "×", "", "×"});
        disk.directories.insert(paths.scriptFolder(name));
        writeNewScriptSettings(disk, paths.settingsFile(name));
        disk.files[paths.stepsFile(name)] = "steps of " + name;
    }
    // The catalogue is written last, so it lists only scripts whose folder, settings and steps
    // already exist.
    saveCatalogue(scripts, paths, disk);
}

// Wires the list commands to one disk, with the loaded table passed both as the list and as its
// selection.
struct ListCommands {
    explicit ListCommands(MemoryFileSystem& disk) : disk(disk) {
        loadList(scripts, paths.catalogueFile(), disk);
    }
    ScriptListCommands commands() {
        return ScriptListCommands(
            {scripts, scripts, shell, [] {}, prompt, notice, editor, context, disk, paths});
    }

    MemoryFileSystem& disk;
    SelectableTable scripts{8};
    testing::RecordingShell shell;
    testing::ScriptedPrompt prompt;
    testing::RecordingNotice notice;
    EditContext context;
    // Members are built in declaration order, so the editor must come after the context and shell
    // whose calls it records into.
    testing::RecordingEditor editor{context, shell.calls};
};

TEST(CrashPoints, Add) {
    forEveryCrashPoint(arrangeTwoScripts, [](MemoryFileSystem& disk) {
        ListCommands list(disk);
        list.prompt.answer = "added";
        list.commands().addScript();
    });
}

// A folder named "old" with user steps sits on disk but is missing from the catalogue. At every
// crash point, adding a script of that name must not leave the folder empty or holding only fresh
// settings.
TEST(CrashPoints, AddOverAFolderLeftOnDisk) {
    forEveryCrashPoint(
        [](MemoryFileSystem& disk) {
            arrangeTwoScripts(disk);
            disk.directories.insert(paths.scriptFolder("old"));
            disk.files[paths.stepsFile("old")] = "steps kept from before";
        },
        [](MemoryFileSystem& disk) {
            ListCommands list(disk);
            list.prompt.answer = "old";
            list.commands().addScript();
        });
}

TEST(CrashPoints, Delete) {
    forEveryCrashPoint(arrangeTwoScripts, [](MemoryFileSystem& disk) {
        ListCommands list(disk);
        // Row 1 is "doomed", the second script arranged.
        list.scripts.selectRow(1);
        list.commands().deleteScript();
    });
}

TEST(CrashPoints, ClearAll) {
    forEveryCrashPoint(arrangeTwoScripts,
                       [](MemoryFileSystem& disk) { ListCommands(disk).commands().clearAll(); });
}

TEST(CrashPoints, EditorSave) {
    // The editor closes on "kept" with a changed loop count and new steps.
    forEveryCrashPoint(arrangeTwoScripts, [](MemoryFileSystem& disk) {
        testing::EditorFixture editor;
        // The fixture works on a copy of the disk. The copy back at the end brings the files and
        // the crash counters to the disk that forEveryCrashPoint checks.
        editor.files = disk;
        loadList(editor.scripts, paths.catalogueFile(), editor.files);
        editor.context = {"kept", "F1", "F2", "3", "修改", 0};
        editor.editor.onOpened();
        editor.loop.setText("4");
        editor.settings.onLoopChanged();
        editor.steps.addRow({"1,2", "鼠标移动", "600", "无事件", "0", "无内容", "无事件", "1"});
        editor.editor.onClosing();
        disk = editor.files;
    });
}

} // namespace
} // namespace tarnwick
