#pragma once
// The once-a-second check on the worker thread: plays every armed script that has fallen
// due, on this same thread, and marks its row as done. A slot is due at the first check at or
// after its time, as long as that check comes less than an hour after it: a check a second late
// across an hour boundary still fires, a time an hour or more past never does.
#include "player/run_flags.h"
#include "schedule/date_time.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tarnwick {

class ListTable;
class ScheduleSlots;
class WorkerThread;

bool isDue(const DateTime& now, const DateTime& due);

class ScheduleCheck {
  public:
    static constexpr int32_t checkIntervalMs = 1000;
    static constexpr uint32_t workerParameter = 123;

    struct Parts {
        ScheduleSlots& slots;
        ListTable& scripts;
        RunFlags& flags;
        WorkerThread& worker;
        std::function<DateTime()> now; // the local date and time
        // Returns when played.
        std::function<void(const std::string& name, RunTicket run)> playScheduled;
    };
    explicit ScheduleCheck(Parts parts) : parts_(std::move(parts)) {}

    // The worker's routine; its parameter is ignored.
    void checkSchedule(uint32_t parameter);

  private:
    void markPlayed(const std::string& name);

    Parts parts_;
};

} // namespace tarnwick
