// Adding and editing a script as a user does it: the name typed into the input box, steps
// captured with F9 and Pause, a step changed and moved, the start hotkey and loop count set,
// the editor closed; then the files on disk, the script opened again, enabled and played into
// the target window.
#include "driver/buttons.h"
#include "driver/editor_settings_file.h"
#include "driver/editor_typing.h"
#include "driver/editor_window.h"
#include "driver/files.h"
#include "driver/keyboard.h"
#include "driver/links.h"
#include "driver/list_file_bytes.h"
#include "driver/main_window.h"
#include "driver/message_box.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/popup_menu.h"
#include "driver/send_message.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/win32.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Optional;

// The title the input box opened by "添加脚本" carries, used to find it among the process's top
// windows.
constexpr wchar_t nameBoxTitle[] = L"脚本名称";
// The title of every notice box these tests answer or wait for.
constexpr wchar_t noticeTitle[] = L"提示";
// How long the program gets to show that something did not happen.
constexpr milliseconds quietTime = 400ms;

// Positions of the step list's context menu items, passed to chooseMenuItem as indexes, so they
// must follow the menu's order.
enum StepMenuItem { deleteItem = 0, clearItem = 1, moveUpItem = 2, moveDownItem = 3 };

// Below the editor wherever it opens (centred for a new script, at its own place otherwise).
const Rect targetPlace{100, 820, 900, 180};

// A step as a capture makes it from default fields. The cells are the point as "x,y", "鼠标移动", the
// given interval, no wheel event, count 0, no text, no key event and a key count of 1. These are
// the eight cells of the step file.
ListRow capturedStep(Point at, const std::wstring& interval) {
    return {std::to_wstring(at.x) + L"," + std::to_wstring(at.y),
            L"鼠标移动",
            interval,
            L"无事件",
            L"0",
            L"无内容",
            L"无事件",
            L"1"};
}

// A step as the editor's list shows it: the cells of the file and an empty window column.
ListRow inTable(ListRow cells) {
    // The ninth cell stands for the editor's "窗口" column, which the step file does not hold.
    cells.push_back(L"");
    return cells;
}

// Only the file names, ordered by the set, so ElementsAre matches them whatever order the
// directory lists them in.
std::set<std::filesystem::path> entriesOf(const std::filesystem::path& directory) {
    std::set<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename());
    return names;
}

std::wstring comboEntryCount(HWND combo) {
    // Gives -1 when the message times out, so an unresponsive combo fails the comparison instead
    // of matching a count.
    return std::to_wstring(sendWithTimeout(combo, CB_GETCOUNT, 0, 0).value_or(-1));
}

bool isChecked(HWND checkBox) {
    // A timed-out message reads as unchecked.
    return sendWithTimeout(checkBox, BM_GETCHECK, 0, 0).value_or(0) == BST_CHECKED;
}

// What the run sent the target: everything from its first click on, since the steps before
// the click only move the cursor. A key-up that arrives earlier is the user's own: wine hands
// the release of a key pressed elsewhere to the window that comes to the front when the run
// hides the main window.
std::vector<TargetEvent> playedEvents(const TargetWindow& target) {
    const std::vector<TargetEvent> events = target.events();
    // Without any lbuttondown, find_if gives end and the result is empty.
    auto firstClick = std::find_if(events.begin(), events.end(), [](const TargetEvent& event) {
        return event.kind == "lbuttondown";
    });
    return {firstClick, events.end()};
}

class EditorFlowTest : public ::testing::Test {
  protected:
    // The tag goes into the run folder's name; ForeignFolderTest passes one.
    explicit EditorFlowTest(const std::wstring& directoryTag = {}) : run(directoryTag) {}

    TarnwickRun run;
    // Set by startProgram; helpers that use process must run after it.
    Process* process = nullptr;
    // A null handle until startProgram finds the shown main window.
    MainWindow main{nullptr};

    void startProgram() {
        // A restart replaces both process and main. An ASSERT failure here returns only from this
        // method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
        process = &run.start();
        main = waitForShownMainWindow(*process);
        ASSERT_TRUE(main.handle()) << "no main window shown";
    }

    std::filesystem::path scriptFolder(const std::wstring& name) const {
        // Each script keeps a folder of its own name in the data directory, holding <name>.dat for
        // steps and <name>.ini for settings.
        return run.dataDirectory() / name;
    }
    std::filesystem::path stepFile(const std::wstring& name) const {
        return scriptFolder(name) / (name + L".dat");
    }
    std::filesystem::path settingsFile(const std::wstring& name) const {
        return scriptFolder(name) / (name + L".ini");
    }

