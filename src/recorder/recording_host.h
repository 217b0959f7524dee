#pragma once
// What a recording changes beyond the editor: no script may play and no hotkey may fire, so
// nothing but the user's input is recorded, and a tray icon stands for the hidden windows.
#include <string>

namespace tarnwick {

class RecordingHost {
  public:
    virtual ~RecordingHost() = default;
    virtual void enterRecording(const std::string& trayTip) = 0;
    virtual void leaveRecording() = 0;
};

} // namespace tarnwick
