// Start-up and shutdown of the real program: its data directories and catalogue, the single
// instance, hiding to the tray, the tray menu and the exit.
#include "driver/buttons.h"
#include "driver/files.h"
#include "driver/list_file_bytes.h"
#include "driver/main_window.h"
#include "driver/message_box.h"
#include "driver/mouse.h"
#include "driver/popup_menu.h"
#include "driver/tarnwick_run.h"
#include "driver/tray.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/process.h"
#include "platform/win32.h"
#include "support/tray_tips.h"
#include "tarnwick_version.h"

#include <sddl.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

namespace e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Optional;

// The values are the items' positions in the tray menu, counted from 0, as chooseMenuItem takes
// them: show window, about, exit.
enum TrayMenuItem { showWindowItem = 0, aboutItem = 1, exitItem = 2 };

// How long the program gets to show that something did not happen (no menu, no window).
constexpr milliseconds quietTime = 300ms;

class StartupTest : public ::testing::Test {
  protected:
    // Each test gets its own TarnwickRun. Its directories, catalogue file and every started
    // instance come from it, so tests do not see each other's data.
    TarnwickRun run;

    // Starts an instance and waits until its main window shows.
    std::pair<Process*, MainWindow> startShown() {
        // The process is returned as a pointer so the pair can be unpacked with a structured
        // binding. EXPECT rather than ASSERT is used because ASSERT only works in void functions,
        // so each caller asserts on the window handle itself.
        Process& process = run.start();
        const MainWindow window = waitForShownMainWindow(process);
        EXPECT_TRUE(window.handle()) << "no main window shown";
        return {&process, window};
    }

    // Closes the window as its close button does and waits until it has gone to the tray.
    static HWND closeToTray(const MainWindow& window) {
        // Posting SC_CLOSE takes the same system-command path as the caption's close button
        // without moving the mouse. Posting rather than sending leaves the test thread free to
        // poll.
        PostMessageW(window.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); })) << "window not hidden";
        // One icon is the expected count: the tests check that none exists while the window is
        // shown.
        EXPECT_TRUE(waitForTrayIconCount(1)) << "no tray icon";
        const std::vector<HWND> icons = trayIcons();
        // A null handle is returned when no icon appeared, so callers can stop with ASSERT_TRUE.
        return icons.empty() ? nullptr : icons.front();
    }

    // This is void so ASSERT_TRUE can end the calling test's step when no menu appears.
    static void chooseFromTrayMenu(HWND icon, TrayMenuItem item) {
        const Point at = screenCentre(icon);
        click(at, MouseButton::right);
        HWND menu = waitForPopupMenu();
        ASSERT_TRUE(menu) << "no tray menu";
        const Rect place = screenRect(menu);
        // The menu's top-left corner must sit 3 pixels right of and below the click point, e.g. a
        // click at (1800, 1050) puts the menu at (1803, 1053).
        EXPECT_EQ((Point{place.x, place.y}), (Point{at.x + 3, at.y + 3}));
        chooseMenuItem(menu, item);
        // Waiting for the menu to close keeps the caller's next checks from seeing it. The loop in
        // TrayIconAndMenuShowTheWindowOnlyWhenAsked counts an open menu as a failure.
        ASSERT_TRUE(waitUntil([] { return !isPopupMenuOpen(); })) << "tray menu stays open";
    }
};

TEST_F(StartupTest, FirstStartCreatesTheDataDirectoriesAndShowsAnEmptyTable) {
    auto [process, window] = startShown();
    ASSERT_TRUE(window.handle());
    // A fresh run has neither directory before start, so both must be made by the program.
    EXPECT_TRUE(std::filesystem::is_directory(run.dataDirectory()));
    EXPECT_TRUE(std::filesystem::is_directory(run.imageDirectory()));
    // With no catalogue there are no rows.
    EXPECT_EQ(window.scriptTable().rowCount(), 0);
    // Nothing is saved at start: there is no catalogue until a command writes one.
    EXPECT_FALSE(std::filesystem::exists(run.catalogueFile()));
}