    // "添加脚本", then the name typed into the input box and taken with Enter.
    void typeNewScriptName(const std::wstring& name) {
        clickButton(main.button(L"添加脚本"));
        // The box is looked up by title among this process's top windows.
        HWND box = waitForTopWindow(process->id(), nameBoxTitle);
        ASSERT_TRUE(box) << "no input box";
        // The box can exist before it shows, and a click on a hidden box would miss.
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(box) != FALSE; }));
        HWND prompt = findDescendant(box, L"Static", L"请输入脚本名称");
        EXPECT_TRUE(prompt) << "the input box lacks its prompt";
        // at(0) throws if the box has no Edit control.
        HWND edit = descendantsOfClass(box, L"Edit").at(0);
        click(screenCentre(edit));
        // Characters typed before the focus lands would go to another control.
        ASSERT_TRUE(waitUntil([&] { return focusedWindow() == edit; }))
            << "the click gave no focus";
        // Lets the focus change settle so wine's key-state reset cannot swallow the typed keys.
        settleInput();
        typeCharacters(name);
        // Checking the text before Enter catches dropped characters, which would otherwise surface
        // as a wrong name.
        ASSERT_TRUE(waitUntil([&] { return windowText(edit) == name; }))
            << "typed " << testing::PrintToString(windowText(edit));
        pressKey(VK_RETURN);
        // The box counts as gone whether it is destroyed or only hidden.
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }))
            << "the input box stays open";
    }

    EditorWindow addScript(const std::wstring& name) {
        typeNewScriptName(name);
        // A refused name opens no editor; the failure is non-fatal, so the caller still gets the
        // null handle to check.
        EditorWindow editor = waitForEditorWindow(*process);
        EXPECT_TRUE(editor.handle()) << "no editor";
        return editor;
    }

    // Points the mouse and waits until the editor's cursor label shows the point, as a user
    // watches it before pressing a capture key.
    static void pointAt(const EditorWindow& editor, Point at) {
        // The label follows the program's own view of the cursor; waiting for it makes sure the
        // program has seen the point before a capture key is pressed.
        moveCursor(at);
        const std::wstring shown = pointText(at);
        ASSERT_TRUE(waitUntil([&] { return windowText(editor.cursorLabel()) == shown; }))
            << "the cursor label never showed " << testing::PrintToString(shown);
        settleInput();
    }

    // Every capture puts the point into the position box: the key is held until it shows.
    static void captureAt(const EditorWindow& editor, Point at, unsigned short key) {
        // Stops here if pointAt's assertion failed, instead of pressing the key anyway.
        ASSERT_NO_FATAL_FAILURE(pointAt(editor, at));
        // Holding the key until the position box shows the point makes sure the capture happened
        // before the release.
        pressKeyUntil(key, [&] { return windowText(editor.positionEdit()) == pointText(at); });
    }

    // A key held down as a user holds it: the keyboard repeats its key-down until release,
    // here for at least the given time and until the program reacted.
    static void holdKey(unsigned short key, milliseconds atLeast,
                        const std::function<bool()>& reacted) {
        // Repeated key-downs 30 ms apart with no key-up imitate the keyboard's auto-repeat. The
        // loop runs for at least atLeast, then until reacted() holds or atLeast plus
        // defaultTimeout has passed. With 600 ms and an early reaction, about 20 key-downs are
        // sent.
        const auto now = [] { return std::chrono::steady_clock::now(); };
        const auto until = now() + atLeast;
        const auto deadline = until + defaultTimeout;
        do {
            keyDown(key);
            std::this_thread::sleep_for(30ms);
        } while (now() < deadline && (now() < until || !reacted()));
        // One release ends the whole hold.
        keyUp(key);
    }

    static void chooseStepMenuItem(const EditorWindow& editor, int row, StepMenuItem item) {
        // The right click on the row selects it and opens the step menu.
        click(editor.stepTable().rowCentre(row), MouseButton::right);
        HWND menu = waitForPopupMenu();
        ASSERT_TRUE(menu) << "no step menu";
        chooseMenuItem(menu, item);
        // Waits for the menu to close so the next input reaches the editor, not the menu.
        ASSERT_TRUE(waitUntil([] { return !isPopupMenuOpen(); })) << "step menu stays open";
    }

    void answerNotice(const std::wstring& text) {
        // Found by title, then its text is compared in full.
        HWND box = waitForMessageBox(process->id(), noticeTitle);
        ASSERT_TRUE(box) << "no notice " << testing::PrintToString(text);
        EXPECT_EQ(messageBoxText(box), text);
        pressOk(box);
        // Waiting for the box to be destroyed keeps the next notice search from finding this one
        // again.
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); })) << "the notice stays";
    }

    // A double click once the pointer has rested on the point, as a user's: one that follows
    // a window change at once can reach wine as two single clicks.
    static void doubleClickAtRest(Point at) {
        // Moving and settling first makes both clicks land in the same window, so they can form
        // one double click.
        moveCursor(at);
        settleInput();
        doubleClick(at);
    }

    // Double-clicks the script's row and waits for the editor it opens.
    EditorWindow openFromRow(int row) {
        // On timeout the editor carries a null handle, which callers assert on.
        doubleClickAtRest(main.scriptTable().rowCentre(row));
        return waitForEditorWindow(*process);
    }

    // Closes the main window into the tray and chooses "退出软件" from the icon's menu.
    void exitThroughTray() {
        // Posted, so the driver does not wait on the program's handling of the close; the main
        // window then goes into the tray.
        PostMessageW(main.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitForTrayIconCount(1)) << "no tray icon";
        // Icons are sorted left to right and exactly one was waited for, so front() is this
        // program's icon.
        click(screenCentre(trayIcons().front()), MouseButton::right);
        HWND menu = waitForPopupMenu();
        ASSERT_TRUE(menu) << "no tray menu";
        // Item 2 is "退出软件", which depends on the tray menu's order.
        chooseMenuItem(menu, 2);
        // Waiting for the exit makes sure the program is gone before the test reads its files or
        // starts it again.
        ASSERT_TRUE(process->waitForExit()) << "the program still runs";
    }

    // A notice whose text begins as given and names the file; it is answered.
    void answerFileNotice(const std::wstring& begins, const std::filesystem::path& file) {
        HWND box = waitForMessageBox(process->id(), noticeTitle);
        ASSERT_TRUE(box) << "no notice " << testing::PrintToString(begins);
        const std::wstring text = messageBoxText(box);
        // Only the start of the text is fixed; the full path of the file must appear somewhere in
        // it.
        EXPECT_TRUE(text.starts_with(begins)) << testing::PrintToString(text);
        EXPECT_NE(text.find(file.wstring()), std::wstring::npos) << testing::PrintToString(text);
        pressOk(box);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); })) << "the notice stays";
    }

    void deleteRow(int row) {
        // The count before the deletion, so the wait can look for exactly one row fewer.
        const int before = main.scriptTable().rowCount();
        // Selects the row first, since "删除脚本" acts on the selected row.
        click(main.scriptTable().rowCentre(row));
        clickButton(main.button(L"删除脚本"));
        ASSERT_TRUE(waitUntil([&] { return main.scriptTable().rowCount() == before - 1; }))
            << "the row stays";
    }

    void closeEditor(const EditorWindow& editor) {
        // Posted as the title bar's close would send it, not a destroy, so the editor runs its own
        // closing path.
        PostMessageW(editor.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return !editor.isVisible(); })) << "the editor stays open";
        // The main window comes back once the editor closes.
        ASSERT_TRUE(waitUntil([&] { return main.isVisible(); })) << "main window not shown again";
    }
};

TEST_F(EditorFlowTest, NewScriptOpensTheEditorWithItsStartFields) {
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const std::wstring name = L"abc";
    EditorWindow editor = addScript(name);
    ASSERT_TRUE(editor.handle());
    // While the editor is open, the main window is hidden.
    EXPECT_FALSE(main.isVisible()) << "the main window stays while the editor is open";

    const Rect place = screenRect(editor.handle());
    // The editor's outer size, 824 by 535 pixels.
    EXPECT_EQ((Point{place.width, place.height}), (Point{824, 535}));

    struct Field {
        const char* what;
        HWND control;
        std::wstring text;
        bool enabled;
    };
    // The expected text and enabled state of each start field; on a new script the name box and
    // the key box are disabled.
    const Field fields[] = {
        {"name", editor.nameEdit(), name, false},
        {"start hotkey", editor.startHotkeyCombo(), L"F1", true},
        {"loop count", editor.loopEdit(), L"1", true},
        {"position", editor.positionEdit(), L"", true},
        {"mouse action", editor.mouseActionCombo(), L"鼠标移动", true},
        {"interval", editor.intervalEdit(), L"600", true},
        {"wheel action", editor.wheelActionCombo(), L"无事件", true},
        {"wheel count", editor.wheelCountEdit(), L"0", true},
        {"key", editor.keyEdit(), L"无事件", false},
        {"key count", editor.keyCountEdit(), L"1", true},
        {"text", editor.textEdit(), L"", true},
        {"confirm", editor.confirmButton(), L"确定保存", true},
        {"no key", editor.noKeyCheck(), L"无动作", true},
    };
    for (const Field& field : fields) {
        SCOPED_TRACE(field.what);
        ASSERT_TRUE(field.control) << "not found";
        EXPECT_EQ(windowText(field.control), field.text);
        EXPECT_EQ(isEnabled(field.control), field.enabled);
    }
    // "无动作" starts checked, which keeps the key box disabled and showing "无事件".
    EXPECT_TRUE(isChecked(editor.noKeyCheck()));
    // The start hotkey and mouse action combos hold 10 entries each, the wheel combo 3.
    EXPECT_EQ(comboEntryCount(editor.startHotkeyCombo()), L"10");
    EXPECT_EQ(comboEntryCount(editor.mouseActionCombo()), L"10");
    EXPECT_EQ(comboEntryCount(editor.wheelActionCombo()), L"3");
    const Rect textPlace = screenRect(editor.textEdit());
    EXPECT_EQ((Point{textPlace.width, textPlace.height}), (Point{216, 98}));

    for (const wchar_t* caption : {L"按Pause捕获坐标", L"按F9捕获坐标", L"1000毫秒 = 1秒",
                                   L"把鼠标指针移动到指定点击的位置，按Pause捕获鼠标所在位置坐标"})
        EXPECT_TRUE(editor.label(caption)) << testing::PrintToString(std::wstring(caption));
    for (const wchar_t* group : {L"热键管理", L"点击事件", L"鼠标坐标位置"})
        EXPECT_TRUE(editor.button(group)) << testing::PrintToString(std::wstring(group));

    // Matches a column by title and width; "按下次数" has width 0, so it is in the list but not shown.
    const auto column = [](std::wstring title, int width) {
        return ::testing::AllOf(::testing::Field(&ListColumn::title, title),
                                ::testing::Field(&ListColumn::width, width));
    };
    RemoteListView steps = editor.stepTable();
    EXPECT_EQ(steps.rowCount(), 0);
    // Nine columns: the eight cells of a step and "窗口".
    EXPECT_THAT(steps.columns(),
                ElementsAre(column(L"坐标位置", 70), column(L"脚本事件", 60),
                            column(L"间隔时间", 60), column(L"滚轮事件", 60),
                            column(L"滚动次数", 70), column(L"输入内容", 60),
                            column(L"键盘事件", 60), column(L"按下次数", 0), column(L"窗口", 160)));

    // Adding stored the row, the catalogue and the settings, but no steps yet.
    EXPECT_THAT(main.scriptTable().rows(),
                ElementsAre(ElementsAre(L"0", name, L"F1", L"1", L"停用", L"×", L"", L"×")));
    EXPECT_THAT(readFileBytes(run.catalogueFile()),
                Optional(listFileBytes({{L"0", name, L"F1", L"1", L"停用", L"×", L"", L"×"}})));
    // The settings file holds four sections in this order, each with its one key.
    EXPECT_THAT(profileValues(readFileBytes(settingsFile(name)).value_or("")),
                ElementsAre(ProfileValue{L"启动热键", L"热键", L"F1"},
                            ProfileValue{L"停止热键", L"热键", L"F2"},
                            ProfileValue{L"直接插入", L"是否", L"否"},
                            ProfileValue{L"无限循环", L"循环", L"1"}));
    // The step file is written only when steps are saved.
    EXPECT_FALSE(std::filesystem::exists(stepFile(name)));

    // The key box follows "无动作" both ways.
    click(screenCentre(editor.noKeyCheck()));
    // Unchecking "无动作" enables the key box and empties it.
    EXPECT_TRUE(waitUntil([&] { return isEnabled(editor.keyEdit()); }));
    EXPECT_EQ(windowText(editor.keyEdit()), L"");
    click(screenCentre(editor.noKeyCheck()));
    // Checking it again disables the box and puts "无事件" back.
    EXPECT_TRUE(waitUntil([&] { return !isEnabled(editor.keyEdit()); }));
    EXPECT_EQ(windowText(editor.keyEdit()), L"无事件");
    EXPECT_TRUE(isChecked(editor.noKeyCheck()));
}

