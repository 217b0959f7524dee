/*
 * Tests ScriptListCommands, the add, delete, clear-all, open-for-editing and list-menu actions of
 * the script list. A fresh command object is built for each call over the same table, shell,
 * prompt, notice, editor fake, EditContext and file system rooted at R. Each script has a row in
 * the table and in the catalogue R\data\任务列表.dat, plus a folder R\data\<name> holding <name>.ini
 * settings and <name>.dat steps. The tests check that these change together, and in an order that
 * keeps the catalogue from naming a folder that is gone when a write fails. Names are refused
 * unless they are a folder name of their own.
 */
#include "app/main_shell.h"
#include "app/script_list_commands.h"
#include "editor/edit_context.h"
#include "editor/editor_opener.h"
#include "fakes/memory_file_system.h"
#include "fakes/recording_notice.h"
#include "fakes/script_list_fakes.h"
#include "fakes/selectable_table.h"
#include "storage/list_file.h"
#include "storage/script_settings.h"
#include "views/text_prompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarnwick {
namespace {

using testing::MemoryFileSystem;
using testing::RecordingEditor;
using testing::RecordingNotice;
using testing::RecordingShell;
using testing::ScriptedPrompt;
using testing::SelectableTable;
using Rows = std::vector<std::vector<std::string>>;

// The settings Add writes for every new script, whatever the edit context holds: start hotkey F1,
// stop hotkey F2, loop count 1, and one section that the edit context does not read.
constexpr const char* newScriptSettings = "[启动热键]\r\n热键=F1\r\n[停止热键]\r\n热键=F2\r\n"
                                          "[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=1\r\n";

// The memory file system does not resolve "." and "..", so removals are checked by path.
struct RemovalRecordingFileSystem : MemoryFileSystem {
    // Records every path passed to removeTree, in call order, then removes it from memory as
    // before.
    std::vector<std::string> removed;
    FileOutcome removeTree(const std::string& path) override {
        removed.push_back(path);
        return MemoryFileSystem::removeTree(path);
    }
};

class ScriptListCommandsTest : public ::testing::Test {
  protected:
    ScriptListCommandsTest() { files.directories = {"R", "R\\data", "R\\img"}; }

    // The table fills two roles in the command's inputs, and the menu callback only counts
    // pop-ups.
    ScriptListCommands commands() {
        return ScriptListCommands({table, table, shell, [this] { ++menuPopUps; }, prompt, notice,
                                   editor, context, files, DataPaths("R")});
    }
    // Sets the answer the name prompt returns, then runs Add; a std::nullopt answer stands for a
    // cancelled prompt.
    void add(const std::string& name) {
        prompt.answer = name;
        commands().addScript();
    }
    // Decodes the catalogue file into an 8-column table; a missing file gives no rows.
    Rows savedCatalogue() {
        SelectableTable saved(8);
        if (auto bytes = files.readFile("R\\data\\任务列表.dat"))
            decodeList(*bytes, saved);
        return saved.allRows();
    }
    // Puts a row straight into the table, as a hand-edited catalogue would, with an empty index
    // and F1 and 1 as its key and loop columns.
    int addRow(const std::string& name, const std::string& state) {
        return table.addRow({"", name, "F1", "1", state, "×", "", "×"});
    }

