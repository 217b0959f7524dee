#pragma once
// The clipboard held open for the life of the object. Another program may hold it for a
// moment (a clipboard manager reading what was just put there), so opening retries a few times
// for a bounded time before it gives up.
#include "platform/win32.h"

namespace tarnwick::platform {

class ClipboardSession {
  public:
    explicit ClipboardSession(HWND owner = nullptr);
    ~ClipboardSession();
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    bool isOpen() const { return open_; }

  private:
    bool open_ = false;
};

} // namespace tarnwick::platform