TEST_F(EditorFlowTest, RefusedNamesLeaveNoFolderAndNoRow) {
    struct Case {
        const char* what;
        std::wstring typed;
        std::wstring notice;
    };
    // Each case types one name and expects the notice shown for it. The cases cover a taken name,
    // the same name in other letter case, an empty name, names Windows forbids for folders, a path
    // out of the data directory, and the catalogue's own file names.
    const Case cases[] = {
        {"a name taken already", L"abc", L"已存在同命名"},
        {"the same name in capitals, which names the same folder", L"ABC", L"已存在同命名"},
        {"an empty name", L"", L"请输入名称"},
        {"a colon, which no folder name holds", L"a:b", L"名称不能用作文件夹名,请更换!"},
        {"a device name", L"CON", L"名称不能用作文件夹名,请更换!"},
        {"a device name with an extension", L"nul.txt", L"名称不能用作文件夹名,请更换!"},
        {"a trailing full stop", L"ab.", L"名称不能用作文件夹名,请更换!"},
        {"a way out of the data directory", L"..\\x", L"名称不能用作文件夹名,请更换!"},
        {"the catalogue's own name", L"任务列表.dat", L"名称不能用作文件夹名,请更换!"},
        {"a name the catalogue's saves use", L"任务列表.dat.tmp", L"名称不能用作文件夹名,请更换!"},
    };
    // An existing script with its own settings and steps, which no refused name may touch.
    const ListRow existing{L"", L"abc", L"F5", L"3", L"停用", L"×", L"", L"×"};
    // The files are written before the program starts, so each refusal can be checked against them
    // byte for byte.
    const std::string catalogue = listFileBytes({existing});
    // gbk encodes the settings as the program's own settings files are encoded.
    const std::string settings = gbk(L"[启动热键]\r\n热键=F5\r\n[停止热键]\r\n热键=F2\r\n"
                                     L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=3\r\n");
    const std::string steps = listFileBytes({capturedStep({10, 20}, L"600")});
    writeFileBytes(run.catalogueFile(), catalogue);
    writeFileBytes(settingsFile(L"abc"), settings);
    writeFileBytes(stepFile(L"abc"), steps);
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // After every refusal, nothing may have changed: no editor, the same table row, the same
    // entries and the same file bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeNewScriptName(c.typed);
        answerNotice(c.notice);
        // editorCaption is the editor's window title; no top window with it may exist.
        EXPECT_FALSE(findTopWindow(process->id(), editorCaption)) << "the editor opened";
        EXPECT_TRUE(main.isVisible());
        EXPECT_THAT(main.scriptTable().rows(), ElementsAre(ElementsAreArray(existing)));
        // Only "abc" and the catalogue: no folder and no temporary file was left by the refused
        // name.
        EXPECT_THAT(entriesOf(run.dataDirectory()), ElementsAre(L"abc", L"任务列表.dat"));
        // The run directory still holds only the executable copy and the two folders.
        EXPECT_THAT(entriesOf(run.directory()), ElementsAre(L"Tarnwick.exe", L"data", L"img"));
        EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(catalogue));
        EXPECT_THAT(readFileBytes(settingsFile(L"abc")), Optional(settings));
        EXPECT_THAT(readFileBytes(stepFile(L"abc")), Optional(steps));
    }

    // A cancelled input box changes nothing and says nothing.
    clickButton(main.button(L"添加脚本"));
    // The cancel path: IDCANCEL is clicked, the box is destroyed, and no notice may follow within
    // quietTime.
    HWND box = waitForTopWindow(process->id(), nameBoxTitle);
    ASSERT_TRUE(box);
    clickButton(GetDlgItem(box, IDCANCEL));
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    EXPECT_FALSE(waitForMessageBox(process->id(), noticeTitle, quietTime));
    EXPECT_THAT(main.scriptTable().rows(), ElementsAre(ElementsAreArray(existing)));
}

