/*
 * Builds the editor window "脚本管理", then the objects behind it. These are the settings editor,
 * step-list commands, controller and record command, each handed references to the window's
 * controls and to the shared parts. It wires control events to them and samples the cursor every
 * 200 ms. Closing hides the window and runs the controller's closing steps once. The window itself
 * also serves as the controller's EditorShell, for the cursor timer, the step menu and showing the
 * main window.
 */
#include "editor/ui/editor_window.h"

#include "editor/editor_memory.h"
#include "platform/cursor_position.h"
#include "storage/key_names.h"
#include "storage/script_settings.h"
#include "storage/script_step.h"

namespace tarnwick {
namespace {

constexpr const char* caption = "脚本管理";
// The cursor is sampled at this period, and each sample also writes any catalogue save that is
// due, so a loop change reaches the file within about one period.
constexpr unsigned cursorPeriodMs = 200;
constexpr int labelHeight = 22;
constexpr int fieldHeight = 22;
constexpr int listHeight = 220; // a drop-down list's height with its list open

// The right-hand column: one row of caption and field every 28 pixels.
constexpr int captionX = 552;
constexpr int fieldX = 624;
constexpr int firstRowY = 114;
constexpr int rowStep = 28;
// For example, rowY(2) = 114 + 2 × 28 = 170, the interval row.
constexpr int rowY(int row) {
    return firstRowY + row * rowStep;
}

// Each column look's title and width become a list column, in the table's order.
std::vector<platform::ListColumn> stepColumns() {
    std::vector<platform::ListColumn> columns;
    for (const step::ColumnLook& look : step::stepListColumns)
        columns.push_back({look.title, look.width});
    return columns;
}

} // namespace

EditorWindow::EditorWindow(EditorWindowParts parts) : parts_(std::move(parts)) {}

bool EditorWindow::create() {
    // This is installed before create, so the controls exist before the objects below take
    // references to them.
    window_.onCreated = [this] { createControls(); };
    window_.onCloseRequest = [this] {
        close();
        return false; // hidden, not destroyed: the owner destroys it before the next opening
    };
    // On failure no services are built, and the launcher shows the main window again.
    if (!window_.create({caption, 100, 60, 824, 535}))
        return false;
    // The notice box needs the window's handle, so it is made only after the window exists.
    notice_ = std::make_unique<platform::NoticeBox>(window_.handle());
    // The settings editor is built before the controller, because EditorServices holds a reference
    // to it.
    settings_ = std::make_unique<ScriptSettingsEditor>(
        ScriptSettingsServices{nameEdit_,
                               startHotkeyCombo_,
                               loopEdit_,
                               {settings::realInput, realInputCheck_},
                               {settings::followWindow, followWindowCheck_},
                               parts_.scripts,
                               parts_.context,
                               parts_.memory,
                               *notice_,
                               parts_.files,
                               parts_.paths});
    // stepList_ serves as both the table and the selection.
    stepCommands_ = std::make_unique<StepListCommands>(StepListServices{
        stepList_, stepList_, nameEdit_, confirmText_, parts_.files, parts_.paths});
    EditorFields fields{nameEdit_,       startHotkeyCombo_, loopEdit_,         cursorText_,
                        positionEdit_,   mouseActionCombo_, intervalEdit_,     wheelActionCombo_,
                        wheelCountEdit_, keyEdit_,          keyCountEdit_,     noKeyCheck_,
                        textEdit_,       confirmText_,      followWindowCheck_};
    controller_ = std::make_unique<EditorController>(EditorServices{
        fields, stepList_, stepList_, parts_.scripts, parts_.context, parts_.memory, *settings_,
        parts_.keys, *this, *notice_, parts_.files, parts_.paths, parts_.windows});
    // The record command gets a WindowCapture of its own, on the same follow-window box as the
    // controller's.
    recordCommand_ = std::make_unique<RecordCommand>(
        RecordServices{hooks_, parts_.recordingHost, *this, stepList_, confirmText_,
                       WindowCapture(parts_.windows, followWindowCheck_)});
    // Events are connected before onOpened, which sets the loop text and then stores it itself.
    connectEvents();
    // open_ is set before the controller opens, so a close request from here on runs the closing
    // steps.
    open_ = true;
    controller_->onOpened();
    // The timer starts last, after onOpened has filled the fields it updates.
    cursorTimer_.start(window_.handle(), cursorPeriodMs, [this] {
        const platform::ScreenPosition p = platform::cursorPosition();
        controller_->onCursorSampled({p.x, p.y});
    });
    return true;
}

void EditorWindow::createControls() {
    platform::Window& w = window_;
    // The defaults of a step with no position give the initial values of the step fields.
    const ScriptStep newStep = ScriptStep::withDefaults("");
    hotkeyGroup_.create(w, {8, 6, 520, 52, "热键管理"});
    label(16, 23, 30, "名称");
    // The name box is read-only, because it names the script's files.
    nameEdit_.create(w, {.x = 48, .y = 23, .width = 120, .height = fieldHeight, .enabled = false});
    label(180, 23, 56, "执行挂起");
    // The combo's height includes its dropped-down list (listHeight).
    startHotkeyCombo_.create(w, {238, 23, 70, listHeight, ""}, editorHotkeyNames());
    startHotkeyCombo_.setText(settings::newStartHotkey);
    label(322, 23, 56, "执行次数");
    loopEdit_.create(w, {380, 23, 60, fieldHeight, settings::newLoopCount});
    // In the group's free end, so no other control moves.
    realInputCheck_.create(w, {448, 23, 76, fieldHeight, "真实输入"}, false);
    label(8, 62, 520, "把鼠标指针移动到指定点击的位置，按Pause捕获鼠标所在位置坐标");
    // The list shows steps_ with the step columns.
    stepList_.create(w, {8, 88, 520, 388, ""}, stepColumns(), steps_);

    positionGroup_.create(w, {540, 6, 270, 80, "鼠标坐标位置"});
    label(captionX, 26, 70, "当前坐标：");
    cursorLabel_.create(w, {fieldX, 26, 170, labelHeight, ""});
    label(captionX, 54, 110, "按Pause捕获坐标");
    label(672, 54, 110, "按F9捕获坐标");

    clickGroup_.create(w, {540, 92, 270, 384, "点击事件"});
    label(captionX, rowY(0), 70, "鼠标坐标：");
    positionEdit_.create(w, {fieldX, rowY(0), 170, fieldHeight, ""});
    label(captionX, rowY(1), 70, "脚本事件：");
    mouseActionCombo_.create(w, {fieldX, rowY(1), 170, listHeight, ""}, step::mouseActionEntries());
    mouseActionCombo_.setText(newStep[step::mouseAction]);
    label(captionX, rowY(2), 70, "间隔时间：");
    intervalEdit_.create(w, {fieldX, rowY(2), 70, fieldHeight, newStep[step::interval]});
    label(700, rowY(2), 100, "1000毫秒 = 1秒");
    label(captionX, rowY(3), 70, "滚轮事件：");
    wheelActionCombo_.create(
        w, {fieldX, rowY(3), 170, listHeight, ""},
        std::vector<std::string>(step::wheelActionNames.begin(), step::wheelActionNames.end()));
    wheelActionCombo_.setText(newStep[step::wheelAction]);
    label(captionX, rowY(4), 70, "滚动次数：");
    wheelCountEdit_.create(w, {fieldX, rowY(4), 70, fieldHeight, newStep[step::wheelCount]});
    label(captionX, rowY(5), 70, "键盘事件：");
    // The key box starts disabled while "无动作" starts checked, matching the rule that it is checked
    // exactly when the box is disabled.
    keyEdit_.create(w,
                    {.x = fieldX,
                     .y = rowY(5),
                     .width = 70,
                     .height = fieldHeight,
                     .caption = newStep[step::key],
                     .enabled = false},
                    {.capturesKeys = true});
    noKeyCheck_.create(w, {700, rowY(5), 90, fieldHeight, "无动作"}, true);
    label(captionX, rowY(6), 70, "次数：");
    keyCountEdit_.create(w, {fieldX, rowY(6), 70, fieldHeight, newStep[step::keyCount]});
    label(captionX, rowY(7), 70, "输入内容：");
    // The text box sits 22 pixels below its caption row: rowY(7) + 22 = 332. With its height of 98
    // it ends at 430, above the buttons at 440.
    textEdit_.create(w, {578, rowY(7) + 22, 216, 98, ""}, {.multiline = true});
    // The initial caption puts the editor in the adding state.
    confirmButton_.create(w, {fieldX, 440, 100, 30, confirmSaveCaption});
    recordButton_.create(w, {captionX, 440, 64, 30, recordButtonCaption});
    // Beside the buttons that capture and record, in the free end of their row.
    followWindowCheck_.create(w, {730, 444, 76, fieldHeight, "跟随窗口"}, false);
    statusBar_.create(w);
}

void EditorWindow::connectEvents() {
    startHotkeyCombo_.onListOpening = [this] { settings_->onHotkeyListOpening(); };
    startHotkeyCombo_.onEntryChosen = [this] { settings_->onHotkeyChosen(); };
    loopEdit_.onTextChanged = [this] { settings_->onLoopChanged(); };
    realInputCheck_.onClick = [this] { settings_->onRealInputClicked(); };
    followWindowCheck_.onClick = [this] { settings_->onFollowWindowClicked(); };
    // The clicked row's index is ignored, because the controller reads the selection itself.
    stepList_.onDoubleClick = [this](int) { controller_->onStepDoubleClicked(); };
    stepList_.onFocusedRowChanged = [this] { controller_->onFocusedStepChanged(); };
    stepList_.onRightClick = [this](int) { controller_->onStepRightClicked(); };
    keyEdit_.onKeyDown = [this](int code) { controller_->onKeyDown(code); };
    keyEdit_.onKeyUp = [this](int code) { controller_->onKeyUp(code); };
    noKeyCheck_.onClick = [this] { controller_->onNoKeyClicked(); };
    confirmButton_.onClick = [this] { controller_->onConfirmClicked(); };
    recordButton_.onClick = [this] { recordCommand_->onRecordClicked(); };
    // The menu items call the step-list commands; popUpStepMenu shows the menu.
    stepMenu_.addItem("删除", [this] { stepCommands_->deleteStep(); });
    stepMenu_.addItem("清空", [this] { stepCommands_->clearSteps(); });
    stepMenu_.addItem("向上移动", [this] { stepCommands_->moveStepUp(); });
    stepMenu_.addItem("向下移动", [this] { stepCommands_->moveStepDown(); });
}

void EditorWindow::label(int x, int y, int width, const char* text) {
    // Each label is kept in labels_, so it lives as long as the window object.
    labels_.emplace_back().create(window_, {x, y, width, labelHeight, text});
}

// The guard stops a second close, for example a close request after close, from saving and showing
// the main window twice.
void EditorWindow::close() {
    if (!open_)
        return;
    open_ = false;
    // The window is hidden before the controller's closing steps, which end by showing the main
    // window.
    window_.hide();
    controller_->onClosing();
}

void EditorWindow::stopCursorTimer() {
    cursorTimer_.stop();
}

void EditorWindow::showMainWindow() {
    // The main-window callback may be empty; in that case nothing is shown.
    if (parts_.showMainWindow)
        parts_.showMainWindow();
}

void EditorWindow::popUpStepMenu() {
    stepMenu_.popUpAtCursor(window_.handle(), 0, 0);
}

void EditorWindow::hideEditor() {
    window_.hide();
}

void EditorWindow::showEditor() {
    window_.show();
}

void EditorWindow::setStatusText(const std::string& text) {
    statusBar_.setText(text);
}

} // namespace tarnwick
