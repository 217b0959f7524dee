#pragma once
// The script list: one row per script, eight text columns.
#include <array>

namespace tarnwick {

namespace scriptColumn {
enum : int {
    identifier = 0, // the hotkey binding's identifier while enabled; hidden
    name = 1,
    startHotkey = 2,
    loopCount = 3,
    state = 4, // "启用" or "停用"
    armed = 5, // "√" while a scheduled run is armed
    runTime = 6,
    done = 7, // "√" after the scheduled run has played
};
inline constexpr int count = 8;
} // namespace scriptColumn

struct ColumnLayout {
    const char* title;
    int width;
    bool centred;
};

inline constexpr std::array<ColumnLayout, scriptColumn::count> scriptTableLayout = {{
    {.title = "", .width = 0, .centred = false},
    {.title = "名称", .width = 120, .centred = false},
    {.title = "执行挂起", .width = 60, .centred = true},
    {.title = "执行次数", .width = 60, .centred = true},
    {.title = "状态", .width = 60, .centred = true},
    {.title = "定时", .width = 40, .centred = true},
    {.title = "执行时间", .width = 150, .centred = false},
    {.title = "完成", .width = 40, .centred = true},
}};

} // namespace tarnwick