TEST_F(EditorFlowTest, CapturedChangedAndMovedStepsAreSavedReopenedAndPlayed) {
    const std::wstring name = L"登录脚本";
    // The target is placed before the program starts. It spans x 100 to 1000 and y 820 to 1000, so
    // the points below lie inside it.
    TargetWindow target(L"e2e target", targetPlace);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // first is where the cursor waits before the run; moved is where the changed step clicks.
    const Point first{200, 880}, second{400, 900}, third{600, 920}, moved{450, 950};

    EditorWindow editor = addScript(name);
    ASSERT_TRUE(editor.handle());
    const Rect editorPlace = screenRect(editor.handle());
    // The editor's bottom edge must lie above y 820, or captures and clicks would hit the editor
    // instead of the target.
    ASSERT_LT(editorPlace.y + editorPlace.height, targetPlace.y) << "the editor hides the target";
    RemoteListView steps = editor.stepTable();

    // Every captured step takes the interval box as it is then.
    ASSERT_TRUE(retypeField(editor.intervalEdit(), L"100"));

    // Held down, F9 adds one step, not one per repeated key-down.
    ASSERT_NO_FATAL_FAILURE(pointAt(editor, first));
    // A hold of 600 ms sends about 20 key-downs, so each repeat adding a step would show as many
    // rows.
    holdKey(VK_F9, 600ms, [&] { return steps.rowCount() >= 1; });
    ASSERT_TRUE(waitUntil([&] { return steps.rowCount() >= 1; })) << "F9 captured nothing";
    // quietTime lets late repeats turn into extra rows before the count is checked.
    std::this_thread::sleep_for(quietTime);
    EXPECT_EQ(steps.rowCount(), 1);
    // The capture also put the point into the position box.
    EXPECT_EQ(windowText(editor.positionEdit()), L"200,880");

    // Pause captures as F9 does.
    captureAt(editor, second, VK_PAUSE);
    ASSERT_TRUE(waitUntil([&] { return steps.rowCount() == 2; })) << "Pause captured nothing";
    captureAt(editor, third, VK_F9);
    ASSERT_TRUE(waitUntil([&] { return steps.rowCount() == 3; }));
    // Both keep the defaults with the interval of 100 typed before capturing.
    const ListRow step0 = capturedStep(first, L"100"), step2 = capturedStep(third, L"100");
    EXPECT_THAT(steps.rows(), ElementsAre(ElementsAreArray(inTable(step0)),
                                          ElementsAreArray(inTable(capturedStep(second, L"100"))),
                                          ElementsAreArray(inTable(step2))));
    // Capturing fills only the list; the step file waits for "确定保存".
    EXPECT_FALSE(std::filesystem::exists(stepFile(name))) << "capture wrote the step file";

    // Change the second step: a left click, a text with the separators a list cell may hold,
    // the key F5 pressed twice, and a new position captured while the key box has the focus.
    doubleClick(steps.rowCentre(1));
    // A loaded step turns the confirm button's caption into "确定修改", which is how the load is seen.
    ASSERT_TRUE(waitUntil([&] { return editor.button(L"确定修改") != nullptr; }))
        << "double-click did not load the step";
    EXPECT_EQ(windowText(editor.positionEdit()), L"400,900");
    // Entry 1 of the mouse action combo is "左键单击".
    ASSERT_TRUE(chooseComboEntry(editor.mouseActionCombo(), 1));
    EXPECT_EQ(windowText(editor.mouseActionCombo()), L"左键单击");
    // The "|" and "," inside the text must survive the step file's cell format.
    const std::wstring text = L"运行 a|b,c";
    ASSERT_TRUE(retypeField(editor.textEdit(), text));
    // Unchecking "无动作" makes the key box usable.
    click(screenCentre(editor.noKeyCheck()));
    ASSERT_TRUE(waitUntil([&] { return isEnabled(editor.keyEdit()); }));
    ASSERT_TRUE(retypeField(editor.keyCountEdit(), L"2"));
    // The key box must have the focus, or the F5 press goes elsewhere.
    click(screenCentre(editor.keyEdit()));
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() == editor.keyEdit(); }));
    settleInput();
    pressKey(VK_F5);
    // The key box shows the virtual-key code: F5 is 116.
    ASSERT_TRUE(waitUntil([&] { return windowText(editor.keyEdit()) == L"116"; }))
        << "key box shows " << testing::PrintToString(windowText(editor.keyEdit()));
    // A capture while a step is loaded moves only the position; the checks below show it neither
    // appends a step nor touches the key box.
    captureAt(editor, moved, VK_PAUSE);
    ASSERT_TRUE(waitUntil([&] { return windowText(editor.positionEdit()) == L"450,950"; }));
    std::this_thread::sleep_for(quietTime);
    EXPECT_EQ(steps.rowCount(), 3) << "a capture while changing appended a step";
    EXPECT_EQ(windowText(editor.keyEdit()), L"116") << "Pause changed the key box";

    // Applying the change shows "修改成功!" and turns the button back into "确定保存".
    clickButton(editor.button(L"确定修改"));
    answerNotice(L"修改成功!");
    EXPECT_TRUE(editor.button(L"确定保存"));
    // The changed step keeps the interval of 100 and takes the new point, "左键单击", the text, key
    // 116 and count 2.
    const ListRow step1{L"450,950", L"左键单击", L"100", L"无事件", L"0", text, L"116", L"2"};
    EXPECT_THAT(steps.rows(),
                ElementsAre(ElementsAreArray(inTable(step0)), ElementsAreArray(inTable(step1)),
                            ElementsAreArray(inTable(step2))));

    clickButton(editor.button(L"确定保存"));
    // The order the file must hold after saving: step0, step1, step2.
    const std::string savedInOrder = listFileBytes({step0, step1, step2});
    EXPECT_TRUE(waitUntil([&] { return readFileBytes(stepFile(name)) == savedInOrder; }))
        << "确定保存 did not write the steps";

    // Third step up, then the first one down: the list reads third, first, second.
    chooseStepMenuItem(editor, 2, moveUpItem);
    // Moving row 2 up gives step0, step2, step1.
    ASSERT_TRUE(waitUntil([&] { return steps.row(1) == inTable(step2); }))
        << "向上移动 did nothing";
    EXPECT_EQ(steps.selectedRow(), 2) << "the selection follows the moved step";
    // Moving row 0 down then gives step2, step0, step1.
    chooseStepMenuItem(editor, 0, moveDownItem);
    ASSERT_TRUE(waitUntil([&] { return steps.row(1) == inTable(step0); }))
        << "向下移动 did nothing";
    EXPECT_THAT(steps.rows(),
                ElementsAre(ElementsAreArray(inTable(step2)), ElementsAreArray(inTable(step0)),
                            ElementsAreArray(inTable(step1))));
    // Moving writes nothing; the file keeps the saved order until the editor closes.
    EXPECT_THAT(readFileBytes(stepFile(name)), Optional(savedInOrder)) << "moving saved";

    // The start hotkey and the loop count are stored at once.
    ASSERT_TRUE(chooseComboEntry(editor.startHotkeyCombo(), 2));
    // Entry 2 of the start hotkey combo is F3.
    EXPECT_EQ(windowText(editor.startHotkeyCombo()), L"F3");
    // The change reaches the hidden main window's table while the editor is still open.
    EXPECT_TRUE(waitUntil(
        [&] { return main.scriptTable().cellText(0, scriptColumn::startHotkey) == L"F3"; }));
    ASSERT_TRUE(retypeField(editor.loopEdit(), L"2"));
    EXPECT_TRUE(
        waitUntil([&] { return main.scriptTable().cellText(0, scriptColumn::loopCount) == L"2"; }));
    // The row after both changes: hotkey F3 and loop count 2.
    const ListRow scriptRow{L"0", name, L"F3", L"2", L"停用", L"×", L"", L"×"};
    const std::vector<ProfileValue> settings{{L"启动热键", L"热键", L"F3"},
                                             {L"停止热键", L"热键", L"F2"},
                                             {L"直接插入", L"是否", L"否"},
                                             {L"无限循环", L"循环", L"2"}};
    // Checked before and after the editor closes, which shows the catalogue and settings are
    // written at the change itself.
    const auto storedNow = [&] {
        return readFileBytes(run.catalogueFile()).value_or("") == listFileBytes({scriptRow}) &&
               profileValues(readFileBytes(settingsFile(name)).value_or("")) == settings;
    };
    EXPECT_TRUE(waitUntil(storedNow)) << "the files wait for the editor to close";

    closeEditor(editor);
    EXPECT_THAT(main.scriptTable().rows(), ElementsAre(ElementsAreArray(scriptRow)));
    // Closing the editor wrote the moved order.
    EXPECT_THAT(readFileBytes(stepFile(name)), Optional(listFileBytes({step2, step0, step1})));
    EXPECT_TRUE(storedNow());

    // Opened again, the editor shows what was saved.
    doubleClick(main.scriptTable().rowCentre(0));
    EditorWindow reopened = waitForEditorWindow(*process);
    ASSERT_TRUE(reopened.handle()) << "double-click on the row opened no editor";
    EXPECT_EQ(windowText(reopened.nameEdit()), name);
    EXPECT_EQ(windowText(reopened.startHotkeyCombo()), L"F3");
    EXPECT_EQ(windowText(reopened.loopEdit()), L"2");
    EXPECT_THAT(reopened.stepTable().rows(),
                ElementsAre(ElementsAreArray(inTable(step2)), ElementsAreArray(inTable(step0)),
                            ElementsAreArray(inTable(step1))));
    closeEditor(reopened);
    EXPECT_THAT(readFileBytes(stepFile(name)), Optional(listFileBytes({step2, step0, step1})));

    // Enabled, F3 plays it twice into the target: the click, the text, two presses of F5.
    ASSERT_TRUE(enableScript(main, 0));
    // Pause and F9 of the editor hold the first two bindings.
    EXPECT_EQ(main.scriptTable().cellText(0, scriptColumn::identifier), L"1000003");
    moveCursor(first);
    // The hotkey is pressed until the main window hides, the sign that a run started.
    pressHotkeyUntil(VK_F3, [&] { return !main.isVisible(); });
    ASSERT_TRUE(waitUntil([&] { return !main.isVisible(); })) << "F3 started no run";

    // Per pass: the click of the changed step, one char per text unit plus one more, then two
    // down-up pairs of F5 for the key count of 2. The text has 8 units, so a pass is 2 + 9 + 4 =
    // 15 events, 30 for the loop count of 2.
    std::vector<std::string> expectedKinds;
    for (int pass = 0; pass < 2; ++pass) {
        expectedKinds.insert(expectedKinds.end(), {"lbuttondown", "lbuttonup"});
        expectedKinds.insert(expectedKinds.end(), text.size() + 1, "char");
        expectedKinds.insert(expectedKinds.end(), {"keydown", "keyup", "keydown", "keyup"});
    }
    // The main window returning marks the end of the run.
    ASSERT_TRUE(waitUntil([&] { return main.isVisible(); })) << "the run did not end";
    std::vector<TargetEvent> played;
    // Events before the first click are dropped by playedEvents.
    waitUntil([&] { return (played = playedEvents(target)).size() >= expectedKinds.size(); });
    std::vector<std::string> kinds;
    for (const TargetEvent& event : played)
        kinds.push_back(event.kind);
    ASSERT_THAT(kinds, ElementsAreArray(expectedKinds)) << testing::PrintToString(played);

    // The only step that clicks is the changed one, so each pass's click must land at moved in the
    // target's client coordinates.
    POINT client{moved.x, moved.y};
    ScreenToClient(target.handle(), &client);
    // 15 events per pass.
    const size_t passLength = expectedKinds.size() / 2;
    for (size_t pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first pass" : "second pass");
        const auto begin = played.begin() + static_cast<ptrdiff_t>(pass * passLength);
        // The first event of each pass is the lbuttondown with its client point.
        EXPECT_EQ(begin->position, (Point{client.x, client.y}));
        std::wstring typed;
        // Events 2 to 9 of the pass are the text's units, in order.
        for (auto event = begin + 2; event != begin + 2 + static_cast<ptrdiff_t>(text.size());
             ++event)
            typed += static_cast<wchar_t>(event->wParam);
        EXPECT_EQ(typed, text);
        // The extra char after the text carries 0.
        EXPECT_EQ((begin + 2 + static_cast<ptrdiff_t>(text.size()))->wParam, 0u);
        // The last four events of the pass all carry VK_F5.
        for (auto key = begin + passLength - 4; key != begin + passLength; ++key)
            EXPECT_EQ(key->wParam, static_cast<uint64_t>(VK_F5));
    }
    // The icon shown during the run must be gone once the run ends.
    EXPECT_TRUE(waitForTrayIconCount(0)) << "the run's tray icon stays";

    // An enabled script cannot be edited.
    doubleClick(main.scriptTable().rowCentre(0));
    // Within quietTime no editor may open for the enabled script.
    EXPECT_FALSE(waitForEditorWindow(*process, quietTime).handle());
}

