#pragma once
// Plays one script: loads its step file into the playback list, then walks the rows as many
// times as its loop count says, turning each into waits and injections. Two entries share
// the work: a start-hotkey press (each on a thread of its own) and a scheduled run (on the
// worker thread). One runner serves the whole process; every run reads the same run flags.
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
class TopLevelWindows;
class Waiter;
struct RunFlags;
struct ScreenPoint;
struct ScriptStep;
struct WindowCell;

namespace runner {
inline constexpr const char* runningCaption = "Tarnwick1.0--运行";
inline constexpr const char* stoppedCaption = "Tarnwick1.0--停止";
inline constexpr const char* trayTip = "Tarnwick";
// What a scheduled run leaves on the clipboard while it pastes.
inline constexpr const char* scheduledClipboardText = "1111111";
// A step whose window is not shown waits for it, looking again at this pace, this long at most.
inline constexpr int32_t windowCheckMs = 100;
inline constexpr int32_t windowWaitMs = 5000;
inline constexpr const char* windowMissingNotice = "找不到目标窗口,脚本已停止!";
} // namespace runner

class ScriptRunner {
  public:
    struct Parts {
        ListTable& scriptTable;  // the script list; must be safe to use from runner threads
        ListTable& playbackList; // 9 columns; only the runner touches it
        FileSystem& files;
        DataPaths paths;
        RunFlags& flags;
        InputPrimitives& input;
        Waiter& waiter;
        RunnerShell& shell;
        TopLevelWindows& windows;
    };
    explicit ScriptRunner(Parts parts) : parts_(std::move(parts)) {}

    // The routine bound to a start hotkey, with the binding identifier. Starts the script whose
    // column 0 holds the identifier, or stops whatever run is active.
    void playFromHotkey(int32_t identifier);
    // The script with this name; the caller has set both run flags to 1. Returns at run end.
    void playScheduled(const std::string& name);

  private:
    enum class TextEntry { typed, pasted };
    struct Lookup {
        int column;
        std::string text;
    };

    void beginRun();
    // The script's name.
    std::string loadPlaybackList(const Lookup& script);
    // Whether the script's steps follow their windows; read once, as a run starts.
    bool followsWindows(const std::string& name);
    // False when a step's window never came and the run stopped.
    bool playPasses(int32_t passes, TextEntry entry, bool followWindows);
    int playbackRowCount();
    ScriptStep playbackRow(int row);
    // False when the step's window never came: nothing of the step was played.
    bool playRow(const ScriptStep& step, TextEntry entry, bool followWindows, RunPace& pace);
    // The point of the step's window cell, waiting for its window; none when the run was
    // stopped or the window did not come, which `missing` tells.
    std::optional<ScreenPoint> windowPoint(const WindowCell& cell, RunPace& pace, bool& missing);
    void playMousePart(const ScriptStep& step, const std::optional<ScreenPoint>& point,
                       int32_t interval, RunPace& pace);
    void playWheelPart(const ScriptStep& step, RunPace& pace);
    void playTextPart(const std::string& text, TextEntry entry, RunPace& pace);
    void playKeyPart(const ScriptStep& step, int32_t interval, RunPace& pace);
    void endRun();

    Parts parts_;
    // The playback list is shared by every run. A reload must neither mix with another nor
    // change a row while a stopped run is still reading it, so loads and reads take turns.
    std::mutex playbackLock_;
};

} // namespace tarnwick
