#pragma once
// A step's ninth cell: the window its point was captured in, so a run finds that window again
// wherever it is now. One GBK text:
//
//   <program file name>|<x>,<y>|<dpi>|<window class>      e.g. notepad.exe|120,-4|96|Notepad
//
// x and y are the point's offset from the top-left corner of the window's client area, in
// physical pixels, while the window was shown at <dpi>. The class comes last because a class
// name may hold any character, "|" included; a file name cannot hold "|".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

struct WindowCell {
    std::string program; // the file name of the window's program, never empty
    std::string windowClass;
    int32_t x = 0;
    int32_t y = 0;
    int32_t dpi = 96; // above 0
    bool operator==(const WindowCell&) const = default;
};

std::string windowCellText(const WindowCell& cell);
// None for a text that is not in the form above (the empty cell of a row captured without it).
std::optional<WindowCell> parseWindowCell(std::string_view text);

} // namespace tarnwick
