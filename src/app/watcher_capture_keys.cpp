/*
 * Binds the editor's capture keys on the watcher in direct mode and remembers, per identifier, the
 * key and any script routine whose entry the capture displaced. On release, the script routine is
 * bound again. If the entry is gone or another binding now owns it, the entry is left alone.
 */
#include "app/watcher_capture_keys.h"

#include <utility>

namespace tarnwick {

int32_t WatcherCaptureKeys::bindDirect(int32_t keyCode, CaptureRoutine routine) {
    Capture capture{keyCode, std::nullopt};
    // The owner is read before bind, because bind replaces the key's single entry and its routine
    // would be lost.
    if (const HotkeyBinding* owner = watcher_.activeBinding(keyCode))
        capture.lender = Owner{owner->routine, owner->directCall};
    const int32_t identifier = watcher_.bind(
        [routine = std::move(routine)](const HotkeyPress& press) { routine(press.identifier); },
        keyCode, 0, 0, 0, true);
    // Identifier 0 means the bind failed; such a capture is not recorded, and the 0 goes back to
    // the caller.
    if (identifier != 0)
        captures_.insert_or_assign(identifier, std::move(capture));
    return identifier;
}

bool WatcherCaptureKeys::release(int32_t identifier) {
    const auto it = captures_.find(identifier);
    if (it == captures_.end())
        return watcher_.release(identifier);
    Capture capture = std::move(it->second);
    // The record is erased before the checks, so it is dropped whichever way the release ends.
    captures_.erase(it);
    const HotkeyBinding* entry = watcher_.activeBinding(capture.keyCode);
    // Released meanwhile (its script disabled), or taken over by a script enabled meanwhile: the
    // entry is the script's affair now.
    if (!entry || entry->identifier != identifier || !entry->directCall)
        return false;
    if (!capture.lender)
        return watcher_.release(identifier);
    // The script's routine and mode are bound on the key again; the identifier bind returns is not
    // kept.
    watcher_.bind(std::move(capture.lender->routine), capture.keyCode, 0, 0, 0,
                  capture.lender->directCall);
    return true;
}

} // namespace tarnwick
