/*
 * Sends WM_DPICHANGED to a window of another process. The suggested rectangle is written into
 * memory inside that process, because the message's lParam is a pointer that the receiver reads
 * there. Both halves of wParam carry the new DPI.
 */
#include "driver/dpi_change.h"

#include "driver/remote_memory.h"
#include "driver/send_message.h"
#include "platform/win32.h"

namespace e2e {

bool sendDpiChange(HWND window, int dpi, const Rect& suggested) {
    const RemoteMemory memory(window, sizeof(RECT));
    const RECT rect{suggested.x, suggested.y, suggested.x + suggested.width,
                    suggested.y + suggested.height};
    if (!memory.write(0, rect))
        return false;
    return sendWithTimeout(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), memory.address())
        .has_value();
}

} // namespace e2e
