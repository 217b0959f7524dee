#pragma once
// The two process-wide run flags, and which run they belong to. A run injects input only while
// both are 1 and it is still the latest run started. Written by the runner, the Start and Stop
// buttons and the scheduler from different threads; every change is made under one lock so a
// flag pair and its run owner never disagree.
//
// States (RunEnabled, RunActive): (0, 0) at start and while a hotkey stop is under way,
// (1, 0) idle, (1, 1) playing.
//
// Every entry into the runner takes a ticket, the stopping press too. The latest ticket owns
// the main window: only its holder shows the window again at its end. A run that was stopped
// never passes its play test again, even when a newer run has set (1, 1) meanwhile.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace tarnwick {

using RunTicket = uint64_t; // 0: no run

class RunFlags {
  public:
    // Set while input is recorded: no scheduled run may start meanwhile.
    std::atomic<bool> held{false};

    int32_t enabled() const;
    int32_t active() const;

    // The play test of one run, made before every injection.
    bool playing(RunTicket run) const;

    // (1, 0): the Start button. Stops whatever plays.
    void markIdle();
    // The Stop button on this script's row: a run playing it goes to (1, 0). True when one did.
    bool stopRunOf(const std::string& script);
    // (1, 1) for a scheduled run of the script, right before it plays. Stops any other run.
    RunTicket startScheduled(const std::string& script);

    struct Press {
        RunTicket ticket;
        bool started; // false: the press stopped what was active
    };
    // A start-hotkey press: starts the script when nothing is active, else stops what is.
    Press toggleFromHotkey(const std::string& script);

    // The end of an entry. While its ticket is still the latest the flags go to (1, 0) and the
    // result is true: the entry then gives the window back. Otherwise nothing changes.
    bool endRun(RunTicket run);

  private:
    RunTicket nextTicket();

    mutable std::mutex lock_;
    int32_t enabled_ = 0;       // RunEnabled
    int32_t active_ = 0;        // RunActive
    RunTicket latest_ = 0;      // the ticket taken last
    std::string playingScript_; // the latest run's script while it is active
};

} // namespace tarnwick
