// Two parts of a hotkey's reaction that the system sets, measured on their own:
// - how long after another process's SendInput a key reads as down through GetAsyncKeyState, the
//   call the hotkey poll samples with: read on a timer as the program does, read every
//   millisecond, and read every millisecond from a thread that has never read a key before;
// - what a new thread's first cursor read costs against its second (a run plays on a new thread).
//   reaction_parts_bench.exe
// The key reader runs as a second process (this exe with "reader"); both share the performance
// counter, and a named mapping carries the mode and the moment the reader saw the key.
#include "bench_timing.h"

#include <mmsystem.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int presses = 30;
constexpr UINT probeKey = VK_F1;
constexpr DWORD holdMs = 60;
constexpr const wchar_t* mappingName = L"TarnwickReactionPartsBench";

enum class Mode : LONG { waiting, timer10, every1, freshThread1, quit };

struct Shared {
    volatile LONG mode;
    volatile LONG ready;
    volatile LONG64 seenTicks; // 0 until the reader sees the key down
};

int64_t ticks() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

bool keyDown() {
    return GetAsyncKeyState(int(probeKey)) < 0;
}

void noteIfDown(Shared& shared, bool down) {
    if (down && shared.seenTicks == 0)
        shared.seenTicks = ticks();
}

Shared* shared = nullptr;

void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
    noteIfDown(*shared, keyDown());
    if (Mode(shared->mode) != Mode::timer10)
        PostQuitMessage(0);
}

DWORD WINAPI readOnce(LPVOID result) {
    *static_cast<bool*>(result) = keyDown();
    return 0;
}

int reader() {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, mappingName);
    if (!mapping)
        return 1;
    shared =
        static_cast<Shared*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
    timeBeginPeriod(1);
    shared->ready = 1;
    for (;;) {
        switch (Mode(shared->mode)) {
        case Mode::waiting:
            Sleep(1);
            break;
        case Mode::timer10: {
            // As the program polls: a 10 ms thread timer on a thread that dispatches messages.
            const UINT_PTR timer = SetTimer(nullptr, 0, 10, &onTick);
            MSG msg;
            while (GetMessageW(&msg, nullptr, 0, 0) > 0)
                DispatchMessageW(&msg);
            KillTimer(nullptr, timer);
            break;
        }
        case Mode::every1:
            noteIfDown(*shared, keyDown());
            Sleep(1);
            break;
        case Mode::freshThread1: {
            bool down = false;
            HANDLE thread = CreateThread(nullptr, 0, &readOnce, &down, 0, nullptr);
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
            noteIfDown(*shared, down);
            Sleep(1);
            break;
        }
        case Mode::quit:
            return 0;
        }
    }
}

void sendKey(bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = WORD(probeKey);
    input.ki.wScan = WORD(MapVirtualKeyW(probeKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

double msOf(int64_t tickCount) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(tickCount) * 1000.0 / double(frequency.QuadPart);
}

void measure(Shared& state, Mode mode, const char* label) {
    state.mode = LONG(mode);
    std::vector<double> lags;
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        // Quiet, at a phase that differs from press to press.
        Sleep(250 + DWORD(i * 7 % 50));
        state.seenTicks = 0;
        const int64_t down = ticks();
        sendKey(true);
        while (state.seenTicks == 0 && msOf(ticks() - down) < 1000)
            Sleep(0);
        const int64_t seen = state.seenTicks;
        Sleep(DWORD(std::max(0.0, holdMs - msOf(ticks() - down))));
        sendKey(false);
        if (seen)
            lags.push_back(msOf(seen - down));
        else
            ++missed;
    }
    state.mode = LONG(Mode::waiting);
    if (lags.empty()) {
        std::printf("%-40s no press seen\n", label);
        return;
    }
    const tarnwick::bench::Spread spread = tarnwick::bench::spreadOf(lags);
    std::printf("%-40s median %6.1f ms  max %6.1f ms  (%zu presses, %d missed)\n", label,
                spread.median, spread.max, lags.size(), missed);
}

struct CursorReads {
    double first;
    double second;
};

DWORD WINAPI readCursorTwice(LPVOID result) {
    POINT cursor;
    const int64_t start = ticks();
    GetCursorPos(&cursor);
    const int64_t between = ticks();
    GetCursorPos(&cursor);
    *static_cast<CursorReads*>(result) = {msOf(between - start), msOf(ticks() - between)};
    return 0;
}

void measureCursorReads() {
    std::vector<double> firsts, seconds;
    for (int i = 0; i < presses; ++i) {
        CursorReads reads{};
        HANDLE thread = CreateThread(nullptr, 0, &readCursorTwice, &reads, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        firsts.push_back(reads.first);
        seconds.push_back(reads.second);
    }
    const tarnwick::bench::Spread first = tarnwick::bench::spreadOf(firsts);
    const tarnwick::bench::Spread second = tarnwick::bench::spreadOf(seconds);
    std::printf("GetCursorPos on a new thread, %d threads: first median %.2f ms max %.2f ms, "
                "second median %.2f ms max %.2f ms\n",
                presses, first.median, first.max, second.median, second.max);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "reader")
        return reader();

    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(Shared), mappingName);
    auto* state =
        static_cast<Shared*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" reader";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "the reader did not start\n");
        return 1;
    }
    while (!state->ready)
        Sleep(1);

    measure(*state, Mode::timer10, "10 ms thread timer (as the program)");
    measure(*state, Mode::every1, "every 1 ms, same thread");
    measure(*state, Mode::freshThread1, "every 1 ms, each read on a new thread");

    state->mode = LONG(Mode::quit);
    measureCursorReads();
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