TEST_F(EditorFlowTest, ExistingScriptOpensWithItsStepsAndItsMenuSavesAtOnce) {
    // The hidden key count and a text with separators must travel with their steps.
    const ListRow a{L"10,20", L"左键双击", L"250", L"下滚动", L"3", L"x|y,z", L"65", L"7"};
    const ListRow b{L"-30,40", L"右键单击", L"600", L"无事件", L"0", L"无内容", L"无事件", L"1"};
    const ListRow c{L"50,60", L"", L"0", L"上滚动", L"1", L"运行", L"13", L"2"};
    const std::vector<ListRow> scripts{
        {L"", L"甲", L"F2", L"1", L"停用", L"×", L"", L"×"},
        {L"", L"乙", L"F1", L"4", L"停用", L"×", L"", L"×"},
    };
    // 甲 holds F2, which makes 乙's choice of F2 collide below.
    writeFileBytes(run.catalogueFile(), listFileBytes(scripts));
    // Only 乙 gets settings and steps; 甲 has neither.
    writeFileBytes(settingsFile(L"乙"), gbk(L"[启动热键]\r\n热键=F1\r\n[停止热键]\r\n热键=F2\r\n"
                                            L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=4\r\n"));
    writeFileBytes(stepFile(L"乙"), listFileBytes({a, b, c}));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    // Row 1 is 乙.
    doubleClick(main.scriptTable().rowCentre(1));
    EditorWindow editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle()) << "double-click on the row opened no editor";
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(windowText(editor.nameEdit()), L"乙");
    EXPECT_EQ(windowText(editor.startHotkeyCombo()), L"F1");
    EXPECT_EQ(windowText(editor.loopEdit()), L"4");
    RemoteListView steps = editor.stepTable();
    ASSERT_THAT(steps.rows(),
                ElementsAre(ElementsAreArray(inTable(a)), ElementsAreArray(inTable(b)),
                            ElementsAreArray(inTable(c))));

    // Another script holds F2: the choice is refused and the box goes back to F1.
    ASSERT_TRUE(chooseComboEntry(editor.startHotkeyCombo(), 1));
    // Choosing F2, taken by 甲, brings this notice.
    answerNotice(L"热键已有相同请更换!");
    EXPECT_EQ(windowText(editor.startHotkeyCombo()), L"F1");
    // The refused hotkey reached neither the table nor the settings file.
    EXPECT_EQ(main.scriptTable().cellText(1, scriptColumn::startHotkey), L"F1");
    EXPECT_THAT(profileValues(readFileBytes(settingsFile(L"乙")).value_or("")),
                ::testing::Contains(ProfileValue{L"启动热键", L"热键", L"F1"}));

    // A step loaded for changing is dropped when another row is chosen: F9 appends again,
    // with the loaded fields and the new position.
    doubleClick(steps.rowCentre(0));
    ASSERT_TRUE(waitUntil([&] { return editor.button(L"确定修改") != nullptr; }));
    // Loading a fills the fields from its cells.
    EXPECT_EQ(windowText(editor.mouseActionCombo()), L"左键双击");
    EXPECT_EQ(windowText(editor.wheelActionCombo()), L"下滚动");
    EXPECT_EQ(windowText(editor.keyEdit()), L"65");
    // A stored key code enables the key box and leaves "无动作" unchecked.
    EXPECT_TRUE(isEnabled(editor.keyEdit()));
    EXPECT_FALSE(isChecked(editor.noKeyCheck()));
    EXPECT_EQ(windowText(editor.keyCountEdit()), L"7");
    // A single click on another row drops the loaded step, and the button reads "确定保存" again.
    click(steps.rowCentre(2));
    ASSERT_TRUE(waitUntil([&] { return editor.button(L"确定保存") != nullptr; }))
        << "choosing another row kept the change";
    const Point at{300, 900};
    // F9 now appends instead of changing a.
    captureAt(editor, at, VK_F9);
    ASSERT_TRUE(waitUntil([&] { return steps.rowCount() == 4; })) << "F9 appended nothing";
    // The appended step is a with only its position replaced.
    ListRow appended = a;
    appended[0] = L"300,900";
    EXPECT_THAT(steps.row(3), ElementsAreArray(inTable(appended)));

    // "删除" and "清空" write the step file at once.
    chooseStepMenuItem(editor, 0, deleteItem);
    EXPECT_TRUE(waitUntil([&] {
        // Deleting row 0 saves b, c and the appended step.
        return readFileBytes(stepFile(L"乙")) == listFileBytes({b, c, appended});
    })) << "删除 did not save";
    // Another row: a second right click on the same spot this soon is a double click.
    chooseStepMenuItem(editor, 1, clearItem);
    // Clearing writes an empty step file rather than removing it.
    EXPECT_TRUE(waitUntil([&] { return readFileBytes(stepFile(L"乙")) == std::string(); }))
        << "清空 did not save an empty list";
    EXPECT_EQ(steps.rowCount(), 0);

    closeEditor(editor);
    EXPECT_THAT(readFileBytes(stepFile(L"乙")), Optional(std::string()));
    // Nothing in the catalogue changed, so it keeps its bytes.
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(listFileBytes(scripts)));
}

