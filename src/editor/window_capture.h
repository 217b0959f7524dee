#pragma once
// What a capture stores in a step's window cell: while the editor's "跟随窗口" box is checked,
// the window under the captured point; otherwise, and where no window is, nothing. Shared by
// the editor's captures and by record mode.
#include "player/top_level_windows.h"
#include "player/window_lookup.h"
#include "views/check_field.h"

#include <string>

namespace tarnwick {

class WindowCapture {
  public:
    WindowCapture(TopLevelWindows& windows, const CheckField& followWindow)
        : windows_(windows), followWindow_(followWindow) {}

    // The cell's text, or the empty text for no cell.
    std::string cellAt(int32_t x, int32_t y) const {
        if (!followWindow_.isChecked())
            return {};
        const std::optional<WindowCell> cell = windowCellAt(windows_, x, y);
        return cell ? windowCellText(*cell) : std::string();
    }

  private:
    TopLevelWindows& windows_;
    const CheckField& followWindow_;
};

} // namespace tarnwick
