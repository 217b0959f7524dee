// The real program with long lists, driven from outside: for a catalogue of N scripts whose
// first script has N steps, the time from the process start to the catalogue shown with all
// its rows, from a double-click on the row to the editor shown with all the steps, from closing
// the editor to the main window shown again (both files saved), and from a start-hotkey press
// to the first injection; and the program's memory while the editor holds the steps.
//   long_lists_bench.exe <Tarnwick.exe> <e2e_target.exe> [N ...]
// N defaults to 1, 1000, 10000 and 100000. Up to 10,000 scripts each get their folder and
// settings file, as the program's own Add leaves them; beyond that only the first does.
#include "bench_timing.h"
#include "driver/buttons.h"
#include "driver/editor_window.h"
#include "driver/files.h"
#include "driver/list_file_bytes.h"
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace e2e;
using tarnwick::bench::nowMs;

namespace {

constexpr int presses = 5;
constexpr int scriptsWithFolders = 10000;
constexpr milliseconds patience = 600s;

const std::string settingsBytes = gbk(L"[启动热键]\r\n热键=F1\r\n[停止热键]\r\n热键=F2\r\n"
                                      L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=1\r\n");

std::wstring scriptName(int i) {
    return L"脚本" + std::to_wstring(i);
}

// N scripts; the first has N steps, each pressing A in the window under the cursor.
std::string prepare(const TarnwickRun& run, int n) {
    std::vector<std::vector<std::wstring>> catalogue, steps;
    for (int i = 0; i < n; ++i) {
        catalogue.push_back({L"", scriptName(i), L"F1", L"1", L"停用", L"×", L"", L"×"});
        steps.push_back({L"0,0", L"无事件", L"0", L"无事件", L"0", L"无内容", L"65", L"1"});
        if (i < scriptsWithFolders)
            writeFileBytes(run.dataDirectory() / scriptName(i) / (scriptName(i) + L".ini"),
                           settingsBytes);
    }
    writeFileBytes(run.dataDirectory() / scriptName(0) / (scriptName(0) + L".ini"), settingsBytes);
    const std::string stepBytes = listFileBytes(steps);
    writeFileBytes(run.dataDirectory() / scriptName(0) / (scriptName(0) + L".dat"), stepBytes);
    writeFileBytes(run.catalogueFile(), listFileBytes(catalogue));
    return stepBytes;
}

// Polls finely: the figures are in milliseconds.
template <class Condition> std::optional<double> msUntil(double since, Condition condition) {
    while (!condition()) {
        if (nowMs() - since > double(patience.count()))
            return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
    return nowMs() - since;
}

std::optional<double> firstInjectionMs(const TargetWindow& target, int64_t pressed) {
    for (const TargetEvent& event : target.events())
        if (event.kind == "keydown" && event.wParam == 'A' && event.ticks > pressed)
            return double(event.ticks - pressed) * 1000.0 / double(target.ticksPerSecond());
    return std::nullopt;
}

struct Memory {
    double committedMb = 0;
    double workingSetMb = 0;
};

std::optional<Memory> memoryOf(uint32_t processId) {
    HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process)
        return std::nullopt;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    const BOOL read = K32GetProcessMemoryInfo(
        process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    CloseHandle(process);
    if (!read)
        return std::nullopt;
    // wine leaves PrivateUsage at 0; PagefileUsage is the committed private memory there too.
    return Memory{double(counters.PagefileUsage) / (1 << 20),
                  double(counters.WorkingSetSize) / (1 << 20)};
}

std::string ms(std::optional<double> value) {
    if (!value)
        return "did not happen";
    char text[32];
    std::snprintf(text, sizeof text, "%.0f ms", *value);
    return text;
}

int measure(int n, const TargetWindow& target) {
    TarnwickRun run;
    const double preparing = nowMs();
    const std::string stepBytes = prepare(run, n);
    std::printf("N = %d (files written in %.1f s)\n", n, (nowMs() - preparing) / 1000);

    const double starting = nowMs();
    Process& process = run.start();
    MainWindow main{nullptr};
    const auto shown = msUntil(starting, [&] {
        if (!main.handle())
            main = waitForMainWindow(process, 0ms);
        return main.handle() && main.isVisible() && main.scriptTable().rowCount() == n;
    });
    std::printf("  start to the catalogue shown with its %d rows: %s\n", n, ms(shown).c_str());
    if (!shown)
        return 1;

    const Memory before = memoryOf(process.id()).value_or(Memory{});
    doubleClick(main.scriptTable().rowCentre(0));
    const double opening = nowMs();
    EditorWindow editor{nullptr};
    const auto opened = msUntil(opening, [&] {
        if (!editor.handle())
            editor = waitForEditorWindow(process, 0ms);
        return editor.handle() && editor.isVisible() && editor.stepTable().rowCount() == n;
    });
    std::printf("  double-click to the editor shown with its %d steps: %s\n", n,
                ms(opened).c_str());
    if (!opened)
        return 1;
    if (const auto memory = memoryOf(process.id()))
        std::printf("  memory with the editor open: %.1f MB committed (%.1f MB before opening), "
                    "%.1f MB working set (%.1f MB before)\n",
                    memory->committedMb, before.committedMb, memory->workingSetMb,
                    before.workingSetMb);
    else
        std::printf("  memory: not readable here\n");

    const double closing = nowMs();
    PostMessageW(editor.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    const auto closed = msUntil(closing, [&] { return !editor.isVisible() && main.isVisible(); });
    std::printf("  close to the main window shown again, files saved: %s; step file %s\n",
                ms(closed).c_str(),
                readFileBytes(run.dataDirectory() / scriptName(0) / (scriptName(0) + L".dat")) ==
                        stepBytes
                    ? "byte for byte as before"
                    : "CHANGED");

    // Selected with a click, as a user does, and given all the time a loaded machine takes.
    click(main.scriptTable().rowCentre(0));
    HWND start = main.button(L"启动");
    if (!waitUntil([&] { return IsWindowEnabled(start) != FALSE; }, patience)) {
        std::printf("  the row could not be selected\n");
        return 1;
    }
    clickButton(start);
    if (!waitUntil([&] { return main.scriptTable().cellText(0, scriptColumn::state) == L"启用"; },
                   patience)) {
        std::printf("  the script could not be enabled\n");
        return 1;
    }
    moveCursor(screenCentre(target.handle()));
    std::vector<double> reactions;
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        // Held until the run shows, so a poll held up on the loaded machine still sees it.
        const size_t seen = target.events().size();
        const int64_t pressed = pressHotkeyUntil(
            VK_F1, [&] { return !main.isVisible() || target.events().size() > seen; });
        std::optional<double> reaction;
        waitUntil([&] { return (reaction = firstInjectionMs(target, pressed)).has_value(); }, 60s);
        if (reaction)
            reactions.push_back(*reaction);
        else
            ++missed;
        // The run would take N tenths of a second: a second press stops it.
        if (!waitForRunToEnd(main, 0ms))
            pressHotkeyUntil(VK_F1, [&] { return main.isVisible(); });
        waitForRunToEnd(main, 60s);
    }
    if (reactions.empty()) {
        std::printf("  no press reached the target\n");
        return 1;
    }
    const tarnwick::bench::Spread spread = tarnwick::bench::spreadOf(reactions);
    std::printf("  key down to the first injection, %zu presses (%d missed): median %.1f ms, max "
                "%.1f ms\n",
                reactions.size(), missed, spread.median, spread.p99);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 1000, 10000, 100000};
    moveCursor({1200, 900});
    TargetWindow target(L"e2e target", {700, 600, 400, 300});
    int failures = 0;
    for (const int n : sizes) {
        failures += measure(n, target);
        std::fflush(stdout);
    }
    return failures;
}
