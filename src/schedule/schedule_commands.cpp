/*
 * Handles the arm, disarm and run-time commands on the selected script row, keeping the row's
 * armed mark in step with the schedule slots.
 */
#include "schedule/schedule_commands.h"

#include "schedule/run_time_text.h"
#include "schedule/schedule_slots.h"
#include "storage/catalogue.h"
#include "storage/data_paths.h"
#include "storage/list_table.h"
#include "storage/marks.h"
#include "storage/script_table.h"
#include "views/notice.h"

namespace tarnwick {

// Any index outside the table, a negative one included, is no row, and each command then does
// nothing.
bool ScheduleCommands::isRow(int row) const {
    return row >= 0 && row < parts_.scripts.rowCount();
}

void ScheduleCommands::arm(int selectedRow) {
    if (!isRow(selectedRow))
        return;
    ListTable& scripts = parts_.scripts;
    const std::string armed = scripts.cellText(selectedRow, scriptColumn::armed);
    const std::string time = scripts.cellText(selectedRow, scriptColumn::runTime);
    // An empty armed cell or run time means no time was set. A row already marked yes is left
    // alone, so it never takes a second slot.
    if (armed.empty() || time.empty()) {
        parts_.notice.show("请先设定执行时间!");
        return;
    }
    if (armed == marks::yes)
        return;
    // The mark is set only once a slot is granted, so a full slot table leaves the row unarmed.
    if (!parts_.slots.arm(scripts.cellText(selectedRow, scriptColumn::name), time)) {
        parts_.notice.show("限制定时任务数!");
        return;
    }
    scripts.setCellText(selectedRow, scriptColumn::armed, marks::yes);
}

void ScheduleCommands::disarm(int selectedRow) {
    ListTable& scripts = parts_.scripts;
    // Only a row marked no is skipped; any other value, empty included, goes on to free the slot.
    if (!isRow(selectedRow) || scripts.cellText(selectedRow, scriptColumn::armed) == marks::no)
        return;
    scripts.setCellText(selectedRow, scriptColumn::armed, marks::no);
    parts_.slots.disarm(scripts.cellText(selectedRow, scriptColumn::name));
}

void ScheduleCommands::setRunTime(int selectedRow, const DateTime& picked) {
    if (!isRow(selectedRow))
        return;
    parts_.scripts.setCellText(selectedRow, scriptColumn::runTime, runTimeText(picked));
    // Of these three commands only this one saves the catalogue.
    saveCatalogue(parts_.scripts, parts_.paths, parts_.files);
}

} // namespace tarnwick
