/*
 * Builds an editor controller, its script settings editor and its step list commands on fakes, all
 * as members of one fixture. C++ constructs members in declaration order, so `settings`,
 * `stepCommands` and `editor` come after every fake they are given, and moving them higher would
 * hand them members not yet built. A test drives `editor`, presses keys through `keys`, reads
 * `shell.calls` and `notice.shown`, and checks what reached the in-memory disk through `stepFile`
 * and `catalogue`, which decode the saved lists back into rows.
 */
#pragma once
// An editor window made of fakes: its fields with their start texts, the step list, the
// script list, the capture keys and the window around it.
#include "editor/capture_keys.h"
#include "editor/edit_context.h"
#include "editor/editor_controller.h"
#include "editor/editor_memory.h"
#include "editor/editor_shell.h"
#include "editor/script_settings_editor.h"
#include "editor/step_list_commands.h"
#include "fakes/fake_fields.h"
#include "fakes/fake_top_level_windows.h"
#include "fakes/memory_file_system.h"
#include "fakes/recording_notice.h"
#include "fakes/selectable_table.h"
#include "storage/key_names.h"
#include "storage/list_file.h"
#include "storage/script_settings.h"
#include "storage/script_step.h"

#include <map>

namespace tarnwick::testing {

// Hands out identifiers by position in `bindings`, and `press` stands in for the key poll by
// calling each routine with its own identifier.
class FakeCaptureKeys : public CaptureKeys {
  public:
    struct Binding {
        int32_t keyCode;
        CaptureRoutine routine;
        bool released = false;
    };
    std::vector<Binding> bindings; // identifier 1000001 + index

    int32_t bindDirect(int32_t keyCode, CaptureRoutine routine) override {
        bindings.push_back({keyCode, std::move(routine)});
        // The size is read after the push, so the first binding gets 1000001 and the third gets
        // 1000003.
        return int32_t(1000000 + bindings.size());
    }
    bool release(int32_t identifier) override {
        const auto index = size_t(identifier - 1000001);
        // Identifiers at or below 1000000 are turned away before the index is used, and the
        // wrapped index also fails the size check.
        if (identifier <= 1000000 || index >= bindings.size())
            return false;
        // The entry stays in the list, only flagged, so later bindings keep their index and their
        // identifier.
        bindings[index].released = true;
        return true;
    }
    // Fires every active binding of the key, as the poll does.
    void press(int32_t keyCode) {
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i].keyCode == keyCode && !bindings[i].released)
                bindings[i].routine(int32_t(1000001 + i));
        }
    }
};

// Records each shell call by a short name, in the order the editor makes them.
class RecordingEditorShell : public EditorShell {
  public:
    std::vector<std::string> calls;
    void stopCursorTimer() override { calls.push_back("stop timer"); }
    void showMainWindow() override { calls.push_back("show main"); }
    void popUpStepMenu() override { calls.push_back("step menu"); }
};

class EditorFixture {
  public:
    // These folders exist from the start because `replaceFile` and `createDirectory` refuse when
    // the parent folder is missing; with them, files for the context's script "abc" can be written
    // under `R\data\abc`.
    EditorFixture() { files.directories = {"R", "R\\data", "R\\data\\abc"}; }

    // The fields as the editor window creates them.
    const ScriptStep newStep = ScriptStep::withDefaults("");
    FakeTextField name{"", false};
    FakeChoiceField startHotkey{editorHotkeyNames(), settings::newStartHotkey};
    FakeTextField loop{settings::newLoopCount};
    FakeTextField cursor;
    FakeTextField position;
    FakeChoiceField mouseAction{step::mouseActionEntries(), newStep[step::mouseAction]};
    FakeTextField interval{newStep[step::interval]};
    FakeChoiceField wheelAction{
        std::vector<std::string>(step::wheelActionNames.begin(), step::wheelActionNames.end()),
        newStep[step::wheelAction]};
    FakeTextField wheelCount{newStep[step::wheelCount]};
    FakeTextField key{newStep[step::key], false};
    FakeTextField keyCount{newStep[step::keyCount]};
    FakeCheckField noKey{true};
    FakeTextField text;
    FakeTextField confirm{confirmSaveCaption};
    FakeCheckField realInput{false};
    FakeCheckField followWindow{false};

    SelectableTable steps{step::columnCount};
    SelectableTable scripts{8};
    // The first value matches the folder `R\data\abc` made in the constructor.
    EditContext context{"abc", "F1", "F2", "1", "添加", 0};
    EditorMemory memory;
    FakeCaptureKeys keys;
    RecordingEditorShell shell;
    RecordingNotice notice;
    MemoryFileSystem files;
    DataPaths paths{"R"};
    FakeTopLevelWindows windows;

    ScriptSettingsEditor settings{{name,
                                   startHotkey,
                                   loop,
                                   {settings::realInput, realInput},
                                   {settings::followWindow, followWindow},
                                   scripts,
                                   context,
                                   memory,
                                   notice,
                                   files,
                                   paths}};
    StepListCommands stepCommands{{steps, steps, name, confirm, files, paths}};
    // The services of an editor on these fakes, with the given capture keys.
    EditorServices services(CaptureKeys& captureKeys) {
        return {{name, startHotkey, loop, cursor, position, mouseAction, interval, wheelAction,
                 wheelCount, key, keyCount, noKey, text, confirm, followWindow},
                steps,
                steps,
                scripts,
                context,
                memory,
                settings,
                captureKeys,
                shell,
                notice,
                files,
                paths,
                windows};
    }
    EditorController editor{services(keys)};

    int addScript(const std::string& scriptName, const std::string& hotkey) {
        // Fills all eight columns of `scripts` and returns the new row's index.
        return scripts.addRow({"", scriptName, hotkey, "1", "停用", "×", "", "×"});
    }
    std::vector<std::vector<std::string>> stepFile(const std::string& scriptName = "abc") {
        // For "abc" the file read is `R\data\abc\abc.dat`; if nothing comes back, the result has
        // no rows.
        SelectableTable saved(step::columnCount);
        if (auto bytes = files.readFile("R\\data\\" + scriptName + "\\" + scriptName + ".dat"))
            decodeList(*bytes, saved);
        return saved.allRows();
    }
    std::vector<std::vector<std::string>> catalogue() {
        // Eight columns, the same layout as `scripts`, because the catalogue holds the script
        // list.
        SelectableTable saved(8);
        if (auto bytes = files.readFile("R\\data\\任务列表.dat"))
            decodeList(*bytes, saved);
        return saved.allRows();
    }
};

} // namespace tarnwick::testing
