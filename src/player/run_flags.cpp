/*
 * Keeps a run's state behind one mutex: the enabled and active flags, the playing script's name
 * and a ticket counter. startScheduled and toggleFromHotkey hand out a new ticket, and playing is
 * true only for the latest ticket while both flags are 1. endRun resets the flags only for the
 * latest ticket. markIdle and stopRunOf clear the state without issuing a ticket.
 */
#include "player/run_flags.h"

namespace tarnwick {

int32_t RunFlags::enabled() const {
    std::lock_guard<std::mutex> hold(lock_);
    return enabled_;
}

int32_t RunFlags::active() const {
    std::lock_guard<std::mutex> hold(lock_);
    return active_;
}

bool RunFlags::playing(RunTicket run) const {
    std::lock_guard<std::mutex> hold(lock_);
    // Ticket 0 never plays.
    return enabled_ == 1 && active_ == 1 && run != 0 && run == latest_;
}

void RunFlags::markIdle() {
    std::lock_guard<std::mutex> hold(lock_);
    enabled_ = 1;
    active_ = 0;
    playingScript_.clear();
}

// No new ticket is issued: the stopped run's playing turns false through active_ alone.
bool RunFlags::stopRunOf(const std::string& script) {
    std::lock_guard<std::mutex> hold(lock_);
    if (active_ != 1 || playingScript_ != script)
        return false;
    enabled_ = 1;
    active_ = 0;
    playingScript_.clear();
    return true;
}

RunTicket RunFlags::startScheduled(const std::string& script) {
    std::lock_guard<std::mutex> hold(lock_);
    enabled_ = 1;
    active_ = 1;
    playingScript_ = script;
    return nextTicket();
}

RunFlags::Press RunFlags::toggleFromHotkey(const std::string& script) {
    std::lock_guard<std::mutex> hold(lock_);
    enabled_ = 1;
    if (active_ == 0) {
        active_ = 1;
        playingScript_ = script;
        return {nextTicket(), true};
    }
    // Stopping leaves enabled_ at 0 and still issues a ticket. For example, with run 5 playing, a
    // press returns ticket 6 with false, after which playing(5) and endRun(5) are both false.
    enabled_ = 0;
    active_ = 0;
    playingScript_.clear();
    return {nextTicket(), false};
}

bool RunFlags::endRun(RunTicket run) {
    std::lock_guard<std::mutex> hold(lock_);
    // A run that ends after a newer one has started leaves the newer run's state alone.
    if (run != latest_)
        return false;
    enabled_ = 1;
    active_ = 0;
    playingScript_.clear();
    return true;
}

RunTicket RunFlags::nextTicket() {
    return ++latest_;
}

} // namespace tarnwick
