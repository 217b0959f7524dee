// Walks through Tarnwick as the user guide does, with a prepared example script, and has each
// window photographed on the way: it names the shot and the screen rectangle in a file
// NAME.rect of the shots folder, and goes on once the photographer (scripts/screenshots.sh)
// has written NAME.png there.
//   screenshot_tour.exe TARNWICK_EXE SHOTS_FOLDER
#include "driver/editor_window.h"
#include "driver/files.h"
#include "driver/help_window.h"
#include "driver/list_file_bytes.h"
#include "driver/main_window.h"
#include "driver/message_box.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/popup_menu.h"
#include "driver/program_paths.h"
#include "driver/schedule_commands.h"
#include "driver/tarnwick_run.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// How long the photographer may take for one picture on a loaded machine.
constexpr milliseconds photographerTimeout = 60000ms;
// A window counts as painted once its pixels stay the same this long: longer than the
// editor's 200 ms cursor sampling, so the cursor field shows where the cursor rests.
constexpr milliseconds stillTime = 500ms;
constexpr milliseconds paintTimeout = 20000ms;

struct TourFailed {
    std::string what;
};

void require(bool condition, const char* what) {
    if (!condition)
        throw TourFailed{what};
}

// The pixels of the screen rectangle, for telling when a window has finished painting.
std::vector<unsigned char> screenPixels(const Rect& area) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, area.width, area.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.width, area.height, screen, area.x, area.y, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = area.width;
    info.bmiHeader.biHeight = -area.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> pixels(size_t(area.width) * size_t(area.height) * 4);
    GetDIBits(memory, bitmap, 0, UINT(area.height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool waitUntilStill(const Rect& area) {
    std::vector<unsigned char> last;
    auto changed = std::chrono::steady_clock::now();
    return waitUntil(
        [&] {
            std::vector<unsigned char> now = screenPixels(area);
            if (now != last)
                changed = std::chrono::steady_clock::now();
            last = std::move(now);
            return std::chrono::steady_clock::now() - changed >= stillTime;
        },
        paintTimeout);
}

Rect unite(const Rect& a, const Rect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

class Photographer {
  public:
    explicit Photographer(fs::path folder) : folder_(std::move(folder)) {}

    void shoot(const std::string& name, const Rect& area) {
        moveCursor({1270, 1010}); // out of the picture
        require(waitUntilStill(area), "the window does not stop changing");
        const fs::path picture = folder_ / (name + ".png");
        fs::remove(picture);
        const fs::path request = folder_ / (name + ".rect");
        {
            std::ofstream out(fs::path(request).concat(".new"));
            out << area.width << 'x' << area.height << '+' << area.x << '+' << area.y << '\n';
        }
        fs::rename(fs::path(request).concat(".new"), request);
        require(waitUntil([&] { return fs::exists(picture) && !fs::exists(request); },
                          photographerTimeout),
                "no picture taken");
        std::printf("shot %s\n", name.c_str());
        std::fflush(stdout);
    }

  private:
    fs::path folder_;
};

HWND shownWindow(const Process& process, const std::wstring& caption) {
    return waitFor([&]() -> HWND {
        HWND window = findTopWindow(process.id(), caption);
        return window && IsWindowVisible(window) ? window : nullptr;
    });
}

// The settings file a new script gets, with its start hotkey and loop count.
void writeSettings(const TarnwickRun& run, const std::wstring& name, const std::wstring& hotkey,
                   const std::wstring& loops) {
    writeFileBytes(run.dataDirectory() / name / (name + L".ini"),
                   gbk(L"[启动热键]\r\n热键=" + hotkey +
                       L"\r\n[停止热键]\r\n热键=F2\r\n"
                       L"[直接插入]\r\n是否=否\r\n[无限循环]\r\n循环=" +
                       loops + L"\r\n"));
}

void prepareExample(const TarnwickRun& run) {
    const StepRow click{.position = L"320,240", .mouseAction = L"左键单击", .interval = L"600"};
    const StepRow typing{.position = L"320,240", .interval = L"300", .text = L"你好，Tarnwick"};
    const StepRow enter{.position = L"320,240", .interval = L"300", .key = L"13", .keyCount = L"2"};
    const StepRow scroll{
        .position = L"320,400", .interval = L"500", .wheelAction = L"下滚动", .wheelCount = L"3"};
    prepareScripts(run, {{.name = L"记事本示例",
                          .hotkey = L"F2",
                          .loops = L"3",
                          .steps = {click, typing, enter, scroll}},
                         {.name = L"每日签到", .hotkey = L"F3"}});
    writeSettings(run, L"记事本示例", L"F2", L"3");
    writeSettings(run, L"每日签到", L"F3", L"1");
}

void tour(const fs::path& shots) {
    Photographer camera(shots);
    TarnwickRun run;
    prepareExample(run);
    Process& process = run.start();
    const MainWindow main = waitForShownMainWindow(process);
    require(main.handle(), "no main window");

    // The editor of the example script.
    click(main.scriptTable().rowCentre(0));
    doubleClick(main.scriptTable().rowCentre(0));
    const EditorWindow editor = waitForEditorWindow(process);
    require(editor.handle(), "no editor");
    editor.stepTable().selectRow(1);
    camera.shoot("editor", screenRect(editor.handle()));
    PostMessageW(editor.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    require(waitUntil([&] { return main.isVisible(); }), "the main window does not come back");

    // A run time, armed; a fixed one, so the pictures change only when the windows do.
    require(chooseFromListMenu(main, 0, ListMenuItem::setRunTime), "no list menu");
    HWND setTime = shownWindow(process, setTimeCaption);
    require(setTime, "no set-time window");
    require(setPickerTime(setTime, {2030, 1, 1, 8, 30, 0}), "picker not set");
    camera.shoot("set-time", screenRect(setTime));
    require(pressSetTimeOk(setTime), "the set-time window stays");
    require(chooseFromListMenu(main, 0, ListMenuItem::arm), "no list menu");
    require(enableScript(main, 0), "the script is not enabled");
    camera.shoot("main", screenRect(main.handle()));

    HWND help = openHelpWindow(process, main);
    require(help, "no help window");
    camera.shoot("help", screenRect(help));
    PostMessageW(help, WM_SYSCOMMAND, SC_CLOSE, 0);
    require(waitUntil([&] { return !IsWindowVisible(help); }), "the help window stays");

    // The tray: the main window closed into it, its menu open beside the icon.
    PostMessageW(main.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    require(waitUntil([&] { return !main.isVisible(); }) && waitForTrayIconCount(1), "no tray");
    HWND icon = trayIcons().front();
    // The icon's tip shows after a rest on the icon and would cover the menu in some pictures:
    // let it show first, so the click puts it away for the time the menu is open.
    moveCursor(screenCentre(icon));
    waitUntil([] {
        const std::vector<HWND> tips = topWindowsOfClass(L"tooltips_class32");
        return std::any_of(tips.begin(), tips.end(), [](HWND tip) { return IsWindowVisible(tip); });
    });
    click(screenCentre(icon), MouseButton::right);
    HWND menu = waitForPopupMenu();
    require(menu, "no tray menu");
    camera.shoot("tray-menu", unite(screenRect(GetAncestor(icon, GA_ROOT)), screenRect(menu)));
    chooseMenuItem(menu, 1);
    HWND about = waitForMessageBox(process.id(), L"关于软件");
    require(about, "no about box");
    camera.shoot("about", screenRect(about));
    pressOk(about);
}

} // namespace
} // namespace e2e

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot_tour TARNWICK_EXE SHOTS_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[2];
    try {
        e2e::tour(e2e::windowsPathFromUnix(std::wstring(folder.begin(), folder.end())));
    } catch (const e2e::TourFailed& failure) {
        std::fprintf(stderr, "screenshot tour: %s\n", failure.what.c_str());
        return 1;
    }
    return 0;
}
