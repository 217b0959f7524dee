/*
 * Carries the editor's start-hotkey, loop and flag changes into the script's settings file, named
 * by the name box, and hotkey and loop also into the script list. Catalogue saves go through the
 * catalogueDue_ flag: a hotkey change saves at once, while a loop change only sets the flag, and
 * saveDueCatalogue writes the file later.
 */
#include "editor/script_settings_editor.h"

#include "editor/edit_context.h"
#include "editor/editor_memory.h"
#include "storage/catalogue.h"
#include "storage/find_row.h"
#include "storage/list_table.h"
#include "storage/script_settings.h"
#include "storage/script_table.h"
#include "views/check_field.h"
#include "views/choice_field.h"
#include "views/notice.h"
#include "views/text_field.h"

namespace tarnwick {

void ScriptSettingsEditor::onHotkeyListOpening() {
    // The hotkey remembered here lets the script choose its own hotkey again without the refusal.
    s_.memory.rememberedHotkey = s_.startHotkey.text();
}

void ScriptSettingsEditor::onHotkeyChosen() {
    const std::string chosen = s_.startHotkey.text();
    // For example, a script holding F5 opens the list (F5 remembered) and picks F5. The row is
    // found, but it equals the remembered one, so it is accepted.
    if (findRow(s_.scripts, scriptColumn::startHotkey, chosen) >= 0 &&
        chosen != s_.memory.rememberedHotkey) {
        s_.notice.show(hotkeyTakenNotice);
        // On refusal the box returns to the remembered hotkey, and nothing is written.
        s_.startHotkey.setText(s_.memory.rememberedHotkey);
        return;
    }
    storeInScript(settings::startHotkeySection, settings::hotkeyKey, scriptColumn::startHotkey,
                  chosen, CatalogueSave::now);
}

void ScriptSettingsEditor::onLoopChanged() {
    storeInScript(settings::endlessLoopSection, settings::loopKey, scriptColumn::loopCount,
                  s_.loop.text(), CatalogueSave::soon);
}

void ScriptSettingsEditor::saveDueCatalogue() {
    if (!catalogueDue_)
        return;
    // The flag is cleared before saving, so each due save writes the file once.
    catalogueDue_ = false;
    saveCatalogue(s_.scripts, s_.paths, s_.files);
}

void ScriptSettingsEditor::showFlags() {
    const std::string path = s_.paths.settingsFile(s_.name.text());
    for (const FlagBox* f : {&s_.realInput, &s_.followWindow})
        f->box.setChecked(readFlag(s_.files, path, f->flag));
}

void ScriptSettingsEditor::onRealInputClicked() {
    storeFlag(s_.realInput);
}

void ScriptSettingsEditor::onFollowWindowClicked() {
    storeFlag(s_.followWindow);
}

void ScriptSettingsEditor::storeFlag(const FlagBox& f) {
    writeFlag(s_.files, s_.paths.settingsFile(s_.name.text()), f.flag, f.box.isChecked());
}

void ScriptSettingsEditor::storeInScript(const char* section, const char* key, int column,
                                         const std::string& text, CatalogueSave save) {
    // The settings file is written even when the script has no row any more.
    writeSetting(s_.files, s_.paths.settingsFile(s_.name.text()), section, key, text);
    const int row = scriptRow();
    if (row < 0)
        return;
    // A loop text the row already holds, as opening the editor sets it, asks for no save.
    if (save == CatalogueSave::now || s_.scripts.cellText(row, column) != text)
        catalogueDue_ = true;
    // The cell is written even when it already holds the text; only the due flag depends on a
    // difference.
    s_.scripts.setCellText(row, column, text);
    if (save == CatalogueSave::now)
        saveDueCatalogue();
}

// The context's row is checked first, and the search by name is used only when that row no longer
// holds the script.
int ScriptSettingsEditor::scriptRow() const {
    // The tray can show the main window while the editor is open, and deleting a row there
    // moves the rows below it: a stale index would write into another script's row.
    if (s_.scripts.cellText(s_.context.row, scriptColumn::name) == s_.context.name)
        return s_.context.row;
    return findRow(s_.scripts, scriptColumn::name, s_.context.name);
}

} // namespace tarnwick
