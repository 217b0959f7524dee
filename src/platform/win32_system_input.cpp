/*
 * Turns portable input events into Win32 INPUT records and hands them to SendInput, maps virtual
 * keys to scan codes, converts text to UTF-16 units, and compares the mandatory integrity levels
 * of the foreground window's process and this one. integrityLevel reads a token's label SID, and
 * foregroundOutranksUs calls it once for each of the two processes.
 */
#include "platform/win32_system_input.h"

#include "platform/text_conversion.h"
#include "platform/unique_handle.h"
#include "platform/win32.h"

#include <algorithm>

namespace tarnwick::platform {
namespace {

// A wheel event sets no MOUSEEVENTF_MOVE, so the cursor stays where it is. A unit event sends the
// UTF-16 unit in wScan with KEYEVENTF_UNICODE and no virtual key. A key event carries the virtual
// key, its scan code and, if asked, the extended flag.
INPUT toInput(const InputEvent& e) {
    INPUT input{};
    if (e.kind == InputEvent::Kind::wheel) {
        input.type = INPUT_MOUSE;
        // A negative delta such as -120 is stored as its two's complement, which the system reads
        // back as a signed downward notch.
        input.mi.mouseData = DWORD(e.wheelDelta);
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        return input;
    }
    input.type = INPUT_KEYBOARD;
    DWORD flags = e.up ? KEYEVENTF_KEYUP : 0;
    if (e.kind == InputEvent::Kind::unit) {
        input.ki.wScan = e.code;
        flags |= KEYEVENTF_UNICODE;
    } else {
        input.ki.wVk = e.code;
        input.ki.wScan = e.scanCode;
        if (e.extended)
            flags |= KEYEVENTF_EXTENDEDKEY;
    }
    input.ki.dwFlags = flags;
    return input;
}

// The mandatory integrity level of the process's token (0x2000 medium, 0x3000 high, ...); 0
// when it cannot be read.
DWORD integrityLevel(HANDLE process) {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &rawToken))
        return 0;
    const UniqueHandle token(rawToken);
    // A label and its SID: a few dozen bytes.
    alignas(TOKEN_MANDATORY_LABEL) BYTE buffer[128];
    DWORD size = 0;
    // A label that does not fit the 128 bytes fails here and reads as 0, like an unreadable token.
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer, sizeof buffer, &size))
        return 0;
    const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer)->Label.Sid;
    // The level is the label SID's last sub-authority; a SID with no sub-authorities gives 0.
    const UCHAR parts = *GetSidSubAuthorityCount(sid);
    return parts ? *GetSidSubAuthority(sid, parts - 1u) : 0;
}

} // namespace

// Returns how many events SendInput inserted. A span longer than maxEvents is cut to maxEvents, so
// a caller comparing the result with the span's size sees it as not all taken. An empty span makes
// no call and returns 0.
size_t Win32SystemInput::insert(std::span<const InputEvent> events) {
    INPUT inputs[maxEvents];
    const size_t count = std::min(events.size(), maxEvents);
    for (size_t i = 0; i < count; ++i)
        inputs[i] = toInput(events[i]);
    return count ? SendInput(UINT(count), inputs, sizeof(INPUT)) : 0;
}

uint16_t Win32SystemInput::scanCodeOf(int32_t virtualKey) {
    // Keeps the low byte of the mapped scan code; a key with no mapping gives 0.
    return uint16_t(MapVirtualKeyW(UINT(virtualKey), MAPVK_VK_TO_VSC) & 0xFF);
}

std::u16string Win32SystemInput::unitsOf(const std::string& text) {
    // wchar_t is 16 bits on Windows, so each unit, surrogates included, is copied as one char16_t.
    const std::wstring wide = widen(text);
    return std::u16string(wide.begin(), wide.end());
}

bool Win32SystemInput::foregroundOutranksUs() {
    const HWND front = GetForegroundWindow();
    DWORD processId = 0;
    if (!front || !GetWindowThreadProcessId(front, &processId) ||
        processId == GetCurrentProcessId())
        return false;
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process)
        return false;
    const DWORD theirs = integrityLevel(process.get());
    const DWORD ours = integrityLevel(GetCurrentProcess());
    // For example, theirs 0x3000 against ours 0x2000 gives true, but a 0 on either side gives
    // false.
    return theirs && ours && theirs > ours;
}

} // namespace tarnwick::platform
