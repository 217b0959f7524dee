// The real program driven from outside: how long after its second an armed script's paste
// reaches the target window. The once-a-second check, the run's fixed wait of 100 ms and the
// 50 + 50 ms around its paste set the floor; the rest is the program's lateness.
//   schedule_lateness_bench.exe <Tarnwick.exe> <e2e_target.exe>
#include "bench_timing.h"
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/schedule_commands.h"
#include "driver/target_window.h"
#include "driver/tarnwick_run.h"

#include <cstdio>
#include <string>

using namespace e2e;

namespace {

constexpr int runs = 8;
constexpr int secondsAhead = 5;

std::wstring runTimeText(const LocalTime& t) {
    return std::to_wstring(t.year) + L"-" + std::to_wstring(t.month) + L"-" +
           std::to_wstring(t.day) + L" " + std::to_wstring(t.hour) + L":" +
           std::to_wstring(t.minute) + L":" + std::to_wstring(t.second);
}

} // namespace

int main() {
    moveCursor({1200, 900});
    TargetWindow target(L"e2e target", {700, 100, 400, 300});
    POINT inTarget{200, 150};
    ClientToScreen(target.handle(), &inTarget);
    const std::wstring position = std::to_wstring(inTarget.x) + L"," + std::to_wstring(inTarget.y);

    std::vector<double> lateness;
    int armedLate = 0;
    for (int i = 0; i < runs; ++i) {
        TarnwickRun run;
        // The time is stored with the script, so only arming stands between start and run.
        const ComingSecond due = secondsFromNow(secondsAhead);
        prepareScripts(run, {{.name = L"定时",
                              .runTime = runTimeText(due.time),
                              .steps = {{.position = position, .text = L"ab"}}}});
        const MainWindow window = waitForShownMainWindow(run.start());
        const size_t before = target.events().size();
        if (!window.handle() || !chooseFromListMenu(window, 0, ListMenuItem::arm)) {
            std::fprintf(stderr, "the program did not start or the script could not be armed\n");
            return 1;
        }
        // Armed after its second, a script plays at the next check: no measure of lateness.
        const bool armedInTime = performanceTicks() < due.ticks;
        const std::vector<TargetEvent> events =
            target.waitForEvents(before + 1, milliseconds(secondsAhead * 1000) + defaultTimeout);
        if (events.size() <= before) {
            std::fprintf(stderr, "run %d: no paste\n", i);
            continue;
        }
        if (armedInTime)
            lateness.push_back(double(events[before].ticks - due.ticks) * 1000.0 /
                               double(target.ticksPerSecond()));
        else
            ++armedLate;
        waitForRunToEnd(window);
    }
    if (lateness.empty())
        return 1;
    const tarnwick::bench::Spread spread = tarnwick::bench::spreadOf(lateness);
    std::printf("due second to the paste, %zu runs (%d armed too late to count): median %.1f ms, "
                "p99 %.1f ms (floor 200 ms, plus up to 1000 ms for the check's phase)\n",
                lateness.size(), armedLate, spread.median, spread.p99);
    return 0;
}
