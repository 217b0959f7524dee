/*
 * Drives the step editor's controller through EditorFixture's fake widgets, key bindings, window
 * list, table and in-memory files. Tests call the controller's handlers in the order the interface
 * would: opening in the add or change mode, sampling the cursor, pressing Pause or F9 to capture,
 * double-clicking a step to load it, confirming, and closing. A double-click switches confirm into
 * the change state, and any later list edit, focus change or confirm switches it back. They then
 * compare widget texts, table rows, the step file and the settings file. FollowWindowTest adds one
 * fake window to check the follow-window choice and the ninth, window cell of a step.
 */
#include "fakes/editor_fixture.h"
#include "storage/script_settings.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Step = std::vector<std::string>;
using testing::SelectableTable;

class EditorControllerTest : public ::testing::Test, public testing::EditorFixture {
  protected:
    // The mode must be set before opening, because onOpened reads it from the context.
    void openOn(const char* mode) {
        context.mode = mode;
        editor.onOpened();
    }
    // The cursor sits at the point when the timer samples it.
    void captureAt(CursorPoint p, int32_t keyCode = pauseKeyCode) {
        // Sampling comes first because a capture takes the last sampled point, not the point at
        // the moment of the key press.
        editor.onCursorSampled(p);
        keys.press(keyCode);
    }
    void putStep(const Step& cells) { steps.addRow(cells); }
};

// Key codes 19 and 120 are the Pause and F9 bindings. Opening a new script fills the name and
// start texts but writes no file.
TEST_F(EditorControllerTest, OpeningANewScriptBindsPauseAndF9AndKeepsTheStartTexts) {
    addScript("abc", "F1");
    openOn("添加");
    EXPECT_EQ(name.text(), "abc");
    ASSERT_EQ(keys.bindings.size(), 2u);
    EXPECT_EQ(keys.bindings[0].keyCode, 19);
    EXPECT_EQ(keys.bindings[1].keyCode, 120);
    EXPECT_EQ(steps.rowCount(), 0);
    EXPECT_EQ(startHotkey.text(), "F1");
    EXPECT_EQ(loop.text(), "1");
    EXPECT_TRUE(files.files.empty());
}

TEST_F(EditorControllerTest, OpeningAnExistingScriptShowsItsStepsHotkeyAndLoop) {
    addScript("other", "F1");
    addScript("abc", "F4");
    // Context reads as name, start hotkey, stop hotkey, loop, mode, then row 1, which is where
    // "abc" sits in the table.
    context = {"abc", "F4", "F2", "3", "修改", 1};
    SelectableTable saved(8); // a step file of eight cells a row, as every file before
    saved.addRow({"1,2", "左键单击", "50", "无事件", "0", "hi", "65", "2"});
    files.files["R\\data\\abc\\abc.dat"] = encodeList(saved);
    writeFlag(files, "R\\data\\abc\\abc.ini", settings::realInput, true);
    editor.onOpened();
    // The stored step has eight cells; loading pads it with an empty ninth, window cell.
    EXPECT_EQ(steps.allRows(),
              (Rows{{"1,2", "左键单击", "50", "无事件", "0", "hi", "65", "2", ""}}));
    EXPECT_TRUE(realInput.isChecked());
    EXPECT_EQ(startHotkey.text(), "F4");
    EXPECT_EQ(loop.text(), "3");
    // Setting the loop text stores it back like a keystroke would.
    EXPECT_EQ(readSetting(files, "R\\data\\abc\\abc.ini", "无限循环", "循环"), "3");
    // The loop text reaches only row 1's loop column; row 0 keeps "1", and the catalogue file is
    // rewritten to match the table.
    EXPECT_EQ(scripts.cellText(1, 3), "3");
    EXPECT_EQ(scripts.cellText(0, 3), "1");
    EXPECT_EQ(catalogue(), scripts.allRows());
}

// Negative coordinates keep their sign in the label. The sample is also kept in
// memory.lastCursorPos for the next capture.
TEST_F(EditorControllerTest, CursorSamplesShowInTheLabelWithTheirSign) {
    editor.onCursorSampled({-1280, 200});
    EXPECT_EQ(cursor.text(), "-1280,200");
    EXPECT_EQ(memory.lastCursorPos.x, -1280);
    EXPECT_EQ(memory.lastCursorPos.y, 200);
}