    SelectableTable table{8};
    RecordingShell shell;
    ScriptedPrompt prompt;
    RecordingNotice notice;
    EditContext context;
    RecordingEditor editor{context, shell.calls};
    RemovalRecordingFileSystem files;
    int menuPopUps = 0;
};

TEST_F(ScriptListCommandsTest, AddWritesTheRowCatalogueFolderAndSettingsThenOpensTheEditor) {
    context.startHotkey = "F7"; // Add leaves the other fields as they were
    add("abc");
    EXPECT_EQ(prompt.asked, (std::vector<std::string>{"请输入脚本名称|脚本名称"}));
    // The row holds its index, the name, hotkey F1, loop count 1, the disabled state 停用 and the
    // default marks; the saved catalogue holds the same row.
    const Rows expected{{"0", "abc", "F1", "1", "停用", "×", "", "×"}};
    EXPECT_EQ(table.allRows(), expected);
    EXPECT_EQ(savedCatalogue(), expected);
    EXPECT_TRUE(files.directoryExists("R\\data\\abc"));
    EXPECT_EQ(files.files.at("R\\data\\abc\\abc.ini"), newScriptSettings);
    // Add creates no steps file; the editor writes that later.
    EXPECT_FALSE(files.readFile("R\\data\\abc\\abc.dat"));
    ASSERT_EQ(editor.openings.size(), 1u);
    const auto& opening = editor.openings[0];
    // Add opens the editor modally, while editing an existing script opens it modelessly, and both
    // hide the main window.
    EXPECT_EQ(opening.how, EditorOpening::modal);
    EXPECT_TRUE(opening.mainWindowHidden);
    EXPECT_EQ(opening.context.mode, "添加");
    EXPECT_EQ(opening.context.name, "abc");
    EXPECT_EQ(opening.context.row, 0);
    EXPECT_EQ(opening.context.startHotkey, "F7");
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(ScriptListCommandsTest, SecondScriptGetsItsIndexInColumnZero) {
    add("abc");
    add("def");
    // Column 0 holds the row's index as text.
    EXPECT_EQ(table.cellText(1, 0), "1");
    EXPECT_EQ(editor.openings.back().context.row, 1);
    EXPECT_EQ(savedCatalogue().size(), 2u);
}

TEST_F(ScriptListCommandsTest, NamesThatShareAFolderAreTaken) {
    add("abc");
    add("abc");
    // On Windows ABC is abc's folder: adding it would reset abc's settings and steps.
    add("ABC");
    // Both refusals give the same notice, and only one row is added.
    EXPECT_EQ(notice.shown, (std::vector<std::string>{"已存在同命名", "已存在同命名"}));
    EXPECT_EQ(table.rowCount(), 1);
    add("abd");
    EXPECT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.cellText(1, 1), "abd");
}

TEST_F(ScriptListCommandsTest, RefusedOrCancelledNamesChangeNothing) {
    struct Case {
        std::optional<std::string> typed;
        const char* notice; // nullptr: none
    };
    // A cancel shows nothing, and an empty or all-blank name asks for a name. The rest break
    // Windows folder rules: separators, dot names, reserved characters, a tab, a trailing space or
    // dot, device names even with an extension, and the catalogue file's own save names, checked
    // without regard to case.
    const Case cases[] = {
        {std::nullopt, nullptr},
        {"", "请输入名称"},
        {"   ", "请输入名称"},
        {".", unusableNameNotice},
        {"..", unusableNameNotice},
        {"..\\..\\x", unusableNameNotice},
        {"a/b", unusableNameNotice},
        {"a:b", unusableNameNotice},
        {"a*", unusableNameNotice},
        {"a?", unusableNameNotice},
        {"\"a\"", unusableNameNotice},
        {"<a>", unusableNameNotice},
        {"a|b", unusableNameNotice},
        {"a\tb", unusableNameNotice},
        {"abc ", unusableNameNotice},
        {"abc.", unusableNameNotice},
        {"CON", unusableNameNotice},
        {"nul", unusableNameNotice},
        {"Com1", unusableNameNotice},
        {"LPT9", unusableNameNotice},
        {"aux.txt", unusableNameNotice},
        // The names the catalogue's saves use beside the scripts' folders.
        {"任务列表.dat", unusableNameNotice},
        {"任务列表.dat.tmp", unusableNameNotice},
        {"任务列表.DAT.bak", unusableNameNotice},
        {"任务列表.dat.~tw1f-2.tmp", unusableNameNotice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or("(cancelled)"));
        notice.shown.clear();
        // A snapshot of the folders, to show that no folder was created.
        const auto before = files.directories;
        prompt.answer = c.typed;
        commands().addScript();
        EXPECT_EQ(table.rowCount(), 0);
        EXPECT_EQ(files.directories, before);
        EXPECT_TRUE(files.files.empty());
        EXPECT_TRUE(editor.openings.empty());
        EXPECT_TRUE(shell.calls.empty());
        // Exactly the expected notice, or none for a cancel.
        EXPECT_EQ(notice.shown,
                  c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
}

TEST_F(ScriptListCommandsTest, NamesThatAreFolderNamesOfTheirOwnAreAccepted) {
    // The second byte of these GBK characters is 5C or 7C, the bytes of \ and |.
    const std::string gbkWithSeparatorBytes = "\x95\x5C\xB1\x7C";
    // A leading space, an inner dot and names that only start like device names are allowed; the
    // GBK name passes only if the check reads whole two-byte characters.
    const std::vector<std::string> names{
        "脚本一", " lead", "a.b", "CONSOLE", "COM0", "...a", gbkWithSeparatorBytes};
    for (const std::string& name : names)
        add(name);
    EXPECT_TRUE(notice.shown.empty());
    ASSERT_EQ(editor.openings.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(editor.openings[i].context.name, names[i]);
}

TEST_F(ScriptListCommandsTest, AddReusesAFolderLeftOnDisk) {
    files.directories.insert("R\\data\\abc");
    files.files["R\\data\\abc\\abc.dat"] = "steps";
    // Every value in the leftover settings differs from the defaults: Add overwrites them all but
    // leaves the steps file.
    files.files["R\\data\\abc\\abc.ini"] = "[启动热键]\r\n热键=F5\r\n[停止热键]\r\n热键=F6\r\n["
                                           "直接插入]\r\n是否=是\r\n[无限循环]\r\n循环=9\r\n";
    add("abc");
    EXPECT_EQ(files.files.at("R\\data\\abc\\abc.ini"), newScriptSettings);
    EXPECT_EQ(files.files.at("R\\data\\abc\\abc.dat"), "steps");
}

TEST_F(ScriptListCommandsTest, AddThatCannotWriteItsFilesIsRefusedAndLeavesNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool folderStays;
    };
    // With writes failing, the folder Add made is removed again; with an unreadable leftover
    // settings file, the folder that was already there stays. In both cases there is no row, no
    // catalogue and no editor.
    const Case cases[] = {
        {"read-only data folder", [this] { files.failWrites = true; }, false},
        {"settings file left on disk that cannot be read",
         [this] {
             files.directories.insert("R\\data\\abc");
             files.unreadable["R\\data\\abc\\abc.ini"] = "held";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared across the loop, so each case starts the file system over.
        files.directories = {"R", "R\\data", "R\\img"};
        files.failWrites = false;
        files.unreadable.clear();
        c.arrange();
        add("abc");
        EXPECT_EQ(table.rowCount(), 0);
        EXPECT_TRUE(files.files.empty());
        EXPECT_EQ(files.directoryExists("R\\data\\abc"), c.folderStays);
        EXPECT_TRUE(editor.openings.empty());
        EXPECT_TRUE(shell.calls.empty());
    }
}

TEST_F(ScriptListCommandsTest, AddWritesTheRowOnlyAfterTheSettingsAreComplete) {
    // The catalogue saves after the settings file: a failing catalogue keeps the row in memory.
    files.unreadable["R\\data\\任务列表.dat"] = "held";
    // The unreadable catalogue path makes its save fail, yet the settings are complete, the row
    // stays in the table and the editor opens.
    add("abc");
    EXPECT_EQ(files.files.at("R\\data\\abc\\abc.ini"), newScriptSettings);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(editor.openings.size(), 1u);
}

TEST_F(ScriptListCommandsTest, DeleteRemovesTheFolderAndTheRow) {
    add("abc");
    add("def");
    files.files["R\\data\\abc\\abc.dat"] = "steps";
    table.selectRow(0);
    // The folder goes with its files, the row leaves the table and the catalogue is saved; the
    // remaining row keeps index 1 because column 0 is not renumbered.
    commands().deleteScript();
    EXPECT_FALSE(files.directoryExists("R\\data\\abc"));
    EXPECT_FALSE(files.readFile("R\\data\\abc\\abc.ini"));
    EXPECT_FALSE(files.readFile("R\\data\\abc\\abc.dat"));
    EXPECT_TRUE(files.directoryExists("R\\data\\def"));
    const Rows left{{"1", "def", "F1", "1", "停用", "×", "", "×"}};
    EXPECT_EQ(table.allRows(), left);
    EXPECT_EQ(savedCatalogue(), left);
}

TEST_F(ScriptListCommandsTest, DeleteKeepsTheFolderUntilTheCatalogueNoLongerNamesIt) {
    add("abc");
    // Writes fail, so the catalogue still names abc and the folder is not removed, though the row
    // leaves the table.
    files.failWrites = true;
    table.selectRow(0);
    commands().deleteScript();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(files.removed.empty());
    EXPECT_EQ(savedCatalogue().size(), 1u);
    EXPECT_TRUE(files.directoryExists("R\\data\\abc"));
}

TEST_F(ScriptListCommandsTest, DeleteWithoutSelectionDoesNothing) {
    add("abc");
    const auto before = files.files;
    commands().deleteScript();
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(files.files, before);
}

TEST_F(ScriptListCommandsTest, DeleteOfAHandEditedNameTouchesNothingOutsideItsFolder) {
    // Each of these names would point at R\data itself or outside it. The row is still removed and
    // the catalogue saved empty, but removeTree is never called. Only a plain name such as x
    // removes R\data\x.
    for (const std::string name : {"", " ", ".", "..", "..\\..", "x\\..\\..", "x/../..", "C:\\"}) {
        SCOPED_TRACE(name);
        addRow(name, "停用");
        table.selectRow(0);
        commands().deleteScript();
        EXPECT_EQ(table.rowCount(), 0);
        EXPECT_EQ(files.files.at("R\\data\\任务列表.dat"), "");
    }
    EXPECT_TRUE(files.removed.empty());
    addRow("x", "停用");
    table.selectRow(0);
    commands().deleteScript();
    EXPECT_EQ(files.removed, (std::vector<std::string>{"R\\data\\x"}));
}

TEST_F(ScriptListCommandsTest, ClearAllLeavesAnEmptyCatalogueItsBackupAndEmptyFolders) {
    add("abc");
    const std::string catalogue = files.files.at("R\\data\\任务列表.dat");
    files.files["R\\img\\x.png"] = "x";
    files.files["R\\data\\notes.txt"] = "x";
    files.files["R\\other.txt"] = "keep";
    // Clear All empties the table, keeps the old catalogue as .bak beside an empty one, and
    // removes every other file and folder under R\data and R\img, but not those two folders or
    // files elsewhere under R.
    commands().clearAll();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(files.directories, (std::set<std::string>{"R", "R\\data", "R\\img"}));
    EXPECT_EQ(files.files,
              (std::map<std::string, std::string>{{"R\\data\\任务列表.dat", ""},
                                                  {"R\\data\\任务列表.dat.bak", catalogue},
                                                  {"R\\other.txt", "keep"}}));
}

TEST_F(ScriptListCommandsTest, ClearAllRemovesNothingUntilTheEmptyCatalogueIsSaved) {
    add("abc");
    // The empty catalogue cannot be saved, so no folder is removed and the file still lists abc,
    // though the table is emptied.
    files.failWrites = true;
    commands().clearAll();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(files.removed.empty());
    EXPECT_EQ(savedCatalogue().size(), 1u);
}

TEST_F(ScriptListCommandsTest, OpenForEditingReadsTheSettingsIntoTheContext) {
    add("abc");
    add("def");
    // This settings file has no section for the value the edit context does not read; the three
    // values read are F4, F8 and 0.
    files.files["R\\data\\def\\def.ini"] =
        "[启动热键]\r\n热键=F4\r\n[停止热键]\r\n热键=F8\r\n[无限循环]\r\n循环=0\r\n";
    shell.calls.clear();
    table.selectRow(1);
    commands().openForEditing();
    // Two openings from Add and a third from this call.
    ASSERT_EQ(editor.openings.size(), 3u);
    const auto& opening = editor.openings.back();
    EXPECT_EQ(opening.how, EditorOpening::modeless);
    EXPECT_TRUE(opening.mainWindowHidden);
    EXPECT_EQ(opening.context.mode, "修改");
    EXPECT_EQ(opening.context.name, "def");
    EXPECT_EQ(opening.context.row, 1);
    EXPECT_EQ(opening.context.startHotkey, "F4");
    EXPECT_EQ(opening.context.stopHotkey, "F8");
    EXPECT_EQ(opening.context.loopCount, "0");
}

TEST_F(ScriptListCommandsTest, OpenForEditingWithoutSettingsReadsEmptyValues) {
    addRow("gone", "停用");
    // Other values are put into the context first, so the empty results show that a missing
    // settings file clears them rather than leaving them.
    context = {"old", "F3", "F4", "5", "添加", 7};
    table.selectRow(0);
    commands().openForEditing();
    ASSERT_EQ(editor.openings.size(), 1u);
    const EditContext& seen = editor.openings[0].context;
    EXPECT_EQ(seen.name, "gone");
    EXPECT_EQ(seen.startHotkey, "");
    EXPECT_EQ(seen.stopHotkey, "");
    EXPECT_EQ(seen.loopCount, "");
}

TEST_F(ScriptListCommandsTest, AScriptWhoseStepsCannotBeReadDoesNotOpen) {
    add("abc");
    // A steps file that exists but cannot be read stops the opening before any shell call.
    files.unreadable["R\\data\\abc\\abc.dat"] = "held";
    shell.calls.clear();
    table.selectRow(0);
    commands().openForEditing();
    EXPECT_EQ(editor.openings.size(), 1u); // only Add's
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(ScriptListCommandsTest, OnlyASelectedDisabledScriptOpens) {
    addRow("on", "启用");
    // A trailing space means this state is not 停用, so the row does not count as disabled.
    addRow("odd", "停用 ");
    // -1 is no selection, row 0 is enabled and row 1 has the odd state; none opens, and the
    // context stays as it was.
    for (int selected : {-1, 0, 1}) {
        SCOPED_TRACE(selected);
        table.selectRow(selected);
        commands().openForEditing();
    }
    EXPECT_TRUE(editor.openings.empty());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(context.name, "");
}

TEST_F(ScriptListCommandsTest, AHandEditedNameThatIsNoFolderOfItsOwnDoesNotOpen) {
    // Each name would not be a folder of its own under R\data, so each selection gets the
    // unusable-name notice and leaves the context alone.
    for (const std::string name : {"", "..", "..\\x", "x\\..\\..", "C:\\"}) {
        SCOPED_TRACE(name);
        addRow(name, "停用");
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        table.selectRow(row);
        commands().openForEditing();
    }
    EXPECT_EQ(notice.shown, std::vector<std::string>(5, unusableNameNotice));
    EXPECT_TRUE(editor.openings.empty());
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(context.name, "");
}

TEST_F(ScriptListCommandsTest, AnOpenEditorIsBroughtForwardAndKeepsItsContext) {
    add("abc");
    const EditContext before = context;
    // With the editor already open, Add and openForEditing bring it forward instead of opening it
    // again. Add makes no row for def, so the two rows are abc and x, and the context keeps abc's
    // values.
    editor.open_ = true;
    add("def");
    addRow("x", "停用");
    table.selectRow(1);
    commands().openForEditing();
    EXPECT_EQ(editor.broughtForward, 2);
    EXPECT_EQ(editor.openings.size(), 1u);
    EXPECT_EQ(context.name, before.name);
    EXPECT_EQ(context.row, before.row);
    EXPECT_EQ(table.rowCount(), 2);
}

TEST_F(ScriptListCommandsTest, ListMenuOpensOnlyOverASelectedRow) {
    addRow("abc", "停用");
    // Without a selected row the menu callback is not called.
    commands().showListMenu();
    EXPECT_EQ(menuPopUps, 0);
    table.selectRow(0);
    commands().showListMenu();
    EXPECT_EQ(menuPopUps, 1);
}

} // namespace
} // namespace tarnwick
