#pragma once
// The window "使用说明" of a running Tarnwick, opened with the main window's button of that name.
#include <string>

#include "driver/main_window.h"

namespace e2e {

inline constexpr wchar_t helpCaption[] = L"使用说明";

// Presses the main window's "使用说明" and waits until the help window shows; null if it does
// not.
HWND openHelpWindow(const Process& process, const MainWindow& window);
// The usage text the window shows.
std::wstring helpText(HWND help);

} // namespace e2e