TEST_F(EditorControllerTest, CaptureWhileAddingAppendsAStepFromTheFields) {
    struct Case {
        const char* what;
        const char* text;
        const char* key;
        Step expected;
    };
    // Empty text and key boxes become the placeholders "无内容" and "无事件"; filled boxes, separators
    // included, are copied unchanged.
    const Case cases[] = {
        {"empty boxes take the placeholders",
         "",
         "",
         {"5,6", "左键双击", "40", "下滚动", "3", "无内容", "无事件", "7", ""}},
        {"filled boxes are taken as they are",
         "a|b,c",
         "65",
         {"5,6", "左键双击", "40", "下滚动", "3", "a|b,c", "65", "7", ""}},
    };
    openOn("添加");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is emptied each case, so the capture's row is the only one to compare.
        steps.removeAllRows();
        // Index 2 of the mouse list and index 1 of the wheel list appear in the step as "左键双击" and
        // "下滚动".
        mouseAction.selectIndex(2);
        interval.setText("40");
        wheelAction.selectIndex(1);
        wheelCount.setText("3");
        text.setText(c.text);
        key.setText(c.key);
        keyCount.setText("7");
        captureAt({5, 6});
        EXPECT_EQ(position.text(), "5,6");
        EXPECT_EQ(steps.allRows(), Rows{c.expected});
    }
}

TEST_F(EditorControllerTest, EachPressOfPauseOrF9AppendsOneStepAtTheLastSample) {
    openOn("添加");
    captureAt({1, 2}, pauseKeyCode);
    captureAt({3, 4}, f9KeyCode);
    editor.onCursorSampled({9, 9});
    // The third capture uses this stored point, not the last label text "9,9".
    memory.lastCursorPos = {7, 8}; // what the next capture takes, whatever the label shows
    keys.press(pauseKeyCode);
    ASSERT_EQ(steps.rowCount(), 3);
    // With no field touched, a capture records the defaults: "鼠标移动", interval 600, no wheel event,
    // zero turns, no text, no key, count 1.
    EXPECT_EQ(steps.cells(0),
              (Step{"1,2", "鼠标移动", "600", "无事件", "0", "无内容", "无事件", "1", ""}));
    EXPECT_EQ(steps.cellText(1, 0), "3,4");
    EXPECT_EQ(steps.cellText(2, 0), "7,8");
    EXPECT_TRUE(files.files.empty()); // capture does not write the step file
}

TEST_F(EditorControllerTest, CaptureWhileChangingOnlySetsThePosition) {
    openOn("添加");
    putStep({"1,1", "鼠标移动", "600", "无事件", "0", "无内容", "无事件", "1"});
    steps.selectRow(0);
    editor.onStepDoubleClicked();
    // While changing, a capture fills only the position box; the row changes only at confirm.
    captureAt({30, 40});
    EXPECT_EQ(position.text(), "30,40");
    EXPECT_EQ(steps.rowCount(), 1);
    EXPECT_EQ(steps.cellText(0, 0), "1,1");
    editor.onConfirmClicked();
    EXPECT_EQ(steps.cellText(0, 0), "30,40");
}