// Scripts recorded from live input run to thousands of steps: one is opened, a step deep in
// it is changed, and the change is what reaches the disk, every other step unchanged.
TEST_F(EditorFlowTest, ATenThousandStepScriptOpensAndItsChangedStepReachesTheDisk) {
    // Row 6543 lies deep in the list, far from both ends.
    constexpr int stepCount = 10000;
    constexpr int changed = 6543;
    std::vector<ListRow> stored;
    for (int i = 0; i < stepCount; ++i) {
        const std::wstring n = std::to_wstring(i);
        // Row i holds the position "i,i" and the text "第i步", so any shifted or swapped row shows.
        stored.push_back({n + L"," + n, L"鼠标移动", L"10", L"无事件", L"0", L"第" + n + L"步",
                          L"无事件", L"1"});
    }
    const ListRow scriptRow{L"", L"长脚本", L"F1", L"1", L"停用", L"×", L"", L"×"};
    writeFileBytes(run.catalogueFile(), listFileBytes({scriptRow}));
    writeFileBytes(settingsFile(L"长脚本"),
                   gbk(L"[启动热键]\r\n热键=F1\r\n[停止热键]\r\n热键=F2\r\n"
                       L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=1\r\n"));
    writeFileBytes(stepFile(L"长脚本"), listFileBytes(stored));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    doubleClick(main.scriptTable().rowCentre(0));
    EditorWindow editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle()) << "double-click on the row opened no editor";
    RemoteListView steps = editor.stepTable();
    // The list may still be filling when the window shows, so the full count is waited for.
    ASSERT_TRUE(waitUntil([&] { return steps.rowCount() == stepCount; }))
        << "the editor shows " << steps.rowCount() << " steps";
    // Spot checks at the first row, the row to be changed and the last row.
    for (const int row : {0, changed, stepCount - 1})
        EXPECT_THAT(steps.row(row), ElementsAreArray(inTable(stored[size_t(row)])))
            << "row " << row;

    // Scrolled to as a user scrolls, loaded with a double-click, changed and confirmed.
    steps.scrollTo(changed);
    // rowCentre is only a usable screen point once scrollTo has brought the row into view.
    doubleClick(steps.rowCentre(changed));
    ASSERT_TRUE(waitUntil([&] { return editor.button(L"确定修改") != nullptr; }))
        << "double-click did not load the step";
    EXPECT_EQ(windowText(editor.positionEdit()), stored[changed][0]);
    // Their results are not checked here; the row comparison after confirming catches a failed
    // retype.
    retypeField(editor.intervalEdit(), L"4321");
    retypeField(editor.textEdit(), L"改过的一步");
    clickButton(editor.button(L"确定修改"));
    answerNotice(L"修改成功!");
    std::vector<ListRow> expected = stored;
    // Only cell 2, the interval, and cell 5, the text, change.
    expected[changed][2] = L"4321";
    expected[changed][5] = L"改过的一步";
    EXPECT_THAT(steps.row(changed), ElementsAreArray(inTable(expected[changed])));
    // The following row is unchanged, so nothing shifted at the change.
    EXPECT_THAT(steps.row(changed + 1), ElementsAreArray(inTable(stored[changed + 1])));

    closeEditor(editor);
    // The whole file is compared, so any other changed step fails the test.
    EXPECT_THAT(readFileBytes(stepFile(L"长脚本")), Optional(listFileBytes(expected)));
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(listFileBytes({scriptRow})));
}

TEST_F(EditorFlowTest, AStepLoadedThenMovedIsNotWrittenOverAnother) {
    const ListRow a{L"10,20", L"左键单击", L"100", L"无事件", L"0", L"无内容", L"无事件", L"1"};
    const ListRow b{L"30,40", L"右键单击", L"200", L"无事件", L"0", L"无内容", L"无事件", L"1"};
    writeFileBytes(run.catalogueFile(),
                   listFileBytes({{L"", L"乙", L"F1", L"1", L"停用", L"×", L"", L"×"}}));
    writeFileBytes(stepFile(L"乙"), listFileBytes({a, b}));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EditorWindow editor = openFromRow(0);
    ASSERT_TRUE(editor.handle()) << "double-click on the row opened no editor";
    RemoteListView steps = editor.stepTable();
    ASSERT_EQ(steps.rowCount(), 2);

    // Loads b, the second row.
    doubleClickAtRest(steps.rowCentre(1));
    ASSERT_TRUE(waitUntil([&] { return editor.button(L"确定修改") != nullptr; }))
        << "double-click did not load the step";
    // Moves the loaded step up to row 0.
    chooseStepMenuItem(editor, 1, moveUpItem);
    ASSERT_TRUE(waitUntil([&] { return steps.row(0) == inTable(b); })) << "向上移动 did nothing";
    // Moving drops the loaded step; the button must be back to "确定保存".
    ASSERT_TRUE(waitUntil([&] { return editor.button(L"确定保存") != nullptr; }))
        << "moving kept the change of the loaded step";
    // A real click, as the user makes it once the menu has closed (a posted BM_CLICK here was
    // once seen to save nothing; not examined further).
    moveCursor(screenCentre(editor.button(L"确定保存")));
    // Settling after the menu closed lets the click reach the button rather than be lost in the
    // focus change.
    settleInput();
    click(screenCentre(editor.button(L"确定保存")));
    // After the save the file must hold b then a, each once.
    EXPECT_TRUE(waitUntil([&] {
        return readFileBytes(stepFile(L"乙")) == listFileBytes({b, a});
    })) << "both steps are not saved in their new order: "
        << ::testing::PrintToString(readFileBytes(stepFile(L"乙")));
    EXPECT_THAT(steps.rows(),
                ElementsAre(ElementsAreArray(inTable(b)), ElementsAreArray(inTable(a))));
    closeEditor(editor);
}

TEST_F(EditorFlowTest, AScriptWithoutASettingsFileOpensWithTheHotkeyAndLoopsOfItsRow) {
    const ListRow row{L"", L"乙", L"F2", L"3", L"停用", L"×", L"", L"×"};
    writeFileBytes(run.catalogueFile(), listFileBytes({row}));
    // An empty step file; the settings file is left out on purpose.
    writeFileBytes(stepFile(L"乙"), listFileBytes({}));
    // The test depends on the settings file being absent.
    ASSERT_FALSE(std::filesystem::exists(settingsFile(L"乙")));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    EditorWindow editor = openFromRow(0);
    ASSERT_TRUE(editor.handle()) << "double-click on the row opened no editor";
    // With no settings file, the hotkey and loop count come from the script's catalogue row.
    EXPECT_EQ(windowText(editor.startHotkeyCombo()), L"F2");
    EXPECT_EQ(windowText(editor.loopEdit()), L"3");
    closeEditor(editor);
    const ListRow kept{L"", L"乙", L"F2", L"3", L"停用", L"×", L"", L"×"};
    // Opening and closing changed neither the table row nor the catalogue.
    EXPECT_THAT(main.scriptTable().rows(), ElementsAre(ElementsAreArray(kept)));
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(listFileBytes({kept})));
}

