#include "schedule/schedule_check.h"

#include "schedule/run_time_text.h"
#include "schedule/schedule_slots.h"
#include "storage/find_row.h"
#include "storage/list_table.h"
#include "storage/marks.h"
#include "storage/script_table.h"
#include "support/worker_thread.h"

namespace tarnwick {

namespace {

constexpr int64_t secondsPerHour = 3600;

// Days from 1 March of year 0 in the proleptic Gregorian calendar; any fixed origin serves, since
// only differences are used.
int64_t dayNumber(int year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

int64_t secondsOf(const DateTime& t) {
    return dayNumber(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

} // namespace

bool isDue(const DateTime& now, const DateTime& due) {
    const int64_t late = secondsOf(now) - secondsOf(due);
    return late >= 0 && late < secondsPerHour;
}

void ScheduleCheck::checkSchedule(uint32_t) {
    // The worker reads the interval only after this returns, so the next pause is the full
    // second however long a scheduled run took.
    parts_.worker.setInterval(0);
    // Slots stay armed meanwhile and play at a later check while they are still due.
    if (parts_.flags.held.load()) {
        parts_.worker.setInterval(checkIntervalMs);
        return;
    }
    const DateTime now = parts_.now();
    const auto due = [&](const ScheduleSlot& slot) {
        const auto time = parseRunTimeText(slot.time);
        return time && isDue(now, *time);
    };
    for (size_t index = 0; index < ScheduleSlots::slotCount; ++index) {
        const auto taken = parts_.slots.takeIfDue(index, due);
        if (!taken)
            continue;
        const RunTicket run = parts_.flags.startScheduled(taken->name);
        parts_.playScheduled(taken->name, run);
        markPlayed(taken->name);
    }
    parts_.worker.setInterval(checkIntervalMs);
}

void ScheduleCheck::markPlayed(const std::string& name) {
    // A script deleted while armed has no row to mark.
    const int row = findRow(parts_.scripts, scriptColumn::name, name);
    if (row < 0)
        return;
    parts_.scripts.setCellText(row, scriptColumn::done, marks::yes);
    parts_.scripts.setCellText(row, scriptColumn::armed, marks::no);
}

} // namespace tarnwick
