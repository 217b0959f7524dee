/*
 * Checks step-list editing commands and the script-settings editor, both driven through
 * EditorFixture with abc as the script name. Step moves change only the table, while delete and
 * clear also rewrite R\data\abc\abc.dat. The settings editor checks a chosen hotkey against those
 * other script rows hold, stores the loop text, and reads and writes the real-input flag, keeping
 * abc.ini, the script table row and the catalogue in agreement.
 */
#include "fakes/editor_fixture.h"
#include "storage/script_settings.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class StepListEditingTest : public ::testing::Test, public testing::EditorFixture {
  protected:
    // Each test starts with abc as the name and the three rows below in the step table.
    StepListEditingTest() {
        name.setText("abc");
        for (const auto& row : threeSteps)
            steps.addRow(row);
    }
    // Every cell differs, the hidden key count and the window cell included, and texts hold
    // "|" and ",".
    const Rows threeSteps{
        {"1,1", "左键单击", "10", "上滚动", "1", "a|b", "65", "4", "notepad.exe|1,2|96|Notepad"},
        {"2,2", "右键单击", "20", "下滚动", "2", "c,d", "66", "5", ""},
        {"3,3", "鼠标移动", "30", "无事件", "3", "无内容", "无事件", "6",
         "记事本.exe|-3,4|144|类"}};
};

