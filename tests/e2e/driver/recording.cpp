#include "driver/recording.h"

#include "driver/buttons.h"
#include "driver/editor_typing.h"
#include "driver/keyboard.h"
#include "driver/mouse.h"
#include "driver/process.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "platform/win32.h"

namespace e2e {

EditorWindow openNewScript(const Process& process, const MainWindow& main,
                           const std::wstring& name) {
    clickButton(main.button(L"添加脚本"));
    HWND nameBox = waitForTopWindow(process.id(), L"脚本名称");
    if (!nameBox || !waitUntil([&] { return IsWindowVisible(nameBox) != FALSE; }))
        return EditorWindow(nullptr);
    settleInput();
    typeCharacters(name);
    pressKey(VK_RETURN);
    return waitForEditorWindow(process);
}

bool startRecording(const EditorWindow& editor) {
    HWND button = editor.button(L"录制");
    if (!button)
        return false;
    click(screenCentre(button));
    return waitUntil([&] { return !editor.isVisible() && trayIcons().size() == 1; });
}

bool stopRecording(const EditorWindow& editor) {
    settleInput();
    return pressKeyUntil(VK_F12, [&] { return editor.isVisible() && trayIcons().empty(); });
}

std::vector<ReplayableInput> replayableInput(const std::vector<TargetEvent>& events) {
    std::vector<ReplayableInput> seen;
    for (const TargetEvent& e : events) {
        const std::string at =
            " " + std::to_string(e.position.x) + "," + std::to_string(e.position.y);
        std::string what;
        if (e.kind == "lbuttondown" || e.kind == "lbuttondblclk")
            what = "down" + at;
        else if (e.kind == "lbuttonup")
            what = "up" + at;
        else if (e.kind == "mousewheel")
            what = static_cast<int16_t>(e.wParam >> 16) < 0 ? "wheel down" : "wheel up";
        else if (e.kind == "char" && e.wParam != 0)
            what = "char " + std::to_string(e.wParam);
        else if (e.kind == "keydown" && e.wParam == VK_RETURN)
            what = "enter";
        if (!what.empty())
            seen.push_back({what, e.ticks});
    }
    return seen;
}

std::vector<std::string> replayableKinds(const std::vector<TargetEvent>& events) {
    std::vector<std::string> kinds;
    for (const ReplayableInput& input : replayableInput(events))
        kinds.push_back(input.what);
    return kinds;
}

} // namespace e2e
