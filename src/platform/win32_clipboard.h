#pragma once
// The clipboard's text. Written as CF_TEXT and as CF_UNICODETEXT, so Unicode windows get
// Chinese right on any system code page.
#include <optional>
#include <string>

namespace tarnwick::platform {

// A GBK text: CF_TEXT holds its bytes as they are, CF_UNICODETEXT their code page 936
// conversion. Owned by the foreground window. False when the clipboard could not be opened or
// does not hold the text.
bool setClipboardText(const std::string& text);
// Text read back with clipboardWideText, put back without loss (GBK cannot hold every
// character another program may have placed).
bool setClipboardWideText(const std::wstring& text);
// Preferring CF_UNICODETEXT; the empty text when the clipboard holds no text. Nothing when
// the clipboard cannot be opened.
std::optional<std::wstring> clipboardWideText();

} // namespace tarnwick::platform
