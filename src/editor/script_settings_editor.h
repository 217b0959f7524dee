#pragma once
// The editor's start-hotkey box, loop box and the script's yes-or-no choices. Each accepted
// change goes at once into the script's settings file; hotkey and loop also into its row of the
// script list and the catalogue file. The script's
// files are named by the name box; its row is the context's row while that row still holds
// the script, else the row that does; a script deleted meanwhile changes no row.
//
// Threads: the user-interface thread.
#include "storage/data_paths.h"
#include "storage/script_settings.h"

namespace tarnwick {

class CheckField;
class ChoiceField;
class FileSystem;
class ListTable;
class Notice;
class TextField;
struct EditContext;
struct EditorMemory;

inline constexpr const char* hotkeyTakenNotice = "热键已有相同请更换!";

// A yes-or-no choice of the script and the check box that shows it.
struct FlagBox {
    settings::Flag flag;
    CheckField& box;
};

struct ScriptSettingsServices {
    const TextField& name;
    ChoiceField& startHotkey;
    const TextField& loop;
    FlagBox realInput;
    FlagBox followWindow;
    ListTable& scripts;
    const EditContext& context;
    EditorMemory& memory;
    Notice& notice;
    FileSystem& files;
    DataPaths paths;
};

class ScriptSettingsEditor {
  public:
    explicit ScriptSettingsEditor(ScriptSettingsServices services) : s_(std::move(services)) {}

    // The hotkey list is about to drop down.
    void onHotkeyListOpening();
    // An entry of the hotkey list has been chosen. A name that another row of the script list
    // holds is refused, unless it is the one remembered when the list dropped down.
    void onHotkeyChosen();
    // Every change of the loop box's text, unchecked.
    void onLoopChanged();
    // Sets each choice's box as the settings file holds it; writes nothing.
    void showFlags();
    void onRealInputClicked();
    void onFollowWindowClicked();
    // The script's row of the script list, or -1 when it has none any more.
    int scriptRow() const;

  private:
    // Only a change by the user writes a choice's key: untouched files keep their bytes.
    void storeFlag(const FlagBox& flag);
    void storeInScript(const char* section, const char* key, int column, const std::string& text);

    ScriptSettingsServices s_;
};

} // namespace tarnwick