TEST_F(StepListEditingTest, MovesExchangeWholeRowsAndKeepTheSelectedIndex) {
    // a, b and c name the three original rows for the expected orders.
    const auto& [a, b, c] = std::tie(threeSteps[0], threeSteps[1], threeSteps[2]);
    struct Case {
        const char* what;
        int selected;
        std::vector<bool> ups; // true: up, false: down
        Rows expected;
    };
    const Case cases[] = {
        {"up from the middle", 1, {true}, {b, a, c}},
        {"down from the middle", 1, {false}, {a, c, b}},
        {"up twice restores", 1, {true, true}, {a, b, c}},
        {"down twice restores", 0, {false, false}, {a, b, c}},
        {"first row up", 0, {true}, {a, b, c}},
        {"last row down", 2, {false}, {a, b, c}},
        {"no selection up", -1, {true}, {a, b, c}},
        {"no selection down", -1, {false}, {a, b, c}},
        {"down from the top", 0, {false}, {b, a, c}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        // Each case starts again from the unmoved rows.
        steps.removeAllRows();
        for (const auto& row : threeSteps)
            steps.addRow(row);
        steps.selectRow(cs.selected);
        for (bool up : cs.ups)
            up ? stepCommands.moveStepUp() : stepCommands.moveStepDown();
        EXPECT_EQ(steps.allRows(), cs.expected);
        // The selected index stays put while its row moves, so a second down from 0 swaps the same
        // pair back; a move at an edge or with no selection (-1) changes nothing.
        EXPECT_EQ(steps.selectedRow(), cs.selected);
    }
    EXPECT_TRUE(files.files.empty()); // moving never writes the step file
}

TEST_F(StepListEditingTest, OneRowCannotMoveDown) {
    steps.removeAllRows();
    steps.addRow(threeSteps[0]);
    steps.selectRow(0);
    // With one row there is no neighbour either way, so both moves leave it alone.
    stepCommands.moveStepDown();
    stepCommands.moveStepUp();
    EXPECT_EQ(steps.allRows(), Rows{threeSteps[0]});
}

TEST_F(StepListEditingTest, DeleteRemovesTheSelectedStepAndWritesTheFile) {
    steps.selectRow(1);
    // Row 1 goes, and the written step file holds exactly the two rows left, in order, with all
    // nine cells each.
    stepCommands.deleteStep();
    const Rows left{threeSteps[0], threeSteps[2]};
    EXPECT_EQ(steps.allRows(), left);
    EXPECT_EQ(stepFile(), left);
}

TEST_F(StepListEditingTest, DeleteWithoutSelectionKeepsTheStepsAndStillWritesThem) {
    // No row is selected, yet the file is written with all three steps.
    stepCommands.deleteStep();
    EXPECT_EQ(steps.allRows(), threeSteps);
    EXPECT_EQ(stepFile(), threeSteps);
}

TEST_F(StepListEditingTest, ClearWritesAnEmptyStepFile) {
    files.files["R\\data\\abc\\abc.dat"] = "old";
    // Clearing empties both the table and the file, which becomes zero bytes rather than being
    // removed.
    stepCommands.clearSteps();
    EXPECT_EQ(steps.rowCount(), 0);
    EXPECT_EQ(files.files.at("R\\data\\abc\\abc.dat"), "");
}

class ScriptSettingsEditorTest : public ::testing::Test, public testing::EditorFixture {
  protected:
    // Rows 0 to 2 are other with F2, abc with F1 and third with F1; context.row 1 points at abc.
    ScriptSettingsEditorTest() {
        name.setText("abc");
        addScript("other", "F2");
        addScript("abc", "F1");
        addScript("third", "F1");
        context.row = 1;
    }
    // Reads the start hotkey back from abc's settings file.
    std::string storedHotkey() {
        return readSetting(files, "R\\data\\abc\\abc.ini", "启动热键", "热键");
    }
    // Sets the box as a user's choice would, then fires the handler.
    void choose(const std::string& entry) {
        startHotkey.setText(entry);
        settings.onHotkeyChosen();
    }
};

TEST_F(ScriptSettingsEditorTest, AFreeHotkeyIsStoredEverywhere) {
    settings.onHotkeyListOpening();
    choose("F5");
    EXPECT_EQ(storedHotkey(), "F5");
    // The chosen key reaches the ini, column 2 of abc's row and the catalogue, with no notice
    // shown.
    EXPECT_EQ(scripts.cellText(1, 2), "F5");
    EXPECT_EQ(catalogue(), scripts.allRows());
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(ScriptSettingsEditorTest, AHotkeyAnotherScriptHoldsIsRefused) {
    settings.onHotkeyListOpening(); // remembers "F1"
    choose("F2");
    EXPECT_EQ(notice.shown, (std::vector<std::string>{"热键已有相同请更换!"}));
    // The box goes back to the name remembered when the list opened, and neither the row nor any
    // file changes.
    EXPECT_EQ(startHotkey.text(), "F1");
    EXPECT_EQ(scripts.cellText(1, 2), "F1");
    EXPECT_TRUE(files.files.empty());
}

TEST_F(ScriptSettingsEditorTest, TheRememberedNamePassesThoughOthersShareIt) {
    settings.onHotkeyListOpening();
    choose("F1"); // "third" holds F1 too
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_EQ(storedHotkey(), "F1");
    EXPECT_EQ(catalogue(), scripts.allRows());
}

TEST_F(ScriptSettingsEditorTest, WithoutADropDownTheRememberedNameIsEmpty) {
    // No list opening came first, so the remembered name is empty; F1 is held by other rows, so it
    // is refused and the box is emptied.
    choose("F1");
    EXPECT_EQ(notice.shown, (std::vector<std::string>{"热键已有相同请更换!"}));
    EXPECT_EQ(startHotkey.text(), "");
    EXPECT_TRUE(files.files.empty());
}

TEST_F(ScriptSettingsEditorTest, EveryLoopTextIsStoredAsTyped) {
    for (const char* typed : {"0", "", "abc", "12"}) {
        SCOPED_TRACE(typed);
        loop.setText(typed);
        settings.onLoopChanged();
        // Empty and non-numeric texts are stored as typed; only column 3 of abc's row changes,
        // while other keeps 1.
        EXPECT_EQ(readSetting(files, "R\\data\\abc\\abc.ini", "无限循环", "循环"), typed);
        EXPECT_EQ(scripts.cellText(1, 3), typed);
        EXPECT_EQ(scripts.cellText(0, 3), "1");
        EXPECT_EQ(catalogue(), scripts.allRows());
    }
}

TEST_F(ScriptSettingsEditorTest, RowsDeletedWhileEditingDoNotRedirectTheChange) {
    scripts.removeRow(0); // "other", above the edited script
    loop.setText("7");
    settings.onLoopChanged();
    // With the row above removed, abc sits at index 0 and the change follows it there instead of
    // going to index 1 from context.row.
    EXPECT_EQ(scripts.cellText(0, 3), "7");
    EXPECT_EQ(scripts.cellText(1, 3), "1");
    EXPECT_EQ(catalogue(), scripts.allRows());

    scripts.removeRow(0); // the edited script itself
    const auto before = scripts.allRows();
    loop.setText("8");
    settings.onLoopChanged();
    // Once abc's row is gone, the change touches no row at all.
    EXPECT_EQ(scripts.allRows(), before);
}

TEST_F(ScriptSettingsEditorTest, TheRealInputBoxShowsItsKeyAndOnlyAClickWritesIt) {
    const std::string path = "R\\data\\abc\\abc.ini";
    writeNewScriptSettings(files, path);
    const std::string fresh = files.files.at(path);
    realInput.setChecked(true);
    settings.showFlags();
    // showFlags sets the box from the file, unchecked for a missing key, and writes nothing.
    EXPECT_FALSE(realInput.isChecked()) << "a missing key shows as unchecked";
    EXPECT_EQ(files.files, (std::map<std::string, std::string>{{path, fresh}}));

    // A click toggles the box before its handler runs.
    realInput.setChecked(true);
    settings.onRealInputClicked();
    EXPECT_EQ(files.files,
              (std::map<std::string, std::string>{{path, fresh + "[真实输入]\r\n是否=是\r\n"}}))
        << "neither the row nor the catalogue holds the choice";
    realInput.setChecked(false);
    settings.showFlags();
    // showFlags overrides the unchecked box with the stored yes.
    EXPECT_TRUE(realInput.isChecked());

    realInput.setChecked(false);
    settings.onRealInputClicked();
    EXPECT_EQ(files.files.at(path), fresh + "[真实输入]\r\n是否=否\r\n");
    settings.showFlags();
    EXPECT_FALSE(realInput.isChecked());
}

} // namespace
} // namespace tarnwick
