/*
 * Runs one recording from the button press until its steps are back in the editor. onRecordClicked
 * hides the editor and starts the hooks, and onEvent keeps each hook event with its window cell
 * until the stop key arrives. finish runs once the hooks are gone: it translates the kept events
 * and appends the resulting steps. The recording_ and stopping_ flags split this into idle,
 * recording and stopping, and events_ carries the events from one stage to the next.
 */
#include "recorder/record_command.h"

#include "editor/editor_controller.h"
#include "recorder/recording_host.h"
#include "storage/script_step.h"
#include "support/tray_tips.h"
#include "views/text_field.h"

namespace tarnwick {

// Reports the step count, and the count of keys left out only when there is at least one.
std::string recordedStatus(const Recording& recording) {
    std::string text = "已录制 " + std::to_string(recording.steps.size()) + " 个步骤";
    if (recording.keysLeftOut > 0)
        text += "，" + std::to_string(recording.keysLeftOut) + " 个按键未录制";
    return text;
}

void RecordCommand::onRecordClicked() {
    if (recording_)
        return;
    events_.clear();
    buttonsDown_ = 0;
    s_.host.enterRecording(trayTips::recording);
    s_.shell.hideEditor();
    // If the hooks refuse to start, the host and editor are put back as they were and recording_
    // stays false, so the button can be pressed again.
    if (!s_.hooks.start(*this)) {
        s_.host.leaveRecording();
        s_.shell.showEditor();
        s_.shell.setStatusText(recordingRefusedStatus);
        return;
    }
    recording_ = true;
}

bool RecordCommand::onEvent(const RecordEvent& event) {
    const bool stopKey =
        event.kind == RecordEventKind::keyDown && event.keyCode == stopRecordingKeyCode;
    // Events that come in before the hooks are gone belong to no recording.
    if (stopping_)
        return stopKey;
    noteWindow(events_.emplace_back(event));
    if (!stopKey)
        return false;
    // From here every later event is dropped until finish runs; only the stop key returns true.
    stopping_ = true;
    s_.hooks.stopSoon([this] { finish(); });
    return true;
}

void RecordCommand::noteWindow(RecordEvent& event) {
    if (event.kind == RecordEventKind::buttonDown)
        ++buttonsDown_;
    else if (event.kind == RecordEventKind::buttonUp && buttonsDown_ > 0)
        --buttonsDown_;
    // Moves become rows only while a button is held; the others cost no lookup.
    if (event.kind != RecordEventKind::move || buttonsDown_ > 0)
        event.windowCell = s_.windowCapture.cellAt(event.x, event.y);
}

void RecordCommand::finish() {
    recording_ = false;
    stopping_ = false;
    const Recording recording = translateRecording(events_, s_.hooks.gestureLimits());
    events_.clear();
    s_.host.leaveRecording();
    s_.confirm.setText(confirmSaveCaption);
    for (const ScriptStep& step : recording.steps)
        appendStep(s_.steps, step);
    s_.shell.showEditor();
    s_.shell.setStatusText(recordedStatus(recording));
}

} // namespace tarnwick
