/*
 * Opens the help window with a click on the main window's button, polling until a visible
 * top-level window with that caption belongs to the process. It then reads the usage text from the
 * window's labels.
 */
#include "driver/help_window.h"

#include "driver/buttons.h"
#include "driver/process.h"
#include "driver/window_finding.h"
#include "platform/win32.h"

namespace e2e {

HWND openHelpWindow(const Process& process, const MainWindow& window) {
    clickButton(window.button(helpCaption));
    return waitFor([&]() -> HWND {
        HWND help = findTopWindow(process.id(), helpCaption);
        return help && IsWindowVisible(help) ? help : nullptr;
    });
}

std::wstring helpText(HWND help) {
    std::wstring longest;
    // Takes the longest Static text among all descendants; on a tie, the first one found is kept.
    for (HWND label : descendantsOfClass(help, L"Static"))
        if (std::wstring text = windowText(label); text.size() > longest.size())
            longest = std::move(text);
    return longest;
}

} // namespace e2e
