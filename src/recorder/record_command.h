#pragma once
// The editor's "录制" button: the editor hides, every mouse and key event on the desktop is
// recorded until F12 goes down, and then the editor comes back with the recorded steps
// appended to its step list in the adding state, as captures are. Nothing is written to the
// step file here; the editor saves them as it saves any other change.
//
// Threads: the user-interface thread, the hooks' events included.
#include "editor/window_capture.h"
#include "recorder/input_hooks.h"

#include <string>
#include <vector>

namespace tarnwick {

class ListTable;
class RecordingHost;
class TextField;

inline constexpr const char* recordButtonCaption = "录制";
inline constexpr const char* recordingRefusedStatus = "无法开始录制";

// The status bar's report of a recording.
std::string recordedStatus(const Recording& recording);

// The editor window as a recording sees it.
class RecordShell {
  public:
    virtual ~RecordShell() = default;
    virtual void hideEditor() = 0;
    virtual void showEditor() = 0;
    virtual void setStatusText(const std::string& text) = 0;
};

struct RecordServices {
    InputHooks& hooks;
    RecordingHost& host;
    RecordShell& shell;
    ListTable& steps;
    // The confirm button's caption: the editor's state.
    TextField& confirm;
    // The rows' window cells, while the editor's box asks for them.
    WindowCapture windowCapture;
};

class RecordCommand : public RecordSink {
  public:
    explicit RecordCommand(RecordServices services) : s_(services) {}

    void onRecordClicked();
    bool onEvent(const RecordEvent& event) override;
    bool isRecording() const { return recording_; }

  private:
    void finish();
    // Looked up as the event happens: by the end of the recording the window may be gone.
    void noteWindow(RecordEvent& event);

    RecordServices s_;
    bool recording_ = false;
    bool stopping_ = false;
    int buttonsDown_ = 0;
    std::vector<RecordEvent> events_;
};

} // namespace tarnwick
