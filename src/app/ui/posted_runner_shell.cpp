/*
 * Each RunnerShell call posts a lambda to the window's task queue, and the user-interface thread
 * runs it there, in posting order. Strings are captured by value, so the caller's copy may go away
 * at once. `this` is captured, so the shell must outlive every posted task.
 */
#include "app/ui/posted_runner_shell.h"

#include "platform/message_box.h"
#include "platform/tray_icon.h"
#include "platform/window.h"

namespace tarnwick {

void PostedRunnerShell::setWindowVisible(bool visible) {
    // The visibility is captured now, and the show or hide happens later on the user-interface
    // thread.
    tasks_.post([this, visible] {
        if (visible)
            window_.show();
        else
            window_.hide();
    });
}

void PostedRunnerShell::setCaption(const std::string& caption) {
    tasks_.post([this, caption] { window_.setCaption(caption); });
}

void PostedRunnerShell::showTrayIcon(const std::string& tip) {
    tasks_.post([this, tip] { tray_.show(tip); });
}

void PostedRunnerShell::removeTrayIcon() {
    tasks_.post([this] { tray_.remove(); });
}

void PostedRunnerShell::showNotice(const std::string& text) {
    // The notice box is made on the user-interface thread with the window's handle as its owner.
    tasks_.post([this, text] { platform::NoticeBox(window_.handle()).show(text); });
}

bool PostedRunnerShell::awaitCalls(int32_t limitMs) {
    // This is the only call that blocks the asking thread. It returns whatever awaitPosted reports
    // within the limit.
    return tasks_.awaitPosted(limitMs);
}

} // namespace tarnwick
