/*
 * Menu commands on the editor's step list. Each one first resets the confirm caption to adding,
 * then acts on the selected row.
 */
#include "editor/step_list_commands.h"

#include "editor/editor_controller.h"
#include "storage/list_table.h"
#include "storage/script_step.h"
#include "views/list_selection.h"
#include "views/text_field.h"

namespace tarnwick {

void StepListCommands::deleteStep() {
    endChange();
    const int row = s_.selection.selectedRow();
    // With no selection nothing is removed, but the file is still written.
    if (row >= 0)
        s_.selection.removeRow(row);
    saveSteps();
}

void StepListCommands::clearSteps() {
    endChange();
    s_.steps.removeAllRows();
    saveSteps();
}

void StepListCommands::moveStepUp() {
    endChange();
    const int row = s_.selection.selectedRow();
    // Row 0 and no selection (-1) both fail this test.
    if (row > 0)
        exchangeRows(row, row - 1);
}

void StepListCommands::moveStepDown() {
    endChange();
    const int row = s_.selection.selectedRow();
    // The last row and no selection both fail this test, so the exchange stays within the list.
    if (row >= 0 && row + 1 < s_.steps.rowCount())
        exchangeRows(row, row + 1);
}

void StepListCommands::exchangeRows(int a, int b) {
    // The first row is copied before it is overwritten, so both steps survive the exchange.
    const ScriptStep first = readStep(s_.steps, a);
    writeStep(s_.steps, a, readStep(s_.steps, b));
    writeStep(s_.steps, b, first);
}

void StepListCommands::endChange() {
    s_.confirm.setText(confirmSaveCaption);
}

void StepListCommands::saveSteps() {
    saveStepFile(s_.steps, s_.paths, s_.name.text(), s_.files);
}

} // namespace tarnwick