TEST_F(EditorControllerTest, SaveWritesTheStepFileNamedByTheNameBox) {
    openOn("添加");
    captureAt({1, 2});
    editor.onConfirmClicked();
    // Confirming in the add state saves the table as the step file, and no notice is shown.
    EXPECT_EQ(stepFile(), steps.allRows());
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(EditorControllerTest, ChangeWritesTheSelectedRowWithThePlaceholders) {
    openOn("添加");
    putStep({"1,1", "左键单击", "10", "上滚动", "2", "hello", "65", "3"});
    putStep({"2,2", "右键单击", "20", "下滚动", "4", "bye", "66", "5"});
    steps.selectRow(1);
    editor.onStepDoubleClicked();
    EXPECT_EQ(confirm.text(), "确定修改");
    text.setText("");
    key.setText("");
    // In the change state, confirm overwrites only the selected row from the fields. Empty text
    // and key become placeholders, the button returns to saving, a notice shows, and no file is
    // written.
    editor.onConfirmClicked();
    EXPECT_EQ(steps.cells(1),
              (Step{"2,2", "右键单击", "20", "下滚动", "4", "无内容", "无事件", "5", ""}));
    EXPECT_EQ(steps.cellText(0, 5), "hello");
    EXPECT_EQ(confirm.text(), "确定保存");
    EXPECT_EQ(notice.shown, (std::vector<std::string>{"修改成功!"}));
    EXPECT_TRUE(files.files.empty()); // the change is not saved here
    captureAt({3, 3});
    EXPECT_EQ(steps.rowCount(), 3); // adding again
}

TEST_F(EditorControllerTest, ChangeWithoutASelectedRowSaysNothingChanged) {
    openOn("添加");
    putStep({"1,1", "左键单击", "10", "上滚动", "2", "hello", "65", "3"});
    steps.selectRow(0);
    editor.onStepDoubleClicked();
    // The selection is cleared between loading and confirming, so confirm finds no row to
    // overwrite and leaves the change state.
    steps.selectRow(-1);
    position.setText("9,9");
    editor.onConfirmClicked();
    EXPECT_EQ(steps.cellText(0, 0), "1,1");
    EXPECT_EQ(confirm.text(), "确定保存");
    EXPECT_EQ(notice.shown, (std::vector<std::string>{noStepToChangeNotice}));
}

TEST_F(EditorControllerTest, DoubleClickLoadsTheStepIntoTheFields) {
    struct Case {
        Step cells;
        bool keyEnabled;
        const char* mouseShown;
        const char* wheelShown;
    };
    // Each case starts from preset fields (mouse index 1, wheel index 0, key box disabled with
    // noKey checked), showing what the double-click overwrites. A key cell of "无事件" disables the
    // key box and checks noKey. An empty action name shows as empty, while a name the list lacks
    // leaves the preset selection.
    const Case cases[] = {
        {{"1,2", "右键双击", "10", "上滚动", "2", "hi", "65", "3"}, true, "右键双击", "上滚动"},
        {{"1,2", "左键松开", "10", "下滚动", "2", "无内容", "无事件", "3"},
         false,
         "左键松开",
         "下滚动"},
        {{"1,2", "", "10", "无事件", "2", "x", "13", "3"}, true, "", "无事件"},
        // Names the lists do not hold leave the lists as they were.
        {{"1,2", "双击", "10", "乱滚", "2", "x", "13", "3"}, true, "左键单击", "上滚动"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells[1]);
        steps.removeAllRows();
        putStep(c.cells);
        steps.selectRow(0);
        mouseAction.selectIndex(1);
        wheelAction.selectIndex(0);
        key.setText("无事件");
        key.setEnabled(false);
        noKey.setChecked(true);
        editor.onStepDoubleClicked();
        EXPECT_EQ(confirm.text(), "确定修改");
        EXPECT_EQ(position.text(), c.cells[0]);
        EXPECT_EQ(interval.text(), c.cells[2]);
        EXPECT_EQ(wheelCount.text(), c.cells[4]);
        EXPECT_EQ(text.text(), c.cells[5]);
        EXPECT_EQ(key.text(), c.cells[6]);
        EXPECT_EQ(keyCount.text(), c.cells[7]);
        EXPECT_EQ(key.isEnabled(), c.keyEnabled);
        EXPECT_EQ(noKey.isChecked(), !c.keyEnabled);
        EXPECT_EQ(mouseAction.text(), c.mouseShown);
        EXPECT_EQ(wheelAction.text(), c.wheelShown);
    }
}

TEST_F(EditorControllerTest, DoubleClickWithoutASelectedRowDoesNothing) {
    putStep({"1,2", "右键双击", "10", "上滚动", "2", "hi", "65", "3"});
    // Nothing is selected, so the double-click leaves the confirm text and the fields untouched.
    editor.onStepDoubleClicked();
    EXPECT_EQ(confirm.text(), "确定保存");
    EXPECT_EQ(position.text(), "");
}

TEST_F(EditorControllerTest, ChangingTheFocusedStepDropsTheChange) {
    openOn("添加");
    putStep({"1,2", "右键双击", "10", "上滚动", "2", "hi", "65", "3"});
    steps.selectRow(0);
    editor.onStepDoubleClicked();
    // A focus change drops the change state, so the next capture appends a second row.
    editor.onFocusedStepChanged();
    EXPECT_EQ(confirm.text(), "确定保存");
    captureAt({5, 5});
    EXPECT_EQ(steps.rowCount(), 2);
}

TEST_F(EditorControllerTest, EditingTheStepListEndsTheChangeOfALoadedStep) {
    const Step a{"1,1", "左键单击", "10", "无事件", "0", "无内容", "无事件", "1", "a.exe|1,1|96|A"};
    const Step b{"2,2", "右键单击", "20", "无事件", "0", "无内容", "无事件", "1", ""};
    struct Case {
        const char* what;
        // A pointer to a member lets each case run one list command on the same fixture.
        void (StepListCommands::*command)();
        Rows afterCommand;
    } cases[] = {
        {"向上移动", &StepListCommands::moveStepUp, {b, a}},
        {"向下移动", &StepListCommands::moveStepDown, {a, b}},
        {"删除", &StepListCommands::deleteStep, {a}},
        {"清空", &StepListCommands::clearSteps, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps.removeAllRows();
        putStep(a);
        putStep(b);
        openOn("添加");
        steps.selectRow(1);
        editor.onStepDoubleClicked(); // b is loaded to be changed
        (stepCommands.*c.command)();
        EXPECT_EQ(confirm.text(), "确定保存");
        // Confirming now saves: no row is overwritten with b, and no step is lost.
        editor.onConfirmClicked();
        EXPECT_EQ(steps.allRows(), c.afterCommand);
        EXPECT_EQ(stepFile(), c.afterCommand);
        // Capture appends again.
        captureAt({5, 5});
        EXPECT_EQ(steps.rowCount(), int(c.afterCommand.size()) + 1);
        // Each open adds two bindings, so they are cleared before the next case opens again.
        keys.bindings.clear();
    }
}

TEST_F(EditorControllerTest, OpeningAScriptWithoutStoredSettingsTakesThemFromItsRow) {
    addScript("other", "F1");
    addScript("abc", "F2");
    // Row 1's loop column is set to "3", the value the editor falls back to.
    scripts.setCellText(1, 3, "3");
    struct Case {
        const char* what;
        const char* storedHotkey;
        const char* storedLoop;
        const char* shownHotkey;
        const char* shownLoop;
    } cases[] = {
        {"no settings file", "", "", "F2", "3"},
        {"no start hotkey", "", "5", "F2", "5"},
        {"no loop count", "F4", "", "F4", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.files.clear();
        // An empty stored hotkey or loop falls back to the row's own hotkey "F2" or loop "3". The
        // row's loop column then takes whatever loop is shown.
        context = {"abc", c.storedHotkey, "", c.storedLoop, "修改", 1};
        editor.onOpened();
        EXPECT_EQ(startHotkey.text(), c.shownHotkey);
        EXPECT_EQ(loop.text(), c.shownLoop);
        EXPECT_EQ(scripts.cellText(1, 2), "F2") << "the row keeps its hotkey";
        EXPECT_EQ(scripts.cellText(1, 3), c.shownLoop);
        EXPECT_EQ(catalogue(), scripts.allRows());
        // The row's loop is reset to "3" each case, so every case starts from the same fallback.
        scripts.setCellText(1, 3, "3");
        keys.bindings.clear();
    }
}

TEST_F(EditorControllerTest, RightClickOpensTheStepMenuWithOrWithoutASelection) {
    // Nothing is selected, yet the step menu still opens.
    editor.onStepRightClicked();
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"step menu"}));
}

