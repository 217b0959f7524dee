/*
 * Runs the main window's lifecycle. On creation it refuses a second instance, marks this one,
 * attaches the skin, makes sure the data and image folders exist, loads the catalogue and tidies
 * the data folder, then starts the schedule worker. Closing only hides to the tray; exit removes
 * the tray icon and ends the process.
 */
#include "app/main_window_controller.h"

#include "app/start_up_tidy.h"
#include "storage/file_system.h"
#include "storage/list_file.h"
#include "support/tray_tips.h"

#include <memory>

namespace tarnwick {
namespace {

// About 20 ms of directory listings under wine: the window answers between slices.
constexpr size_t tidySliceFolders = 50;

} // namespace

void MainWindowController::onCreated() {
    // A second instance reports and ends before it can mark itself or touch the data folder.
    if (s_.instance.otherInstanceRuns()) {
        s_.shell.showSecondInstanceError();
        s_.shell.endProcess(0);
        return;
    }
    s_.instance.markThisInstance();
    if (s_.attachSkin)
        s_.attachSkin();
    if (!s_.files.directoryExists(s_.paths.dataDirectory()) ||
        !s_.files.directoryExists(s_.paths.imageDirectory())) {
        s_.files.createDirectory(s_.paths.dataDirectory());
        s_.files.createDirectory(s_.paths.imageDirectory());
    }
    // A catalogue that cannot be read shows no rows, so no folder could be told from a leftover.
    if (loadList(s_.scriptTable, s_.paths.catalogueFile(), s_.files) !=
        FileRead::State::unreadable) {
        // The tidy is shared into the slice so it outlives this call; each slice handles up to 50
        // folders and runs again until tidySome returns false.
        if (s_.runInSlices) {
            auto tidy = std::make_shared<DataFolderTidy>(s_.scriptTable, s_.paths, s_.files);
            s_.runInSlices([tidy] { return tidy->tidySome(tidySliceFolders); });
        } else {
            tidyDataFolder(s_.scriptTable, s_.paths, s_.files);
        }
    }
    if (s_.startScheduleWorker)
        s_.startScheduleWorker();
}

bool MainWindowController::onCloseRequested() {
    s_.shell.showTrayIcon(trayTips::program);
    s_.shell.hideWindow();
    // False tells the window not to close.
    return false;
}

void MainWindowController::onTrayEvent(TrayEventKind kind) {
    switch (kind) {
    case TrayEventKind::menuRequested:
        s_.shell.popUpTrayMenu();
        break;
    case TrayEventKind::leftDoubleClicked:
        s_.shell.showWindow();
        break;
    case TrayEventKind::leftReleased:
        break;
    }
}

void MainWindowController::onShowWindowChosen() {
    s_.shell.showWindow();
}

void MainWindowController::onExitChosen() {
    s_.shell.removeTrayIcon();
    s_.shell.endProcess(0);
}

} // namespace tarnwick