TEST_F(StartupTest, ScriptTableHasItsEightColumns) {
    auto [process, window] = startShown();
    ASSERT_TRUE(window.handle());
    // One matcher per column checks title, width and alignment together.
    const auto column = [](std::wstring title, int width, Alignment alignment) {
        return ::testing::AllOf(::testing::Field(&ListColumn::title, title),
                                ::testing::Field(&ListColumn::width, width),
                                ::testing::Field(&ListColumn::alignment, alignment));
    };
    // The first column has no title and zero width. The catalogue cases below show values such as
    // 1000001 and 12,34 kept in it.
    EXPECT_THAT(
        window.scriptTable().columns(),
        ElementsAre(
            column(L"", 0, Alignment::left), column(L"名称", 120, Alignment::left),
            column(L"执行挂起", 60, Alignment::centre), column(L"执行次数", 60, Alignment::centre),
            column(L"状态", 60, Alignment::centre), column(L"定时", 40, Alignment::centre),
            column(L"执行时间", 150, Alignment::left), column(L"完成", 40, Alignment::centre)));
}

TEST_F(StartupTest, CatalogueRowsLoadNormalised) {
    struct Case {
        const char* what;
        ListRow saved;
        ListRow shown;
    };
    // In the first case, 启用 becomes 停用, 1000001 becomes empty and the √ in column 5 becomes ×,
    // while the completion √ in column 7 stays.
    const Case cases[] = {
        {"an enabled row loses its binding and schedule mark, keeps its done mark",
         {L"1000001", L"甲", L"F1", L"3", L"启用", L"√", L"2024-05-06 07:08:09", L"√"},
         {L"", L"甲", L"F1", L"3", L"停用", L"×", L"2024-05-06 07:08:09", L"√"}},
        {"a disabled row loses its row number and both marks",
         {L"1", L"beta", L"F2", L"1", L"停用", L"√", L"", L"√"},
         {L"", L"beta", L"F2", L"1", L"停用", L"×", L"", L"×"}},
        {"a row with another state keeps its marks and a column 0 with a comma",
         {L"12,34", L"gamma", L"F3", L"2", L"运行", L"√", L"", L"√"},
         {L"12,34", L"gamma", L"F3", L"2", L"运行", L"√", L"", L"√"}},
        {"a short row gets empty cells",
         {L"", L"delta", L"F4"},
         {L"", L"delta", L"F4", L"", L"", L"", L"", L""}},
    };
    // All cases go into one catalogue so a single start checks them. Table rows are expected in
    // file order.
    std::vector<ListRow> saved, shown;
    for (const Case& c : cases) {
        saved.push_back(c.saved);
        shown.push_back(c.shown);
    }
    const std::string catalogue = listFileBytes(saved);
    // data is there but img is missing: start-up creates img.
    writeFileBytes(run.catalogueFile(), catalogue);

    auto [process, window] = startShown();
    ASSERT_TRUE(window.handle());
    const std::vector<ListRow> rows = window.scriptTable().rows();
    // The size is asserted first so the loop cannot index past the shown rows.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_THAT(rows[i], ElementsAreArray(cases[i].shown)) << cases[i].what;
    EXPECT_TRUE(std::filesystem::is_directory(run.imageDirectory()));
    // Loading normalises the table, not the file.
    EXPECT_THAT(readFileBytes(run.catalogueFile()), Optional(catalogue));
}

