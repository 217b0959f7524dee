/*
 * Lets the editor capture a key that a script's hotkey may already hold. Binding reuses the
 * watcher entry of the same key, so the capture routine takes over the owner's identifier, and
 * release hands that entry back to the owner's routine and call mode.
 */
#include "editor/watcher_capture_keys.h"

#include <utility>

namespace tarnwick {

int32_t WatcherCaptureKeys::bindDirect(int32_t keyCode, CaptureRoutine routine) {
    const HotkeyBinding* owner = watcher_.activeBinding(keyCode);
    std::optional<Borrowed> lent;
    if (owner)
        lent = Borrowed{keyCode, owner->routine, owner->directCall};
    const int32_t identifier = watcher_.bind(
        [routine = std::move(routine)](const HotkeyPress& press) { routine(press.identifier); },
        keyCode, 0, 0, 0, true);
    // The reused entry keeps the owner's identifier, so that identifier is what finds the owner
    // again at release.
    if (lent && identifier != 0)
        borrowed_.insert_or_assign(identifier, std::move(*lent));
    return identifier;
}

bool WatcherCaptureKeys::release(int32_t identifier) {
    const auto it = borrowed_.find(identifier);
    if (it == borrowed_.end())
        return watcher_.release(identifier);
    Borrowed owner = std::move(it->second);
    borrowed_.erase(it);
    // Its script was disabled meanwhile: the entry stays released.
    if (!watcher_.isActive(identifier))
        return false;
    watcher_.bind(std::move(owner.routine), owner.keyCode, 0, 0, 0, owner.directCall);
    return true;
}

} // namespace tarnwick
