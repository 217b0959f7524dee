#pragma once
// The editor's capture keys on the hotkey watcher: direct mode, so a capture runs inside the
// poll on the user-interface thread.
//
// A script enabled on the same key shares the watcher's entry with the capture (one entry per
// key). The capture then borrows that entry while the editor is open and hands it back, with its
// identifier, routine and mode, when the editor releases the key: the script plays on it again.
// A script enabled on the key while the editor is open takes the entry over, and the editor's
// release leaves it to the script.
#include "editor/capture_keys.h"
#include "hotkeys/hotkey_watcher.h"

#include <map>
#include <optional>

namespace tarnwick {

class WatcherCaptureKeys : public CaptureKeys {
  public:
    explicit WatcherCaptureKeys(HotkeyWatcher& watcher) : watcher_(watcher) {}
    int32_t bindDirect(int32_t keyCode, CaptureRoutine routine) override;
    bool release(int32_t identifier) override;

  private:
    struct Owner {
        HotkeyRoutine routine;
        bool directCall;
    };
    struct Capture {
        int32_t keyCode;
        std::optional<Owner> lender; // the script whose entry the capture borrowed
    };

    HotkeyWatcher& watcher_;
    std::map<int32_t, Capture> captures_; // by identifier
};

} // namespace tarnwick
