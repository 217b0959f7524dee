#include "player/script_runner.h"

#include "player/fixed_waits.h"
#include "player/input_primitives.h"
#include "player/real_input.h"
#include "player/run_pace.h"
#include "player/runner_shell.h"
#include "player/waiter.h"
#include "player/window_lookup.h"
#include "storage/find_row.h"
#include "storage/lenient_integer.h"
#include "storage/list_file.h"
#include "storage/list_table.h"
#include "storage/marks.h"
#include "storage/script_settings.h"
#include "storage/script_step.h"
#include "support/tray_tips.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tarnwick {
namespace {

namespace column {
constexpr int binding = 0;
constexpr int name = 1;
constexpr int loopCount = 3;
} // namespace column

struct ButtonAction {
    const char* name;
    int32_t button;
    int32_t kind;
};
// The actions after the plain move, in the drop-down's order.
const std::array<ButtonAction, 8> buttonActions{{
    {step::mouseActionNames[1], mouse::left, mouse::click},
    {step::mouseActionNames[2], mouse::left, mouse::doubleClick},
    {step::mouseActionNames[3], mouse::left, mouse::down},
    {step::mouseActionNames[4], mouse::left, mouse::up},
    {step::mouseActionNames[5], mouse::right, mouse::click},
    {step::mouseActionNames[6], mouse::right, mouse::doubleClick},
    {step::mouseActionNames[7], mouse::right, mouse::down},
    {step::mouseActionNames[8], mouse::right, mouse::up},
}};

// The position cell split at every ","; a final empty piece is dropped, so "100," has no y.
std::optional<ScreenPoint> positionOf(const std::string& cell) {
    std::vector<std::string_view> pieces;
    std::string_view rest = cell;
    for (size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
        pieces.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    if (!rest.empty())
        pieces.push_back(rest);
    if (pieces.size() < 2)
        return std::nullopt;
    return ScreenPoint{lenientInteger(pieces[0]), lenientInteger(pieces[1])};
}

} // namespace

struct ScriptRunner::Run {
    Run(RunTicket ticket, TextEntry entry, RunPace pace, InputPrimitives& posted)
        : ticket(ticket), entry(entry), pace(pace), input(&posted) {}

