#pragma once
// The process-wide state every window and thread shares. Created once at start-up and never
// destroyed: runner and worker threads may still use it when the process ends, and the system
// reclaims it then.
#include "app/watcher_capture_keys.h"
#include "editor/edit_context.h"
#include "editor/editor_memory.h"
#include "hotkeys/hotkey_watcher.h"
#include "platform/run_directory.h"
#include "platform/win32_file_system.h"
#include "platform/win32_hotkey_platform.h"
#include "platform/win32_input_primitives.h"
#include "platform/win32_precise_delay.h"
#include "platform/win32_system_input.h"
#include "platform/win32_thread_primitives.h"
#include "platform/win32_top_level_windows.h"
#include "player/run_flags.h"
#include "schedule/schedule_slots.h"
#include "storage/data_paths.h"
#include "storage/memory_table.h"
#include "storage/script_table.h"
#include "support/worker_thread.h"

namespace tarnwick {

struct ProcessParts {
    explicit ProcessParts(const platform::RunDirectory& run)
        : runDirectory(run), files(run), paths(run.text()) {}

    platform::RunDirectory runDirectory;
    platform::Win32FileSystem files;
    DataPaths paths;
    RunFlags runFlags;
    // The script list: the main window shows it, runs and the schedule check read it from their
    // own threads.
    MemoryTable scriptTable{scriptColumn::count};
    // Every run loads its steps here; nothing ever shows it. Nine columns: step files fill
    // eight of them.
    MemoryTable playbackList{9};
    EditContext editContext;
    EditorMemory editorMemory;
    platform::Win32ThreadPrimitives threadPrimitives;
    WorkerThread worker{threadPrimitives};
    ScheduleSlots scheduleSlots;
    platform::Win32KeyStates keyStates;
    platform::Win32ThreadTimers timers;
    platform::Win32Threads threads;
    platform::Win32Waiter waiter;
    // Created on the user-interface thread, which runs its poll. Reading only the modifiers
    // and the registry's keys fires exactly as reading all 255 does, at a fraction of the cost.
    HotkeyWatcher watcher{{keyStates, timers, threads, waiter}, KeySampling::registryKeys};
    WatcherCaptureKeys captureKeys{watcher};
    platform::Win32InputPrimitives input;
    platform::Win32SystemInput systemInput;
    platform::Win32TopLevelWindows topLevelWindows;
};

} // namespace tarnwick
