/*
 * Gives the script's step columns their values in a table: it fills a new step with its default
 * cells, copies all nine cells between a ScriptStep and a table row, and saves and loads the step
 * file. The mouse-action and wheel-action lookups turn a cell's text into its drop-down index. The
 * empty mouse action has an entry of its own after the nine names. When saving, the step file is
 * written with eight columns unless some row has a window cell.
 */
#include "storage/script_step.h"

#include "storage/data_paths.h"
#include "storage/list_file.h"
#include "storage/list_table.h"
#include "storage/marks.h"

namespace tarnwick {
namespace step {
namespace {

// Linear search by text equality; for example, the text of wheelActionNames[1] gives 1, and text
// matching no name gives -1.
template <size_t N> int indexIn(const std::array<const char*, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return int(i);
    }
    return -1;
}

} // namespace

std::vector<std::string> mouseActionEntries() {
    std::vector<std::string> entries(mouseActionNames.begin(), mouseActionNames.end());
    // Growing the nine names to emptyMouseActionIndex + 1 = 10 adds one default-constructed, empty
    // string as the tenth entry.
    entries.resize(emptyMouseActionIndex + 1);
    return entries;
}

int mouseActionIndex(std::string_view name) {
    // An empty cell maps to the tenth, empty entry (index 9) rather than to -1.
    if (name.empty())
        return emptyMouseActionIndex;
    return indexIn(mouseActionNames, name);
}

int wheelActionIndex(std::string_view name) {
    return indexIn(wheelActionNames, name);
}

} // namespace step

namespace {

// Stops at the first row whose window column (8) is non-empty. A table with no rows gives false.
bool hasWindowCells(const ListTable& steps) {
    const int rows = steps.rowCount();
    for (int r = 0; r < rows; ++r) {
        if (!steps.cellText(r, step::window).empty())
            return true;
    }
    return false;
}

} // namespace

// Only the position comes from the caller; the wheel, text and key cells get the markers from
// marks. The window cell stays empty, so the point counts as a plain screen point.
ScriptStep ScriptStep::withDefaults(std::string position) {
    ScriptStep s;
    s[step::position] = std::move(position);
    s[step::mouseAction] = step::mouseMove;
    s[step::interval] = "600";
    s[step::wheelAction] = marks::noEvent;
    s[step::wheelCount] = "0";
    s[step::text] = marks::noContent;
    s[step::key] = marks::noEvent;
    s[step::keyCount] = "1";
    return s;
}

// Copies all nine columns. A missing row or column reads as empty text, so a step loaded from an
// eight-column file gets an empty window cell.
ScriptStep readStep(const ListTable& table, int row) {
    ScriptStep s;
    for (int c = 0; c < step::columnCount; ++c)
        s.cells[size_t(c)] = table.cellText(row, c);
    return s;
}

int appendStep(ListTable& table, const ScriptStep& s) {
    // The row is created with its first cell and no other cells. writeStep then sets all nine
    // cells.
    const int row = table.appendRow(s.cells[0], {});
    writeStep(table, row, s);
    return row;
}

void writeStep(ListTable& table, int row, const ScriptStep& s) {
    for (int c = 0; c < step::columnCount; ++c)
        table.setCellText(row, c, s.cells[size_t(c)]);
}

void saveStepFile(const ListTable& steps, const DataPaths& paths, const std::string& name,
                  FileSystem& files) {
    // Eight columns are written while every window cell is empty, so such files keep the
    // eight-column layout.
    saveList(steps, paths.stepsFile(name), files,
             hasWindowCells(steps) ? step::columnCount : step::columnsWithoutWindow);
}

void loadStepFile(ListTable& steps, const DataPaths& paths, const std::string& name,
                  FileSystem& files) {
    loadList(steps, paths.stepsFile(name), files);
}

} // namespace tarnwick