    RunTicket ticket;
    TextEntry entry;
    RunPace pace;
    InputPrimitives* input; // the posted primitives, or realInput
    std::optional<RealInput> realInput;
    const char* stopNotice = nullptr; // why the run stopped itself, if it did
    bool followsWindows = false;      // steps with a window cell act in that window
    // Pressed by a "按住" row and not let go since, by button code.
    std::array<bool, 3> held{};
    ScreenPoint cursor; // where the last mouse step moved the cursor
    bool over = false;
};

void ScriptRunner::playFromHotkey(int32_t identifier, int64_t seenAtMicroseconds) {
    const Script script = scriptWhere(column::binding, std::to_string(identifier));
    RunFlags::Press press;
    {
        std::lock_guard<std::mutex> hold(windowLock_);
        press = parts_.flags.toggleFromHotkey(script.name);
        if (press.started) {
            beginRun();
        } else {
            // The stopped run never plays again, so the window comes back now, not at its end.
            parts_.shell.setCaption(runner::stoppedCaption);
        }
    }
    if (!press.started) {
        giveWindowBack(press.ticket);
        return;
    }
    Run run(press.ticket, TextEntry::typed, RunPace(parts_.waiter, seenAtMicroseconds),
            parts_.input);
    applyChoices(run, script.name);
    loadPlaybackList(script.name);
    // Whatever the thread sets up on its first injection is done now, inside the first wait.
    run.input->prepareThread();
    playPasses(run, lenientInteger(script.loops));
    endRun(run);
}

void ScriptRunner::playScheduled(const std::string& name, RunTicket ticket) {
    const Script script = scriptWhere(column::name, name);
    {
        std::lock_guard<std::mutex> hold(windowLock_);
        // Stopped before it began: whoever stopped it has the window.
        if (parts_.flags.playing(ticket))
            beginRun();
    }
    Run run(ticket, TextEntry::pasted, RunPace(parts_.waiter), parts_.input);
    applyChoices(run, script.name);
    loadPlaybackList(script.name);
    playPasses(run, lenientInteger(script.loops));
    endRun(run);
}

ScriptRunner::Script ScriptRunner::scriptWhere(int column, const std::string& text) {
    // Both cells are read at once, before the run starts: nothing read later can belong to
    // another row.
    const int row = findRow(parts_.scriptTable, column, text);
    return {parts_.scriptTable.cellText(row, column::name),
            parts_.scriptTable.cellText(row, column::loopCount)};
}

void ScriptRunner::beginRun() {
    parts_.shell.setWindowVisible(false);
    parts_.shell.showTrayIcon(trayTips::program);
    parts_.shell.setCaption(runner::runningCaption);
}

void ScriptRunner::loadPlaybackList(const std::string& name) {
    std::lock_guard<std::mutex> hold(playbackLock_);
    loadStepFile(parts_.playbackList, parts_.paths, name, parts_.files);
}

void ScriptRunner::applyChoices(Run& run, const std::string& name) {
    const std::string file = parts_.paths.settingsFile(name);
    run.followsWindows = readFlag(parts_.files, file, settings::followWindow);
    if (!readFlag(parts_.files, file, settings::realInput))
        return;
    run.realInput.emplace(parts_.input, parts_.systemInput, parts_.waiter);
    run.input = &*run.realInput;
}

int ScriptRunner::playbackRowCount() {
    std::lock_guard<std::mutex> hold(playbackLock_);
    return parts_.playbackList.rowCount();
}

ScriptStep ScriptRunner::playbackRow(int row) {
    std::lock_guard<std::mutex> hold(playbackLock_);
    return readStep(parts_.playbackList, row);
}

void ScriptRunner::playPasses(Run& run, int32_t passes) {
    // The window hides on its own thread: a click sent while it still shows would land on it.
    parts_.shell.awaitCalls(runner::shellWaitMs);
    for (int32_t pass = 0; pass < passes; ++pass) {
        const int rows = playbackRowCount();
        for (int row = 0; row < rows; ++row) {
            if (!waitThenTest(run, fixedWait::beforeRow))
                return;
            playRow(run, playbackRow(row));
        }
    }
}

void ScriptRunner::playRow(Run& run, const ScriptStep& s) {
    if (s[step::position].empty())
        return;
    std::optional<ScreenPoint> point = positionOf(s[step::position]);
    if (const std::optional<WindowCell> cell =
            run.followsWindows ? parseWindowCell(s[step::window]) : std::nullopt) {
        point = windowPoint(run, *cell);
        // Never blind: without its window nothing of the step is played.
        if (!point)
            return;
    }
    const int32_t interval = lenientInteger(s[step::interval]);
    playMousePart(run, s, point, interval);
    playWheelPart(run, s);
    if (s[step::text] != marks::noContent)
        playTextPart(run, s[step::text]);
    if (s[step::key] != marks::noEvent)
        playKeyPart(run, s, interval);
}

std::optional<ScreenPoint> ScriptRunner::windowPoint(Run& run, const WindowCell& cell) {
    for (int32_t waited = 0;; waited += runner::windowCheckMs) {
        const int64_t start = parts_.waiter.nowMicroseconds();
        if (const std::optional<ScreenPoint> point = pointInWindow(parts_.windows, cell)) {
            run.pace.spent(parts_.waiter.nowMicroseconds() - start);
            return point;
        }
        if (waited >= runner::windowWaitMs)
            break;
        if (!waitThenTest(run, runner::windowCheckMs))
            return std::nullopt;
    }
    run.over = true;
    run.stopNotice = runner::windowMissingNotice;
    return std::nullopt;
}

void ScriptRunner::playMousePart(Run& run, const ScriptStep& s,
                                 const std::optional<ScreenPoint>& point, int32_t interval) {
    const std::string& action = s[step::mouseAction];
    // Without both coordinates there is no point to act on.
    if (action == marks::noEvent || !point || !waitThenTest(run, interval))
        return;
    run.input->moveCursor(point->x, point->y);
    run.cursor = *point;
    const auto button = std::find_if(buttonActions.begin(), buttonActions.end(),
                                     [&](const ButtonAction& b) { return action == b.name; });
    if (button == buttonActions.end() || !waitThenTest(run, fixedWait::beforeButton))
        return;
    run.input->clickButton(button->button, button->kind, point->x, point->y);
    run.held[size_t(button->button)] = button->kind == mouse::down;
}

void ScriptRunner::playWheelPart(Run& run, const ScriptStep& s) {
    const std::string& action = s[step::wheelAction];
    WheelDirection direction;
    if (action == step::wheelUp)
        direction = WheelDirection::up;
    else if (action == step::wheelDown)
        direction = WheelDirection::down;
    else
        return;
    const int32_t notches = lenientInteger(s[step::wheelCount]);
    for (int32_t i = 0; i < notches; ++i) {
        if (!waitThenTest(run, fixedWait::beforeNotch))
            return;
        run.input->postWheel(run.input->windowUnderCursor(), direction);
    }
}

void ScriptRunner::playTextPart(Run& run, const std::string& text) {
    if (!waitThenTest(run, fixedWait::beforeText))
        return;
    // Real input types every text, a scheduled run's too, and leaves the clipboard alone.
    const bool real = run.realInput.has_value();
    const bool typed = run.entry == TextEntry::typed;
    if (!real)
        parts_.input.setClipboardText(typed ? text : runner::scheduledClipboardText);
    if (!waitThenTest(run, fixedWait::beforeTextEntry))
        return;
    const WindowHandle target = run.input->windowUnderCursor();
    if (typed || real)
        run.input->typeText(target, text, [&] { return mayInject(run); });
    else
        run.input->pasteText(target, text, true);
}

void ScriptRunner::playKeyPart(Run& run, const ScriptStep& s, int32_t interval) {
    const int32_t code = lenientInteger(s[step::key]);
    const int32_t presses = lenientInteger(s[step::keyCount]);
    for (int32_t i = 0; i < presses; ++i) {
        if (!waitThenTest(run, interval))
            return;
        run.input->postKey(run.input->windowUnderCursor(), code, KeyKind::press);
    }
}

bool ScriptRunner::mayInject(Run& run) {
    if (!run.over && !parts_.flags.playing(run.ticket))
        run.over = true;
    // Input the system drops would make a run that seems to play and does nothing.
    if (!run.over && run.input->refused()) {
        run.over = true;
        run.stopNotice = runner::refusedNotice;
    }
    return !run.over;
}

bool ScriptRunner::waitThenTest(Run& run, int32_t milliseconds) {
    if (!mayInject(run))
        return false;
    run.pace.wait(milliseconds);
    return mayInject(run);
}

void ScriptRunner::endRun(Run& run) {
    // A button left down would hold on to whatever window is under the cursor.
    for (const int32_t button : {mouse::left, mouse::right}) {
        if (run.held[size_t(button)])
            run.input->clickButton(button, mouse::up, run.cursor.x, run.cursor.y);
    }
    giveWindowBack(run.ticket, run.stopNotice);
}

void ScriptRunner::giveWindowBack(RunTicket run, const char* stopNotice) {
    std::lock_guard<std::mutex> hold(windowLock_);
    // A newer run owns the window by now: showing it would uncover that run.
    if (!parts_.flags.endRun(run))
        return;
    if (stopNotice)
        parts_.shell.setCaption(runner::stoppedCaption);
    parts_.shell.setWindowVisible(true);
    parts_.shell.removeTrayIcon();
    if (stopNotice)
        parts_.shell.showNotice(stopNotice);
}

} // namespace tarnwick
