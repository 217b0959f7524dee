#pragma once
// The notification-area icon's tips: the program's name while the main window is closed to the
// tray and while a script plays, and the recording's own while recording.
namespace tarnwick::trayTips {

inline constexpr const char* program = "Tarnwick";
inline constexpr const char* recording = "Tarnwick 录制中";

} // namespace tarnwick::trayTips
