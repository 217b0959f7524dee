#pragma once
// The main window, the name prompt and the editor as the script list commands see them.
#include "app/main_shell.h"
#include "editor/edit_context.h"
#include "editor/editor_opener.h"
#include "views/text_prompt.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {

// Each call appends one word, so a test can check the order of show, hide and tray actions.
struct RecordingShell : MainShell {
    std::vector<std::string> calls;
    void showWindow() override { calls.push_back("show"); }
    void hideWindow() override { calls.push_back("hide"); }
    void showTrayIcon(const std::string&) override { calls.push_back("tray"); }
    void removeTrayIcon() override { calls.push_back("untray"); }
    void popUpTrayMenu() override { calls.push_back("tray menu"); }
    void showSecondInstanceError() override { calls.push_back("error"); }
    void endProcess(int) override { calls.push_back("exit"); }
};

struct ScriptedPrompt : TextPrompt {
    std::optional<std::string> answer;
    std::vector<std::string> asked;
    // Returns the same preset answer to every question, which is nullopt unless a test sets one,
    // and logs each question as "prompt|title".
    std::optional<std::string> ask(const std::string& prompt, const std::string& title) override {
        asked.push_back(prompt + "|" + title);
        return answer;
    }
};

// Records each opening with the context the editor would find.
struct RecordingEditor : EditorOpener {
    // Keeps references to the context and to the shell's call log, so both must outlive this
    // object.
    explicit RecordingEditor(const EditContext& c, const std::vector<std::string>& shellCalls)
        : context(c), shellCalls(shellCalls) {}
    struct Opening {
        EditorOpening how;
        EditContext context;
        bool mainWindowHidden;
    };
    const EditContext& context;
    const std::vector<std::string>& shellCalls;
    std::vector<Opening> openings;
    // `open` never changes this flag; a test sets it to make `isOpen` report an editor already
    // open.
    bool open_ = false;
    int broughtForward = 0;

    bool isOpen() const override { return open_; }
    void open(EditorOpening how) override {
        // The context is copied at the moment of opening, and the window counts as hidden only
        // when the shell's last call was "hide".
        openings.push_back({how, context, !shellCalls.empty() && shellCalls.back() == "hide"});
    }
    void bringForward() override { ++broughtForward; }
};

} // namespace tarnwick::testing