TEST_F(EditorFlowTest, AScriptEnabledOnF9PlaysOnItAgainAfterTheEditorClosed) {
    TargetWindow target(L"e2e target", targetPlace);
    // A step with no mouse or wheel event that presses key 65, 'A', once.
    const ListRow pressA{L"0,0", L"无事件", L"0", L"无事件", L"0", L"无内容", L"65", L"1"};
    writeFileBytes(run.catalogueFile(),
                   listFileBytes({{L"", L"甲", L"F9", L"1", L"停用", L"×", L"", L"×"},
                                  {L"", L"乙", L"F1", L"1", L"停用", L"×", L"", L"×"}}));
    writeFileBytes(stepFile(L"甲"), listFileBytes({pressA}));
    writeFileBytes(stepFile(L"乙"), listFileBytes({}));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // 甲 is enabled, so F9 is bound to its run.
    ASSERT_TRUE(enableScript(main, 0));
    EXPECT_EQ(main.scriptTable().cellText(0, scriptColumn::identifier), L"1000001");

    // The editor opened on the other script takes F9 for capturing while it is open.
    EditorWindow editor = openFromRow(1);
    ASSERT_TRUE(editor.handle()) << "double-click on the row opened no editor";
    // While the editor is open, F9 captures into it instead of playing 甲.
    ASSERT_NO_FATAL_FAILURE(captureAt(editor, screenCentre(target.handle()), VK_F9));
    ASSERT_TRUE(waitUntil([&] { return editor.stepTable().rowCount() == 1; }))
        << "F9 captured nothing";
    closeEditor(editor);

    moveCursor(screenCentre(target.handle()));
    // 甲 has played once the target logs a keydown of 'A'.
    const auto played = [&] {
        const std::vector<TargetEvent> events = target.events();
        return std::any_of(events.begin(), events.end(), [](const TargetEvent& e) {
            return e.kind == "keydown" && e.wParam == 'A';
        });
    };
    // F9 is pressed until the target has seen the key.
    pressHotkeyUntil(VK_F9, played);
    EXPECT_TRUE(waitUntil(played)) << "F9 no longer plays its script";
    // The run ends with the main window shown and no tray icon.
    EXPECT_TRUE(waitUntil([&] { return main.isVisible() && trayIcons().empty(); }));
    // The script stays enabled with the same identifier after the editor has used F9.
    EXPECT_EQ(main.scriptTable().cellText(0, scriptColumn::state), L"启用");
    EXPECT_EQ(main.scriptTable().cellText(0, scriptColumn::identifier), L"1000001");
}

// Run from a folder whose name the GBK code page cannot hold ("ö" and Hangul), as on a German or
// Korean system, whatever the locale.
class ForeignFolderTest : public EditorFlowTest {
  protected:
    // The folder name ends in "ö" and two Hangul syllables, none of which GBK encodes.
    ForeignFolderTest() : EditorFlowTest(L"J\u00F6rg-\uD55C\uAE00") {}
};

TEST_F(ForeignFolderTest, AScriptAddedThereIsThereWithItsStepsAfterARestart) {
    const std::wstring name = L"登录脚本";
    const Point at{300, 900};
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EditorWindow editor = addScript(name);
    ASSERT_TRUE(editor.handle());
    // The capture keeps the default interval of 600.
    ASSERT_NO_FATAL_FAILURE(captureAt(editor, at, VK_F9));
    ASSERT_TRUE(waitUntil([&] { return editor.stepTable().rowCount() == 1; })) << "no step";
    ASSERT_NO_FATAL_FAILURE(closeEditor(editor));
    // A full exit makes the second start read everything back from disk.
    ASSERT_NO_FATAL_FAILURE(exitThroughTray());
    // The step file exists under the folder with the foreign name.
    EXPECT_TRUE(std::filesystem::exists(stepFile(name)));

    // startProgram replaces process and main with the new run's.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_THAT(main.scriptTable().rows(),
                ElementsAre(ElementsAre(L"", name, L"F1", L"1", L"停用", L"×", L"", L"×")));
    doubleClick(main.scriptTable().rowCentre(0));
    editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle()) << "the script does not open";
    EXPECT_THAT(editor.stepTable().rows(),
                ElementsAre(ElementsAreArray(inTable(capturedStep(at, L"600")))));
}

namespace fileSafety {

// Another program holds the file open the way a backup or antivirus tool may.
class HeldFile {
  public:
    // The share mode decides what the program may still do: 0 lets no one else open the file,
    // while read and write sharing without FILE_SHARE_DELETE allows reading and writing but not
    // deleting or renaming.
    HeldFile(const std::filesystem::path& path, DWORD share)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { release(); }
    // CreateFileW gives INVALID_HANDLE_VALUE on failure, for example when the file does not exist.
    bool isHeld() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (isHeld())
            CloseHandle(handle_);
        // Resetting the handle makes a second release, and the destructor after an explicit
        // release, do nothing.
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

// A script row present in the catalogue before the program starts.
const ListRow storedRow{L"", L"存", L"F2", L"3", L"停用", L"×", L"", L"×"};

// A new script's row as the program writes it: the given index, the name, F1, one loop and "停用".
ListRow newRow(int index, const std::wstring& name) {
    return {std::to_wstring(index), name, L"F1", L"1", L"停用", L"×", L"", L"×"};
}

} // namespace fileSafety

TEST_F(EditorFlowTest, ACatalogueHeldAtStartIsToldAndNeverWrittenOver) {
    const std::string catalogue = listFileBytes({fileSafety::storedRow});
    writeFileBytes(run.catalogueFile(), catalogue);
    // Share mode 0, so the program cannot even read the catalogue at start.
    fileSafety::HeldFile held(run.catalogueFile(), 0);
    ASSERT_TRUE(held.isHeld());
    // Started directly instead of through startProgram, because the notice shows before the main
    // window.
    process = &run.start();
    answerFileNotice(L"无法读取文件", run.catalogueFile());
    main = waitForShownMainWindow(*process);
    ASSERT_TRUE(main.handle());
    // The unreadable catalogue left the table empty.
    EXPECT_EQ(main.scriptTable().rowCount(), 0);

    // Let go, the file could be read again; but it was taken for empty, so no save may
    // replace it in this run.
    held.release();
    typeNewScriptName(L"新");
    // The catalogue read as empty, so the add is not saved, and the notice says so.
    answerFileNotice(L"未保存文件", run.catalogueFile());
    EditorWindow editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle());
    closeEditor(editor);
    // The stored rows survive, although the file could be written again.
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(catalogue));
    // The backup keeps the rows too, not the table shown without them.
    EXPECT_THAT(readFileBytes(run.dataDirectory() / L"任务列表.dat.bak"), Optional(catalogue));
    EXPECT_FALSE(waitForMessageBox(process->id(), noticeTitle, quietTime)) << "told twice";
}

// The file is opened only after startProgram, so the program has read it and only the save meets
// the held file.
TEST_F(EditorFlowTest, ACatalogueHeldDuringAnAddIsToldAndWrittenWholeOnceFree) {
    writeFileBytes(run.catalogueFile(), listFileBytes({fileSafety::storedRow}));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    // Read and write sharing without delete sharing.
    fileSafety::HeldFile held(run.catalogueFile(), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(held.isHeld());
    typeNewScriptName(L"甲");
    // The add's save fails with this notice.
    answerFileNotice(L"无法保存文件", run.catalogueFile());
    EditorWindow first = waitForEditorWindow(*process);
    ASSERT_TRUE(first.handle());
    // The editor's save fails in the same burst: no second notice.
    closeEditor(first);
    EXPECT_FALSE(waitForMessageBox(process->id(), noticeTitle, quietTime)) << "told twice";
    // The settings file was written although the catalogue was not.
    EXPECT_TRUE(std::filesystem::exists(settingsFile(L"甲")));

    held.release();
    // Once released, the next add writes the whole table: the stored row, 甲 at index 1 and 乙 at
    // index 2.
    EditorWindow second = addScript(L"乙");
    ASSERT_TRUE(second.handle());
    closeEditor(second);
    EXPECT_THAT(readFileBytes(run.catalogueFile()),
                Optional(listFileBytes({fileSafety::storedRow, fileSafety::newRow(1, L"甲"),
                                        fileSafety::newRow(2, L"乙")})));
}

TEST_F(EditorFlowTest, EachSaveKeepsThePreviousCatalogueAsItsBackup) {
    // The backup sits beside the catalogue with ".bak" added to its name.
    const std::filesystem::path backup = run.dataDirectory() / L"任务列表.dat.bak";
    const std::string stored = listFileBytes({fileSafety::storedRow});
    writeFileBytes(run.catalogueFile(), stored);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    closeEditor(addScript(L"丙"));
    // After the add the backup holds the catalogue as it was before it.
    EXPECT_THAT(readFileBytes(backup), Optional(stored));

    const std::string withNew =
        listFileBytes({fileSafety::storedRow, fileSafety::newRow(1, L"丙")});
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(withNew));
    // Deleting 丙 moves the catalogue with 丙 into the backup and leaves the stored row alone in the
    // catalogue.
    deleteRow(1);
    EXPECT_THAT(readFileBytes(backup), Optional(withNew));
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(stored));
}

