#include "app/ui/main_window.h"

#include "app/about_text.h"
#include "app/ui/help_window.h"
#include "app/ui/process_parts.h"
#include "platform/local_clock.h"
#include "platform/process.h"
#include "schedule/ui/set_time_window.h"
#include "storage/script_table.h"
#include "support/ui/skin_startup.h"

namespace tarnwick {
namespace {

constexpr const char* caption = "Tarnwick1.0";
constexpr const char* instanceEventName = "myappname";
constexpr int groupX = 0;
constexpr int groupY = 51;
// The client area's width: two pixels narrower than the 632 the frame was first given, whose
// right edge fell outside the window.
constexpr int groupWidth = 630;

// The named event marks an instance of this user; the claim on the run folder is seen by the
// copies of every logged-on user, so two never share one catalogue.
class NamedEventMark : public InstanceMark {
  public:
    explicit NamedEventMark(std::wstring runDirectory) : runDirectory_(std::move(runDirectory)) {}
    bool otherInstanceRuns() override {
        return platform::instanceEventExists(instanceEventName) ||
               !platform::claimRunFolder(runDirectory_);
    }
    void markThisInstance() override { platform::createInstanceEvent(instanceEventName); }

  private:
    std::wstring runDirectory_;
};

std::vector<platform::ListColumn> scriptColumns() {
    std::vector<platform::ListColumn> columns;
    for (const ColumnLayout& layout : scriptTableLayout)
        columns.push_back(
            {layout.title, layout.width,
             layout.centred ? platform::ColumnAlignment::centre : platform::ColumnAlignment::left});
    return columns;
}

} // namespace

MainWindow::MainWindow(ProcessParts& process)
    : process_(process), instance_(std::make_unique<NamedEventMark>(process.runDirectory.wide())),
      files_(process.files, filesNotice_) {}

bool MainWindow::create() {
    window_.onCloseRequest = [this] { return controller_->onCloseRequested(); };
    window_.onCreated = [this] {
        createControls();
        createControllers();
        connectEvents();
        controller_->onCreated();
    };
    if (!window_.create({caption, 50, 50, 636, 340}))
        return false;
    window_.show();
    return true;
}

void MainWindow::createControls() {
    startButton_.create(window_, {8, 10, 72, 30, "启动"});
    disableButton_.create(
        window_,
        {.x = 98, .y = 10, .width = 72, .height = 30, .caption = "停用", .enabled = false});
    addButton_.create(window_, {188, 10, 72, 30, "添加脚本"});
    deleteButton_.create(window_, {278, 10, 72, 30, "删除脚本"});
    helpButton_.create(window_, {368, 10, 72, 30, "使用说明"});
    scriptGroup_.create(window_, {groupX, groupY, groupWidth, 260, "脚本区"});
    scriptList_.create(window_, {groupX + 8, groupY + 18, 616, 238, ""}, scriptColumns(),
                       process_.scriptTable);
}

void MainWindow::createControllers() {
    ProcessParts& p = process_;
    controller_ = std::make_unique<MainWindowController>(MainWindowServices{
        *this, *instance_, files_, p.paths, scriptList_, [this] { attachSkin(window_.handle()); },
        [this] { startScheduleWorker(); },
        [this](std::function<bool()> slice) { runInSlices(std::move(slice)); }});
    prompt_ = std::make_unique<platform::InputBox>(window_.handle());
    notice_ = std::make_unique<platform::NoticeBox>(window_.handle());
    editor_ = std::make_unique<EditorLauncher>(
        EditorWindowParts{scriptList_, p.editContext, p.editorMemory, p.captureKeys, files_,
                          p.paths, [this] { showWindow(); }, *this, p.topLevelWindows},
        window_.handle());
    listCommands_ = std::make_unique<ScriptListCommands>(
        ScriptListServices{scriptList_, scriptList_, *this,
                           [this] { listMenu_.popUpAtCursor(window_.handle(), 3, 3); }, *prompt_,
                           *notice_, *editor_, p.editContext, files_, p.paths});
    runner_ = std::make_unique<ScriptRunner>(
        ScriptRunner::Parts{p.scriptTable, p.playbackList, p.files, p.paths, p.runFlags, p.input,
                            p.systemInput, p.waiter, runnerShell_, p.topLevelWindows});
    scheduleCommands_ = std::make_unique<ScheduleCommands>(
        ScheduleCommands::Parts{scriptList_, p.scheduleSlots, *notice_, p.paths, files_});
    scheduleCheck_ = std::make_unique<ScheduleCheck>(ScheduleCheck::Parts{
        p.scheduleSlots, p.scriptTable, p.runFlags, p.worker, platform::localNow,
        [this](const std::string& name, RunTicket run) { runner_->playScheduled(name, run); }});
    enableCommands_ = std::make_unique<EnableCommands>(EnableCommandsServices{
        p.watcher, p.runFlags, scriptList_, scriptList_, startButtonState_, disableButtonState_,
        hotkeyNotice_, [this](const HotkeyPress& press) {
            runner_->playFromHotkey(press.identifier, press.seenAtMicroseconds);
        }});
}

void MainWindow::connectEvents() {
    startButton_.onClick = [this] { enableCommands_->onStartClicked(); };
    disableButton_.onClick = [this] { enableCommands_->onDisableClicked(); };
    scriptList_.onFocusedRowChanged = [this] { enableCommands_->onFocusedRowChanged(); };
    addButton_.onClick = [this] { listCommands_->addScript(); };
    deleteButton_.onClick = [this] { listCommands_->deleteScript(); };
    helpButton_.onClick = [this] { runHelpWindow(window_.handle()); };
    scriptList_.onDoubleClick = [this](int) { listCommands_->openForEditing(); };
    scriptList_.onRightClick = [this](int) { listCommands_->showListMenu(); };

    listMenu_.addItem("设置定时", [this] { chooseRunTime(); });
    listMenu_.addItem("开启定时", [this] { scheduleCommands_->arm(scriptList_.selectedRow()); });
    listMenu_.addItem("关闭定时", [this] { scheduleCommands_->disarm(scriptList_.selectedRow()); });
    listMenu_.addItem("清空全部", [this] { listCommands_->clearAll(); });

    tray_.onEvent = [this](int kind) {
        controller_->onTrayEvent(static_cast<TrayEventKind>(kind));
    };
    trayMenu_.addItem("显示窗口", [this] { controller_->onShowWindowChosen(); });
    trayMenu_.addItem("关于软件", [this] { showAbout(); });
    trayMenu_.addItem("退出软件", [this] { controller_->onExitChosen(); });
}

void MainWindow::startScheduleWorker() {
    process_.worker.start([this](uint32_t parameter) { scheduleCheck_->checkSchedule(parameter); },
                          ScheduleCheck::checkIntervalMs, 0, ScheduleCheck::workerParameter);
}

void MainWindow::runInSlices(std::function<bool()> slice) {
    // A timer's message comes only when no other waits, so the user is never kept waiting.
    sliceTimer_.start(window_.handle(), 0, [this, slice = std::move(slice)] {
        if (!slice())
            sliceTimer_.stop();
    });
}

void MainWindow::chooseRunTime() {
    const int row = scriptList_.selectedRow();
    if (row < 0)
        return;
    runSetTimeWindow(window_.handle(), [this, row](const DateTime& picked) {
        scheduleCommands_->setRunTime(row, picked);
    });
}

void MainWindow::showAbout() {
    platform::messageBox(window_.handle(), aboutText(process_.paths.dataDirectory()), "关于软件",
                         platform::boxFlags::information | platform::boxFlags::ok);
}

void MainWindow::showWindow() {
    window_.show();
}

void MainWindow::hideWindow() {
    window_.hide();
}

void MainWindow::showTrayIcon(const std::string& tip) {
    tray_.show(tip);
}

void MainWindow::removeTrayIcon() {
    tray_.remove();
}

void MainWindow::popUpTrayMenu() {
    trayMenu_.popUpAtCursor(window_.handle(), 3, 3);
}

void MainWindow::showSecondInstanceError() {
    platform::messageBox(nullptr, "禁止多开!", "错误",
                         platform::boxFlags::exclamation | platform::boxFlags::ok |
                             platform::boxFlags::taskModal);
}

void MainWindow::endProcess(int exitCode) {
    platform::exitProcess(exitCode);
}

void MainWindow::enterRecording(const std::string& trayTip) {
    process_.watcher.hold(true);
    process_.runFlags.held = true;
    tray_.show(trayTip);
}

void MainWindow::leaveRecording() {
    tray_.remove();
    process_.runFlags.held = false;
    process_.watcher.hold(false);
}

} // namespace tarnwick
