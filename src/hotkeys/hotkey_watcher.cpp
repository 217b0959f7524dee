/*
 * Keeps the hotkey registry and polls it from a timer. bind adds an entry, or reuses the one with
 * the same keys, and each identifier is firstHotkeyIdentifier plus the entry's place. release only
 * zeroes an identifier, so the entry stays in place. Each poll takes one key snapshot, moves every
 * active entry's edge state, checks the modifiers and second key, then fires the routine inline or
 * on a new thread.
 */
#include "hotkeys/hotkey_watcher.h"

#include <utility>

namespace tarnwick {

int32_t HotkeyWatcher::bind(HotkeyRoutine routine, int32_t keyCode, int32_t modifiers,
                            int32_t secondKey, int32_t periodMs, bool directCall) {
    // A key code whose low 8 bits are 0 names no key, and nothing is stored for it.
    if (polledKey(keyCode) == 0)
        return 0;
    if (const int place = placeOf(keyCode, modifiers, secondKey); place >= 0) {
        HotkeyBinding& entry = *registry_[size_t(place)];
        entry.routine = std::move(routine);
        entry.directCall = directCall;
        // A released entry regains the identifier of its place, so place 2 gets 1000003 again and
        // an identifier always names the same keys.
        if (entry.identifier == 0)
            entry.identifier = firstHotkeyIdentifier + place;
        return entry.identifier;
    }

    auto entry = std::make_unique<HotkeyBinding>();
    entry->identifier = firstHotkeyIdentifier + int32_t(registry_.size());
    entry->routine = std::move(routine);
    entry->keyCode = keyCode;
    entry->modifiers = modifiers;
    entry->secondKey = secondKey;
    entry->directCall = directCall;
    const int32_t identifier = entry->identifier;
    // The sampled set only grows, so registryKeys sampling keeps reading the keys of released
    // entries too.
    sampledKeys_.set(size_t(polledKey(keyCode)));
    sampledKeys_.set(size_t(polledKey(secondKey)));
    registry_.push_back(std::move(entry));

    // Only the first entry ever created gets this identifier, so the timer starts once, with that
    // call's period; the periods of later binds are ignored.
    if (identifier == firstHotkeyIdentifier)
        platform_.timers.startTimer(periodMs > 0 ? periodMs : defaultPollPeriodMs,
                                    [this] { poll(); });
    return identifier;
}

bool HotkeyWatcher::release(int32_t identifier) {
    // An active entry never carries 0, so 0 serves as release-all; the entries stay and can be
    // bound again.
    if (identifier == 0) {
        for (const auto& entry : registry_)
            entry->identifier = 0;
        return true;
    }
    for (const auto& entry : registry_) {
        if (entry->identifier == identifier) {
            entry->identifier = 0;
            return true;
        }
    }
    return false;
}

const HotkeyBinding* HotkeyWatcher::activeBinding(int32_t keyCode, int32_t modifiers,
                                                  int32_t secondKey) const {
    const int place = placeOf(keyCode, modifiers, secondKey);
    // A released entry still holds its place, so finding a match is not enough.
    if (place < 0 || registry_[size_t(place)]->identifier == 0)
        return nullptr;
    return registry_[size_t(place)].get();
}

bool HotkeyWatcher::isActive(int32_t identifier) const {
    if (identifier == 0)
        return false;
    for (const auto& entry : registry_) {
        if (entry->identifier == identifier)
            return true;
    }
    return false;
}

void HotkeyWatcher::poll() {
    const KeySnapshot keys = takeSnapshot();
    const int64_t seenAt = platform_.clock.nowMicroseconds();
    const int32_t modifiersDown = keys.modifierMask();
    // Entries a routine binds during this poll wait for the next one.
    const size_t count = registry_.size();
    for (size_t place = 0; place < count; ++place) {
        HotkeyBinding& entry = *registry_[place];
        if (entry.identifier == 0)
            continue;
        // The edge state moves for every active entry even when the modifiers differ or the
        // watcher is held, so such a press is used up (handled) and does not fire later.
        if (!advanceEdgeState(entry.state, keys[polledKey(entry.keyCode)], entry.keyCode < 0))
            continue;
        // The match is exact: with Ctrl and Shift both held, a binding for Ctrl alone does not
        // fire.
        if (modifiersDown != entry.modifiers)
            continue;
        if (entry.secondKey != 0 && !keys.isDown(polledKey(entry.secondKey)))
            continue;
        if (!held_)
            fire(entry, seenAt);
    }
}

// bind never adds a second entry with the same keys, so at most one entry can match.
int HotkeyWatcher::placeOf(int32_t keyCode, int32_t modifiers, int32_t secondKey) const {
    for (size_t place = 0; place < registry_.size(); ++place) {
        const HotkeyBinding& entry = *registry_[place];
        if (entry.keyCode == keyCode && entry.modifiers == modifiers &&
            entry.secondKey == secondKey)
            return int(place);
    }
    return -1;
}

KeySnapshot HotkeyWatcher::takeSnapshot() const {
    if (sampling_ == KeySampling::registryKeys)
        return KeySnapshot::ofKeys(platform_.keys, sampledKeys_);
    return KeySnapshot::ofAllKeys(platform_.keys);
}

void HotkeyWatcher::fire(const HotkeyBinding& binding, int64_t seenAtMicroseconds) {
    // A copy: the routine may rebind its own key, which replaces the entry's routine.
    HotkeyRoutine routine = binding.routine;
    const HotkeyPress press{binding.identifier, seenAtMicroseconds};
    // Direct routines run inside the poll on the watcher's thread, where they may call bind or
    // release; each other routine gets a thread of its own with copies of the routine and the
    // press.
    if (binding.directCall) {
        routine(press);
        return;
    }
    platform_.threads.startThread([routine = std::move(routine), press] { routine(press); });
}

} // namespace tarnwick
