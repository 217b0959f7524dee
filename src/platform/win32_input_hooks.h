#pragma once
// Low-level mouse and keyboard hooks for recording. They run on the thread that puts them in,
// which must dispatch its messages (the user-interface thread). The system calls them with
// no context, so one set of hooks serves the process at a time.
#include "recorder/input_hooks.h"

#include <array>
#include <cstdint>

namespace tarnwick::platform {

class Window;

class Win32InputHooks : public InputHooks {
  public:
    // The hooks are taken out from a message to the window, after the event in hand.
    explicit Win32InputHooks(Window& window);
    ~Win32InputHooks() override;
    Win32InputHooks(const Win32InputHooks&) = delete;
    Win32InputHooks& operator=(const Win32InputHooks&) = delete;

    GestureLimits gestureLimits() const override;
    bool start(RecordSink& sink) override;
    void stopSoon(std::function<void()> then) override;

    // For the hook procedures only.
    bool onMouse(uintptr_t message, const void* data);
    bool onKey(uintptr_t message, const void* data);

  private:
    void remove();
    int64_t sinceStart(uint32_t tick) const;
    HeldModifiers heldModifiers() const;
    std::string typedText(uint32_t keyCode, uint32_t scanCode) const;

    Window& window_;
    unsigned stopMessage_;
    std::function<void()> afterStop_;
    RecordSink* sink_ = nullptr;
    void* mouseHook_ = nullptr;
    void* keyboardHook_ = nullptr;
    uint32_t startTick_ = 0;
    // The keys down as the hook has seen them, and Caps Lock's toggle: the keyboard state of
    // this thread says nothing of input that went to other programs.
    std::array<bool, 256> down_{};
    bool capsLock_ = false;
    // Where the mouse hook saw the cursor last: the cursor of a key press. (Under wine this
    // process's cursor position lags input that went to other programs.)
    int32_t cursorX_ = 0;
    int32_t cursorY_ = 0;
};

} // namespace tarnwick::platform
