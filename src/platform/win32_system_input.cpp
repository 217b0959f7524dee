#include "platform/win32_system_input.h"

#include "platform/text_conversion.h"
#include "platform/unique_handle.h"
#include "platform/win32.h"

#include <optional>

namespace tarnwick::platform {
namespace {

INPUT toInput(const InputEvent& e) {
    INPUT input{};
    if (e.kind == InputEvent::Kind::wheel) {
        input.type = INPUT_MOUSE;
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

// The mandatory integrity level of the process's token (0x2000 medium, 0x3000 high, ...).
std::optional<DWORD> integrityLevel(HANDLE process) {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &rawToken))
        return std::nullopt;
    const UniqueHandle token(rawToken);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
    if (size < sizeof(TOKEN_MANDATORY_LABEL))
        return std::nullopt;
    std::string buffer(size, '\0');
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, buffer.data(), size, &size))
        return std::nullopt;
    const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(buffer.data())->Label.Sid;
    const UCHAR parts = *GetSidSubAuthorityCount(sid);
    if (parts == 0)
        return std::nullopt;
    return *GetSidSubAuthority(sid, parts - 1u);
}

} // namespace

size_t Win32SystemInput::insert(const std::vector<InputEvent>& events) {
    if (events.empty())
        return 0;
    std::vector<INPUT> inputs;
    inputs.reserve(events.size());
    for (const InputEvent& e : events)
        inputs.push_back(toInput(e));
    return SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

uint16_t Win32SystemInput::scanCodeOf(int32_t virtualKey) {
    return uint16_t(MapVirtualKeyW(UINT(virtualKey), MAPVK_VK_TO_VSC) & 0xFF);
}

std::u16string Win32SystemInput::unitsOf(const std::string& text) {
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
    const std::optional<DWORD> theirs = integrityLevel(process.get());
    const std::optional<DWORD> ours = integrityLevel(GetCurrentProcess());
    return theirs && ours && *theirs > *ours;
}

} // namespace tarnwick::platform
