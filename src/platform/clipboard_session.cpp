/*
 * Opens the clipboard with up to 10 tries, 10 ms apart, so at most about 90 ms of waiting, and
 * closes it only if it opened.
 */
#include "platform/clipboard_session.h"

namespace tarnwick::platform {
namespace {

constexpr int openAttempts = 10;
constexpr DWORD betweenAttemptsMs = 10;

} // namespace

ClipboardSession::ClipboardSession(HWND owner) {
    for (int attempt = 0; attempt < openAttempts && !open_; ++attempt) {
        if (attempt > 0)
            Sleep(betweenAttemptsMs);
        open_ = OpenClipboard(owner) != FALSE;
    }
}

ClipboardSession::~ClipboardSession() {
    if (open_)
        CloseClipboard();
}

} // namespace tarnwick::platform
