#include "app/ui/help_window.h"

#include "app/help_text.h"
#include "platform/button.h"
#include "platform/label.h"
#include "platform/modal_loop.h"
#include "platform/window.h"

namespace tarnwick {

void runHelpWindow(HWND owner) {
    platform::Window window;
    platform::Label text;
    platform::Button okButton;
    window.onCreated = [&] {
        text.create(window, {16, 12, 528, 296, helpText}, platform::LabelLines::wrapped);
        okButton.create(window, {240, 316, 80, 28, "确定"});
    };
    const auto close = [&] { window.hide(); };
    window.onCloseRequest = [&] {
        close();
        return false;
    };
    window.onEscape = close;
    okButton.onClick = close;
    if (window.create({"使用说明", 0, 0, 576, 390}))
        platform::runModal(window, owner);
}

} // namespace tarnwick