TEST_F(StartupTest, AStartOnAFolderAnotherUsersCopyRunsOnIsRefused) {
    // Another logged-on user's copy holds the folder's claim; its rights keep this user out,
    // and the instance event, which lives in that user's session, is not seen at all.
    PSECURITY_DESCRIPTOR noAccess = nullptr;
    // "D:" is a DACL with no entries, which grants no access to anyone.
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:", SDDL_REVISION_1,
                                                                     &noAccess, nullptr));
    // The handle is not inheritable, so the started program cannot receive it.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, noAccess, FALSE};
    const std::wstring claim = tarnwick::platform::runFolderClaimName(run.directory().wstring());
    HANDLE otherUsersCopy = CreateMutexW(&attributes, FALSE, claim.c_str());
    // The descriptor is only needed while the mutex is created, and it is freed before the check
    // so a failure does not leak it.
    LocalFree(noAccess);
    ASSERT_TRUE(otherUsersCopy);

    Process& second = run.start();
    HWND box = waitForMessageBox(second.id(), L"错误");
    ASSERT_TRUE(box) << "no refusal";
    EXPECT_EQ(messageBoxText(box), L"禁止多开!");
    pressOk(box);
    // Even a refused start ends with exit code 0.
    EXPECT_THAT(second.waitForExit(), Optional(0u));
    // The refusal comes before start-up makes any data directory.
    EXPECT_FALSE(std::filesystem::exists(run.dataDirectory()));

    // Once that copy has ended, the folder is free.
    CloseHandle(otherUsersCopy);
    auto [process, window] = startShown();
    EXPECT_TRUE(window.handle());
}

TEST_F(StartupTest, SecondStartIsRefusedAndTheFirstKeepsRunning) {
    auto [first, window] = startShown();
    ASSERT_TRUE(window.handle());

    Process& second = run.start();
    HWND box = waitForMessageBox(second.id(), L"错误");
    ASSERT_TRUE(box) << "no refusal from the second instance";
    EXPECT_EQ(messageBoxText(box), L"禁止多开!");
    // The refusal comes while the main window is being created, before it is shown.
    HWND secondWindow = findTopWindow(second.id(), mainWindowCaption);
    // A hidden second window may already exist. Only a visible one fails the test.
    EXPECT_FALSE(secondWindow && IsWindowVisible(secondWindow));
    pressOk(box);
    EXPECT_THAT(second.waitForExit(), Optional(0u));

    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(window.isVisible());
    // The first instance shows no error box of its own.
    EXPECT_FALSE(findTopWindow(first->id(), L"错误"));
}

TEST_F(StartupTest, ClosingHidesTheWindowIntoTheTray) {
    auto [process, window] = startShown();
    ASSERT_TRUE(window.handle());
    // No icon while the window is shown, so the icon counted after closing is the one closing
    // made.
    ASSERT_TRUE(trayIcons().empty()) << "a tray icon before the window was closed";

    HWND icon = closeToTray(window);
    ASSERT_TRUE(icon);
    // The tip is converted with gbk before it is compared with the program's own tip constant.
    EXPECT_EQ(gbk(trayIconTip(icon)), tarnwick::trayTips::program);
    // The window still exists; it is only hidden.
    EXPECT_TRUE(IsWindow(window.handle()));
    // An empty result after quietTime means the process is still running.
    EXPECT_FALSE(process->waitForExit(quietTime));

    // Closing it again while hidden changes nothing: still one icon.
    PostMessageW(window.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(process->waitForExit(quietTime));
    // A second close adds no second icon.
    EXPECT_EQ(trayIcons().size(), 1u);
}

TEST_F(StartupTest, TrayIconAndMenuShowTheWindowOnlyWhenAsked) {
    struct Case {
        const char* what;
        std::function<void(HWND icon)> act;
        bool shows;
    };
    const Case cases[] = {
        {"a single left click does nothing", [](HWND icon) { click(screenCentre(icon)); }, false},
        {"a double click shows the window", [](HWND icon) { doubleClick(screenCentre(icon)); },
         true},
        {"show window shows it", [](HWND icon) { chooseFromTrayMenu(icon, showWindowItem); }, true},
    };
    auto [process, window] = startShown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the window hidden in the tray. The first pass closes the freshly
        // shown window.
        if (window.isVisible())
            closeToTray(window);
        const std::vector<HWND> icons = trayIcons();
        ASSERT_EQ(icons.size(), 1u);
        c.act(icons.front());
        if (c.shows)
            EXPECT_TRUE(waitUntil([&] { return window.isVisible(); }));
        else
            EXPECT_FALSE(
                waitUntil([&] { return window.isVisible() || isPopupMenuOpen(); }, quietTime));
        EXPECT_TRUE(process->isRunning());
        EXPECT_EQ(trayIcons().size(), 1u) << "the icon stays";
    }
}