TEST_F(EditorControllerTest, KeyBoxHoldsTheLastKeyReleasedExceptPause) {
    struct Case {
        const char* what;
        std::vector<std::pair<bool, int>> keys; // (down, code)
        const char* expected;
    };
    // A key press empties the box, and only a release fills it, so a held key shows "". Pause
    // neither empties nor fills it: alone it leaves "88", and after Enter it leaves "13".
    const Case cases[] = {
        {"a key", {{true, 65}, {false, 65}}, "65"},
        {"the last released of two", {{true, 16}, {true, 65}, {false, 65}, {false, 16}}, "16"},
        {"held down", {{true, 65}}, ""},
        {"Pause changes nothing", {{true, 19}, {false, 19}}, "88"},
        {"Pause after a key", {{true, 13}, {false, 13}, {true, 19}, {false, 19}}, "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        key.setText("88");
        for (auto [down, code] : c.keys) {
            if (down)
                editor.onKeyDown(code);
            else
                editor.onKeyUp(code);
        }
        EXPECT_EQ(key.text(), c.expected);
    }
}

TEST_F(EditorControllerTest, NoKeyBoxSwitchesTheKeyBox) {
    // The click handler runs after the box has already toggled, so the test sets the new state
    // first.
    noKey.setChecked(false); // the click has cleared it
    editor.onNoKeyClicked();
    EXPECT_TRUE(key.isEnabled());
    EXPECT_EQ(key.text(), "");
    key.setText("65");
    noKey.setChecked(true);
    editor.onNoKeyClicked();
    EXPECT_FALSE(key.isEnabled());
    EXPECT_EQ(key.text(), "无事件");
}

// Closing stops the timer, then shows the main window. It releases both bindings and writes the
// step file and the catalogue, including the row's "F3".
TEST_F(EditorControllerTest, ClosingReleasesTheKeysWritesBothFilesAndShowsTheMainWindow) {
    addScript("abc", "F1");
    openOn("添加");
    captureAt({1, 2});
    scripts.setCellText(0, 2, "F3");
    editor.onClosing();
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"stop timer", "show main"}));
    EXPECT_TRUE(keys.bindings[0].released);
    EXPECT_TRUE(keys.bindings[1].released);
    EXPECT_EQ(stepFile(), steps.allRows());
    EXPECT_EQ(catalogue(), scripts.allRows());
    // The bindings are released, so these presses add no step.
    keys.press(pauseKeyCode);
    keys.press(f9KeyCode);
    EXPECT_EQ(steps.rowCount(), 1);
}

