// How closely a recorded script keeps the recorded pace when it plays: the real program records
// a little over 30 s of clicks, Enter presses and wheel notches into the target window, the
// script is saved and played with its hotkey, and each replayed input's time since the first
// one is set against the recorded input's.
//   record_timing_bench.exe <Tarnwick.exe> <e2e_target.exe>
#include "bench_timing.h"
#include "driver/buttons.h"
#include "driver/keyboard.h"
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/recording.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace e2e;

namespace {

constexpr int inputs = 32;

// Gaps of 300 to 1800 ms in a fixed, uneven order.
milliseconds gapBefore(int i) {
    return milliseconds(300 + (i * 373) % 1500);
}

Point onTarget(const TargetWindow& target, Point client) {
    POINT point{client.x, client.y};
    ClientToScreen(target.handle(), &point);
    return {point.x, point.y};
}

double msBetween(const TargetWindow& target, int64_t from, int64_t to) {
    return double(to - from) * 1000.0 / double(target.ticksPerSecond());
}

} // namespace

int main() {
    TargetWindow target(L"e2e target", {100, 820, 900, 180});
    TarnwickRun run;
    Process& process = run.start();
    MainWindow main = waitForShownMainWindow(process);
    EditorWindow editor = openNewScript(process, main, L"pace");
    if (!editor.handle() || !startRecording(editor))
        return 1;

    const double began = tarnwick::bench::nowMs();
    // A user takes a moment to reach the target, and the run keeps that pause: under wine a
    // click right at the start of a run can be lost while the main window is hiding.
    std::this_thread::sleep_for(1000ms);
    for (int i = 0; i < inputs; ++i) {
        if (i > 0)
            std::this_thread::sleep_for(gapBefore(i));
        switch (i % 4) {
        case 0:
        case 1:
            sendMove(onTarget(target, {20 + 25 * i, 40 + 3 * i}));
            buttonDown();
            buttonUp();
            break;
        case 2:
            pressKey(VK_RETURN, 30ms);
            break;
        default:
            turnWheel(-1);
            break;
        }
    }
    const double recordedSeconds = (tarnwick::bench::nowMs() - began) / 1000;
    if (!stopRecording(editor))
        return 2;
    const std::vector<ReplayableInput> recorded = replayableInput(target.events());
    clickButton(editor.confirmButton());
    PostMessageW(editor.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    if (!waitUntil([&] { return main.isVisible(); }) || !enableScript(main, 0))
        return 3;
    const int64_t pressed = pressHotkeyUntil(VK_F1, [&] { return !main.isVisible(); });
    if (!waitForRunToShow(main) || !waitForRunToEnd(main, 120000ms))
        return 4;
    std::vector<TargetEvent> events = target.events();
    std::erase_if(events, [&](const TargetEvent& e) { return e.ticks < pressed; });
    const std::vector<ReplayableInput> played = replayableInput(events);

    std::printf("recorded %.1f s, %zu inputs reached the target; played %zu\n", recordedSeconds,
                recorded.size(), played.size());
    if (played.size() != recorded.size() || recorded.empty()) {
        for (size_t i = 0; i < std::max(recorded.size(), played.size()); ++i)
            std::printf("  %-16s %s\n", i < recorded.size() ? recorded[i].what.c_str() : "",
                        i < played.size() ? played[i].what.c_str() : "");
        return 5;
    }
    std::vector<double> errors;
    for (size_t i = 0; i < recorded.size(); ++i) {
        if (played[i].what != recorded[i].what)
            return 6;
        const double wanted = msBetween(target, recorded.front().ticks, recorded[i].ticks);
        const double got = msBetween(target, played.front().ticks, played[i].ticks);
        errors.push_back(got - wanted);
    }
    std::vector<double> sizes;
    for (double e : errors)
        sizes.push_back(std::fabs(e));
    const tarnwick::bench::Spread spread = tarnwick::bench::spreadOf(sizes);
    std::printf("played minus recorded time since the first input, %zu inputs over %.1f s:\n",
                errors.size(),
                msBetween(target, recorded.front().ticks, recorded.back().ticks) / 1000);
    std::printf("  |error| median %.1f ms, p99 %.1f ms; at the last input %+.1f ms\n",
                spread.median, spread.p99, errors.back());
    for (size_t i = 0; i < errors.size(); ++i)
        std::printf("  %-16s %+7.1f ms\n", recorded[i].what.c_str(), errors[i]);
    return 0;
}
