/*
 * Puts text on the clipboard in both the narrow and the UTF-16 format, and reads it back,
 * preferring UTF-16. Each text is copied into its own movable block before the clipboard is
 * opened, so the clipboard stays open only for emptying and handing over. Any block the clipboard
 * does not accept is freed here.
 */
#include "platform/win32_clipboard.h"

#include "platform/clipboard_session.h"
#include "platform/global_memory_lock.h"
#include "platform/text_conversion.h"
#include "platform/win32.h"

#include <cstring>

namespace tarnwick::platform {
namespace {

// A movable block holding the bytes; the clipboard owns it once SetClipboardData accepts it.
HGLOBAL blockWith(const void* bytes, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    {
        const GlobalMemoryLock<char> lock(block);
        if (lock.data()) {
            std::memcpy(lock.data(), bytes, size);
            return block;
        }
    }
    // A block that cannot be locked is freed here, since nothing else holds it.
    GlobalFree(block);
    return nullptr;
}

bool putOnClipboard(UINT format, HGLOBAL block) {
    if (block && SetClipboardData(format, block))
        return true;
    if (block)
        GlobalFree(block);
    return false;
}

bool placeText(const std::string& bytes, const std::wstring& units) {
    // The sizes include the terminating null that the clipboard's text formats expect.
    HGLOBAL narrowBlock = blockWith(bytes.c_str(), bytes.size() + 1);
    HGLOBAL wideBlock = blockWith(units.c_str(), (units.size() + 1) * sizeof(wchar_t));
    const ClipboardSession clipboard(GetForegroundWindow());
    if (!clipboard.isOpen() || !EmptyClipboard()) {
        if (narrowBlock)
            GlobalFree(narrowBlock);
        if (wideBlock)
            GlobalFree(wideBlock);
        return false;
    }
    const bool narrowPut = putOnClipboard(CF_TEXT, narrowBlock);
    const bool widePut = putOnClipboard(CF_UNICODETEXT, wideBlock);
    // Success needs both formats accepted; one of them may still be on the clipboard when the
    // other fails.
    return narrowPut && widePut;
}

template <class Char> std::basic_string<Char> lockedText(UINT format) {
    const GlobalMemoryLock<const Char> lock(GetClipboardData(format));
    if (!lock.data())
        return {};
    // The block may be larger than the text; never read past it.
    const size_t capacity = lock.capacity();
    size_t n = 0;
    while (n < capacity && lock.data()[n] != 0)
        ++n;
    return std::basic_string<Char>(lock.data(), n);
}

} // namespace

bool setClipboardText(const std::string& text) {
    return placeText(text, widen(text));
}

bool setClipboardWideText(const std::wstring& text) {
    return placeText(narrow(text), text);
}

std::optional<std::wstring> clipboardWideText() {
    const ClipboardSession clipboard;
    if (!clipboard.isOpen())
        return std::nullopt;
    if (IsClipboardFormatAvailable(CF_UNICODETEXT))
        return lockedText<wchar_t>(CF_UNICODETEXT);
    if (IsClipboardFormatAvailable(CF_TEXT))
        return widen(lockedText<char>(CF_TEXT));
    // An open clipboard with no text gives an empty string rather than nothing, so only a failure
    // to open reads as absent.
    return std::wstring();
}

} // namespace tarnwick::platform