// One fake window lies under screen points from 100,100. A captured point is stored relative to
// it: 110,120 gives the cell "notepad.exe|10,20|96|Notepad".
class FollowWindowTest : public EditorControllerTest {
  protected:
    static constexpr const char* settingsFile = "R\\data\\abc\\abc.ini";
    const std::string notepadCell = "notepad.exe|10,20|96|Notepad";

    FollowWindowTest() { windows.windows = {{"notepad.exe", "Notepad", {100, 100, 96}, 200, 200}}; }
    void openExisting() {
        addScript("abc", "F1");
        context = {"abc", "F1", "F2", "1", "修改", 0};
        editor.onOpened();
    }
    // Sets the box and then runs the click handler, as a real click would.
    void check(bool checked) {
        followWindow.setChecked(checked);
        settings.onFollowWindowClicked();
    }
};

// Only a stored "是" checks the box. A missing file, section or other value leaves it unchecked,
// and opening, capturing and closing write nothing to the file. A click writes the choice,
// appending the section after what the file holds.
TEST_F(FollowWindowTest, TheBoxShowsTheStoredChoiceAndOnlyAChangeWritesIt) {
    const struct Case {
        const char* what;
        const char* file; // nullptr: none
        bool checked;
    } cases[] = {
        {"no settings file", nullptr, false},
        {"no key", "[无限循环]\r\n循环=1\r\n", false},
        {"yes", "[跟随窗口]\r\n是否=是\r\n", true},
        {"no", "[跟随窗口]\r\n是否=否\r\n", false},
        {"anything else", "[跟随窗口]\r\n是否=1\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.files.clear();
        scripts.removeAllRows();
        followWindow.setChecked(!c.checked);
        if (c.file)
            files.files[settingsFile] = c.file;
        openExisting();
        EXPECT_EQ(followWindow.isChecked(), c.checked);
    }
    // Opening, capturing and closing leave the settings file as it was.
    files.files[settingsFile] = "[无限循环]\r\n循环=1\r\n";
    openExisting();
    followWindow.setChecked(true); // set, not clicked: only a click writes the key
    captureAt({110, 120});
    editor.onClosing();
    EXPECT_EQ(files.files[settingsFile], "[无限循环]\r\n循环=1\r\n");

    check(true);
    EXPECT_EQ(readSetting(files, settingsFile, "跟随窗口", "是否"), "是");
    check(false);
    EXPECT_EQ(files.files[settingsFile], "[无限循环]\r\n循环=1\r\n[跟随窗口]\r\n是否=否\r\n");
}

TEST_F(FollowWindowTest, CapturesWhileCheckedStoreTheWindowUnderThePoint) {
    openOn("添加");
    captureAt({110, 120});
    // The first capture comes before the box is checked, so it gets no window cell.
    check(true);
    captureAt({110, 120});
    // 5,5 lies outside the fake window, so its cell is empty.
    captureAt({5, 5}); // the desktop
    ASSERT_EQ(steps.rowCount(), 3);
    EXPECT_EQ(steps.cellText(0, step::window), "");
    EXPECT_EQ(steps.cellText(1, step::window), notepadCell);
    EXPECT_EQ(steps.cellText(2, step::window), "");
    EXPECT_EQ(steps.cellText(1, step::position), "110,120"); // the screen point stays
}

// Recapturing at 150,160 recomputes the cell (150−100=50, 160−100=60). A typed point that differs
// from the loaded one drops the cell, even after a recapture, while retyping the same point keeps
// it.
TEST_F(FollowWindowTest, AChangeKeepsTheCellOfItsPointAndATypedPointDropsIt) {
    const struct Case {
        const char* what;
        bool recapture;    // Pause in the changing state, at 150,160
        const char* typed; // then typed into the position box; nullptr: nothing typed
        const char* position;
        std::string window;
    } cases[] = {
        {"nothing changed", false, nullptr, "110,120", notepadCell},
        {"a new capture", true, nullptr, "150,160", "notepad.exe|50,60|96|Notepad"},
        {"a typed point", false, "300,300", "300,300", ""},
        {"a typed point after a capture", true, "150,161", "150,161", ""},
        {"the same point typed again", false, "110,120", "110,120", notepadCell},
    };
    openOn("添加");
    check(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps.removeAllRows();
        captureAt({110, 120});
        steps.selectRow(0);
        editor.onStepDoubleClicked();
        if (c.recapture)
            captureAt({150, 160});
        if (c.typed)
            position.setText(c.typed);
        editor.onConfirmClicked();
        EXPECT_EQ(steps.cellText(0, step::position), c.position);
        EXPECT_EQ(steps.cellText(0, step::window), c.window);
    }
}

TEST_F(FollowWindowTest, StepFilesHoldTheWindowColumnOnlyWhileAStepHasACell) {
    openOn("添加");
    captureAt({110, 120});
    editor.onConfirmClicked();
    // While no step has a window cell, the step file is encoded with the eight columns alone.
    SelectableTable eightColumns(step::columnsWithoutWindow);
    eightColumns.addRow(steps.cells(0));
    EXPECT_EQ(files.files["R\\data\\abc\\abc.dat"], encodeList(eightColumns));

    check(true);
    captureAt({110, 120});
    editor.onConfirmClicked();
    EXPECT_EQ(stepFile(), steps.allRows());
    // A version that knows eight columns loads the steps without their cells.
    SelectableTable older(step::columnsWithoutWindow);
    // After a step gains a cell, the file has nine columns. An eight-column reader still loads
    // both rows, dropping the cells.
    decodeList(files.files["R\\data\\abc\\abc.dat"], older);
    ASSERT_EQ(older.rowCount(), 2);
    EXPECT_EQ(older.cells(1), eightColumns.cells(0));
}

} // namespace
} // namespace tarnwick
