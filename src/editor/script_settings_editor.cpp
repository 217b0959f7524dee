#include "editor/script_settings_editor.h"

#include "editor/edit_context.h"
#include "editor/editor_memory.h"
#include "storage/catalogue.h"
#include "storage/find_row.h"
#include "storage/list_table.h"
#include "storage/script_settings.h"
#include "storage/script_table.h"
#include "support/check_field.h"
#include "support/choice_field.h"
#include "support/notice.h"
#include "support/text_field.h"

namespace tarnwick {

void ScriptSettingsEditor::onHotkeyListOpening() {
    s_.memory.rememberedHotkey = s_.startHotkey.text();
}

void ScriptSettingsEditor::onHotkeyChosen() {
    const std::string chosen = s_.startHotkey.text();
    if (findRow(s_.scripts, scriptColumn::startHotkey, chosen) >= 0 &&
        chosen != s_.memory.rememberedHotkey) {
        s_.notice.show(hotkeyTakenNotice);
        s_.startHotkey.setText(s_.memory.rememberedHotkey);
        return;
    }
    storeInScript(settings::startHotkeySection, settings::hotkeyKey, scriptColumn::startHotkey,
                  chosen);
}

void ScriptSettingsEditor::onLoopChanged() {
    storeInScript(settings::endlessLoopSection, settings::loopKey, scriptColumn::loopCount,
                  s_.loop.text());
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
                                         const std::string& text) {
    writeSetting(s_.files, s_.paths.settingsFile(s_.name.text()), section, key, text);
    const int row = scriptRow();
    if (row < 0)
        return;
    s_.scripts.setCellText(row, column, text);
    saveCatalogue(s_.scripts, s_.paths, s_.files);
}

int ScriptSettingsEditor::scriptRow() const {
    // The tray can show the main window while the editor is open, and deleting a row there
    // moves the rows below it: a stale index would write into another script's row.
    if (s_.scripts.cellText(s_.context.row, scriptColumn::name) == s_.context.name)
        return s_.context.row;
    return findRow(s_.scripts, scriptColumn::name, s_.context.name);
}

} // namespace tarnwick
