#pragma once
// Recording a script as a user does: a new script's editor, "录制", input, F12; and the input a
// target window received, reduced to what a run can replay, so a recording and its playback
// can be compared.
#include <cstdint>
#include <string>
#include <vector>

#include "driver/editor_window.h"
#include "driver/main_window.h"
#include "driver/target_window.h"

namespace e2e {

class Process;

// "添加脚本" with the name typed into the input box; the editor once it shows (a null handle
// if it does not).
EditorWindow openNewScript(const Process& process, const MainWindow& main,
                           const std::wstring& name);
// Clicks "录制"; true once the editor has gone and one tray icon stands for it.
bool startRecording(const EditorWindow& editor);
// Presses F12; true once the editor is back and the icon gone.
bool stopRecording(const EditorWindow& editor);

struct ReplayableInput {
    std::string what;
    int64_t ticks = 0;
};

// Button presses and releases with their client points (a double click's second press counts
// as a press), the wheel's direction, typed characters, and Enter, in order.
std::vector<ReplayableInput> replayableInput(const std::vector<TargetEvent>& events);
std::vector<std::string> replayableKinds(const std::vector<TargetEvent>& events);

} // namespace e2e