TEST_F(StartupTest, AboutNamesTheProgramItsVersionAndItsDataFolder) {
    auto [process, window] = startShown();
    HWND icon = closeToTray(window);
    ASSERT_TRUE(icon);

    chooseFromTrayMenu(icon, aboutItem);
    HWND box = waitForMessageBox(process->id(), L"关于软件");
    ASSERT_TRUE(box) << "no about box";
    const std::wstring text = messageBoxText(box);
    EXPECT_THAT(text, HasSubstr(L"Tarnwick " TARNWICK_VERSION_TEXT));
    // The about text includes the full data directory path of this run.
    EXPECT_THAT(text, HasSubstr(run.dataDirectory().wstring()));
    pressOk(box);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); })) << "about box stays";
    // Answering the about box must leave the main window hidden in the tray.
    EXPECT_FALSE(window.isVisible()) << "about showed the main window";
    EXPECT_TRUE(process->isRunning());
}

TEST_F(StartupTest, ExitFromTheTrayMenuEndsTheProcessAndANewStartWorks) {
    auto [process, window] = startShown();
    HWND icon = closeToTray(window);
    ASSERT_TRUE(icon);

    chooseFromTrayMenu(icon, exitItem);
    // Exit from the tray ends the process with code 0 and removes its icon.
    EXPECT_THAT(process->waitForExit(), Optional(0u));
    EXPECT_TRUE(waitForTrayIconCount(0));

    // The single-instance mark went with the process.
    Process& next = run.start();
    // The new instance only needs to create its main window without an error box. That shows the
    // earlier instance's single-instance claim was released.
    EXPECT_TRUE(waitForMainWindow(next).handle());
    EXPECT_FALSE(findTopWindow(next.id(), L"错误"));
}

TEST_F(StartupTest, MainWindowHasItsPlaceSizeAndControls) {
    auto [process, window] = startShown();
    ASSERT_TRUE(window.handle());
    // The window's screen rectangle is x 50, y 50, 636 wide, 340 high.
    EXPECT_EQ(screenRect(window.handle()), (Rect{50, 50, 636, 340}));

    struct Control {
        const wchar_t* caption;
        Rect place;
        bool enabled;
    };
    // The places are in the main window's client area. The five buttons are 72 by 30, each 90
    // pixels right of the last (8, 98, 188, 278, 368). 停用 starts disabled.
    const Control buttons[] = {
        {L"启动", {8, 10, 72, 30}, true},       {L"停用", {98, 10, 72, 30}, false},
        {L"添加脚本", {188, 10, 72, 30}, true}, {L"删除脚本", {278, 10, 72, 30}, true},
        {L"使用说明", {368, 10, 72, 30}, true}, {L"脚本区", {0, 51, 630, 260}, true},
    };
    for (const Control& control : buttons) {
        HWND button = window.button(control.caption);
        ASSERT_TRUE(button) << "no control "
                            << testing::PrintToString(std::wstring(control.caption));
        // rectInClientOf gives each control's place relative to the main window's client area, not
        // the screen.
        EXPECT_EQ(rectInClientOf(button, window.handle()), control.place);
        EXPECT_EQ(isEnabled(button), control.enabled);
    }

    HWND group = window.scriptGroup();
    HWND table = window.scriptTable().handle();
    ASSERT_TRUE(group);
    ASSERT_TRUE(table);
    // The table's place is given inside the group box that holds it.
    const Rect tableOnScreen = screenRect(table), groupOnScreen = screenRect(group);
    // The table's offset is taken from the two screen rectangles, so it is relative to the group
    // box's outer corner.
    EXPECT_EQ((Rect{tableOnScreen.x - groupOnScreen.x, tableOnScreen.y - groupOnScreen.y,
                    tableOnScreen.width, tableOnScreen.height}),
              (Rect{8, 18, 616, 238}));
}

} // namespace
} // namespace e2e