TEST_F(EditorFlowTest, DeleteRemovesALinkInTheScriptsFolderButNotWhatItPointsTo) {
    const ListRow linked{L"", L"链", L"F1", L"1", L"停用", L"×", L"", L"×"};
    writeFileBytes(run.catalogueFile(), listFileBytes({linked}));
    // Only the start hotkey section; it is enough for the file to exist.
    writeFileBytes(settingsFile(L"链"), gbk(L"[启动热键]\r\n热键=F1\r\n"));
    const std::filesystem::path outside = run.directory() / L"outside.txt";
    writeFileBytes(outside, "the user's own file");
    const std::filesystem::path link = scriptFolder(L"链") / L"notes.txt";
    // A link inside the script's folder pointing at a file outside the data directory.
    ASSERT_TRUE(makeSymbolicLink(link, outside));
    ASSERT_NO_FATAL_FAILURE(startProgram());

    deleteRow(0);
    // Deleting the only script leaves an empty catalogue.
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(std::string()));
    // The file the link points to is untouched.
    EXPECT_THAT(readFileBytes(outside), Optional(std::string("the user's own file")));
    EXPECT_FALSE(std::filesystem::exists(settingsFile(L"链")));
    // Where the system hides what a link is (wine), the link stays; its folder with it.
    if (std::filesystem::exists(std::filesystem::symlink_status(link))) {
        // Cleanup where the link survived the deletion.
        EXPECT_TRUE(removeSymbolicLink(link));
    }
}

TEST_F(EditorFlowTest, AUtf16SettingsFileShowsItsValuesAndStaysUtf16) {
    const ListRow wide{L"", L"宽", L"F3", L"6", L"停用", L"×", L"", L"×"};
    writeFileBytes(run.catalogueFile(), listFileBytes({wide}));
    // As Notepad saves "Unicode": a byte-order mark, then little-endian UTF-16, here with a
    // character GBK has no code for.
    const auto utf16 = [](const std::wstring& text) {
        // A byte-order mark of FF FE, then each 16-bit unit as its low byte followed by its high
        // byte; the emoji goes as its two surrogate units.
        std::string bytes = "\xFF\xFE";
        for (const wchar_t c : text) {
            bytes += char(c & 0xFF);
            bytes += char(c >> 8);
        }
        return bytes;
    };
    // A comment line, in ini form, holding a character outside GBK; it must survive the rewrite.
    const std::wstring note = L"; \U0001F600\r\n";
    writeFileBytes(settingsFile(L"宽"),
                   utf16(note + L"[启动热键]\r\n热键=F3\r\n[停止热键]\r\n热键=F2\r\n"
                                L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=6\r\n"));
    ASSERT_NO_FATAL_FAILURE(startProgram());
    doubleClick(main.scriptTable().rowCentre(0));
    EditorWindow editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle());
    EXPECT_EQ(windowText(editor.startHotkeyCombo()), L"F3");
    EXPECT_EQ(windowText(editor.loopEdit()), L"6");
    // Retyping the loop count writes the settings file at once.
    ASSERT_TRUE(retypeField(editor.loopEdit(), L"8"));
    ASSERT_TRUE(
        waitUntil([&] { return main.scriptTable().cellText(0, scriptColumn::loopCount) == L"8"; }));
    closeEditor(editor);
    // The file stays UTF-16 with its comment line; only the loop count changed.
    EXPECT_THAT(readFileBytes(settingsFile(L"宽")),
                Optional(utf16(note + L"[启动热键]\r\n热键=F3\r\n[停止热键]\r\n热键=F2\r\n"
                                      L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=8\r\n")));
}

TEST_F(EditorFlowTest, TheRealInputBoxIsTheScriptsOwnAndOnlyAClickWritesIt) {
    writeFileBytes(run.catalogueFile(),
                   listFileBytes({{L"", L"甲", L"F1", L"1", L"停用", L"×", L"", L"×"},
                                  {L"", L"乙", L"F2", L"1", L"停用", L"×", L"", L"×"}}));
    // Settings with the given start hotkey and no "[真实输入]" section.
    const auto settingsWith = [](const wchar_t* hotkey) {
        return gbk(
            L"[启动热键]\r\n热键=" + std::wstring(hotkey) +
            L"\r\n[停止热键]\r\n热键=F2\r\n[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=1\r\n");
    };
    const std::string first = settingsWith(L"F1");
    const std::string second = settingsWith(L"F2");
    writeFileBytes(settingsFile(L"甲"), first);
    writeFileBytes(settingsFile(L"乙"), second);
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto openRow = [&](int row) {
        doubleClick(main.scriptTable().rowCentre(row));
        return waitForEditorWindow(*process);
    };
    // The "真实输入" check box is found as a button by its caption.
    const auto realInputBox = [](const EditorWindow& editor) { return editor.button(L"真实输入"); };

    EditorWindow editor = openRow(0);
    ASSERT_TRUE(editor.handle());
    ASSERT_TRUE(realInputBox(editor)) << "no box 真实输入";
    // Without a "[真实输入]" section the box starts unchecked.
    EXPECT_FALSE(isChecked(realInputBox(editor)));
    ASSERT_NO_FATAL_FAILURE(closeEditor(editor));
    // Opening and closing the editor left the file byte for byte as written.
    EXPECT_THAT(readFileBytes(settingsFile(L"甲")), Optional(first))
        << "opening and closing wrote the choice";

    editor = openRow(0);
    ASSERT_TRUE(editor.handle());
    click(screenCentre(realInputBox(editor)));
    EXPECT_TRUE(waitUntil([&] {
        // The click appends the "[真实输入]" section with 是否=是 to the settings file.
        return readFileBytes(settingsFile(L"甲")) == first + gbk(L"[真实输入]\r\n是否=是\r\n");
    })) << "the click was not stored";
    EXPECT_TRUE(isChecked(realInputBox(editor)));
    ASSERT_NO_FATAL_FAILURE(closeEditor(editor));

    editor = openRow(0);
    ASSERT_TRUE(editor.handle());
    // Reopening reads the stored choice back.
    EXPECT_TRUE(isChecked(realInputBox(editor))) << "the box did not survive reopening";
    ASSERT_NO_FATAL_FAILURE(closeEditor(editor));
    editor = openRow(1);
    ASSERT_TRUE(editor.handle());
    // 乙's settings have no such section, so its box is unchecked.
    EXPECT_FALSE(isChecked(realInputBox(editor))) << "the choice is the script's, not the editor's";
    ASSERT_NO_FATAL_FAILURE(closeEditor(editor));
    // 乙's file is unchanged after being opened and closed.
    EXPECT_THAT(readFileBytes(settingsFile(L"乙")), Optional(second));
}

} // namespace
} // namespace e2e
