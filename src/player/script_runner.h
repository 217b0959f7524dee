#pragma once
// Plays one script: loads its step file into the playback list, then walks the rows as many
// times as its loop count says, turning each into waits and injections. Two entries share
// the work: a start-hotkey press (each on a thread of its own) and a scheduled run (on the
// worker thread). One runner serves the whole process; every run reads the same run flags.
//
// A run ends at its first failed play test, wherever it is: a stopped run skips everything
// left, lets go of any mouse button it still holds, and never injects again.
//
// A script whose settings choose real input plays its keys, text and wheel notches through the
// system input queue. The system may refuse that input: the run then stops and, once the main
// window is back, says so.
#include "player/run_flags.h"
#include "storage/data_paths.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace tarnwick {

class FileSystem;
class InputPrimitives;
class ListTable;
class RunPace;
class RunnerShell;
class SystemInput;
class TopLevelWindows;
class Waiter;
struct ScreenPoint;
struct ScriptStep;
struct WindowCell;

namespace runner {
inline constexpr const char* runningCaption = "Tarnwick1.0--运行";
inline constexpr const char* stoppedCaption = "Tarnwick1.0--停止";
// What a scheduled run leaves on the clipboard while it pastes.
inline constexpr const char* scheduledClipboardText = "1111111";
inline constexpr const char* refusedNotice = "目标窗口拒绝了输入,脚本已停止!";
// A step whose window is not shown waits for it, looking again at this pace, this long at most.
inline constexpr int32_t windowCheckMs = 100;
inline constexpr int32_t windowWaitMs = 5000;
inline constexpr const char* windowMissingNotice = "找不到目标窗口,脚本已停止!";
// How long the first row waits at most for the main window to have hidden.
inline constexpr int32_t shellWaitMs = 5000;
} // namespace runner

class ScriptRunner {
  public:
    struct Parts {
        ListTable& scriptTable;  // the script list in memory; read under its lock, any thread
        ListTable& playbackList; // 9 columns; only the runner touches it
        FileSystem& files;
        DataPaths paths;
        RunFlags& flags;
        InputPrimitives& input;
        SystemInput& systemInput; // the queue of real input
        Waiter& waiter;
        RunnerShell& shell;
        TopLevelWindows& windows;
    };
    explicit ScriptRunner(Parts parts) : parts_(std::move(parts)) {}

    // The routine bound to a start hotkey, with the binding identifier. Starts the script whose
    // column 0 holds the identifier, or stops whatever run is active. The first row's wait
    // counts from the moment the press was seen (on the waiter's clock), so the time to reach
    // the runner and the run's start-up are spent inside it.
    void playFromHotkey(int32_t identifier, int64_t seenAtMicroseconds);
    // The script with this name, as the run the caller started with RunFlags::startScheduled.
    // Returns at run end.
    void playScheduled(const std::string& name, RunTicket run);

  private:
    enum class TextEntry { typed, pasted };
    struct Script {
        std::string name;
        std::string loops;
    };
    struct Run;

    // The script of the row whose cell in the column holds the text; empty texts for none.
    Script scriptWhere(int column, const std::string& text);
    // Hides the window behind a tray icon and sets the caption.
    void beginRun();
    void loadPlaybackList(const std::string& name);
    // The script's choices, read as the run starts: real input when its settings ask for it,
    // else the posted primitives; and whether steps with a window cell act in that window.
    void applyChoices(Run& run, const std::string& name);
    void playPasses(Run& run, int32_t passes);
    int playbackRowCount();
    ScriptStep playbackRow(int row);
    // Each part returns early once the run is over.
    void playRow(Run& run, const ScriptStep& step);
    // The point of the step's window cell, once its window shows; none when the run was
    // stopped, or when the window did not come in time, which stops the run with a notice.
    std::optional<ScreenPoint> windowPoint(Run& run, const WindowCell& cell);
    void playMousePart(Run& run, const ScriptStep& step, const std::optional<ScreenPoint>& point,
                       int32_t interval);
    void playWheelPart(Run& run, const ScriptStep& step);
    void playTextPart(Run& run, const std::string& text);
    void playKeyPart(Run& run, const ScriptStep& step, int32_t interval);
    // The play test; once it fails the run is over for good.
    bool mayInject(Run& run);
    // Waits, unless the run is over, then makes the play test.
    bool waitThenTest(Run& run, int32_t milliseconds);
    void endRun(Run& run);
    // Shows the window and removes the tray icon, unless a newer entry owns them by now. A run
    // that stopped for a reason of its own shows as stopped and tells the reason after.
    void giveWindowBack(RunTicket run, const char* stopNotice = nullptr);

    Parts parts_;
    // Changes of the run flags' owner and the window calls that go with them take turns, so the
    // calls reach the window in the order the owners changed: a stop that gives the window back
    // can never be followed by the hiding of the run it stopped.
    std::mutex windowLock_;
    // The playback list is shared by every run. A reload must neither mix with another nor
    // change a row while a stopped run is still reading it, so loads and reads take turns.
    std::mutex playbackLock_;
};

} // namespace tarnwick
