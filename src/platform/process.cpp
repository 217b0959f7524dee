#include "platform/process.h"

#include "platform/unique_handle.h"
#include "platform/win32.h"

#include <commctrl.h>
#include <cwchar>
#include <objidl.h> // GDI+ needs what the lean windows.h leaves out

#include <gdiplus.h>

namespace tarnwick::platform {

void initialiseCommonControls() {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES |
                                               ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
}

void exitProcess(int code) {
    ExitProcess(UINT(code));
}

void startGdiPlus(uintptr_t& token) {
    if (token != 0)
        return;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR started = 0;
    if (Gdiplus::GdiplusStartup(&started, &input, nullptr) == Gdiplus::Ok)
        token = started;
}

int runMessageLoop() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root && IsDialogMessageW(root, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

bool instanceEventExists(const char* name) {
    return static_cast<bool>(UniqueHandle(OpenEventA(EVENT_ALL_ACCESS, FALSE, name)));
}

std::wstring runFolderClaimName(const std::wstring& runDirectory) {
    // Paths name one folder whatever their letter case; object names cannot hold a backslash
    // and are short, so the name carries a hash of the folder's path.
    std::wstring folder = runDirectory;
    CharUpperBuffW(folder.data(), DWORD(folder.size()));
    uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : folder) {
        hash ^= uint16_t(c);
        hash *= 1099511628211ull;
    }
    // Sixteen lower-case hexadecimal digits, by hand: a printf would bring the C library's whole
    // formatter into the executable.
    std::wstring name = L"Global\\Tarnwick-";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += L"0123456789abcdef"[(hash >> shift) & 0xF];
    return name;
}

bool claimRunFolder(const std::wstring& runDirectory) {
    // Held open on purpose, like the instance event. Another user's object cannot be opened
    // with the default rights: access denied means it exists.
    HANDLE claim = CreateMutexW(nullptr, FALSE, runFolderClaimName(runDirectory).c_str());
    const DWORD error = GetLastError();
    if (!claim)
        return error != ERROR_ACCESS_DENIED;
    return error != ERROR_ALREADY_EXISTS;
}

void createInstanceEvent(const char* name) {
    // Held open on purpose: its existence is the mark of this instance until the process ends.
    CreateEventA(nullptr, FALSE, FALSE, name);
}

} // namespace tarnwick::platform
