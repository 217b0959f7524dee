// Every window of the real program at the display's scaling (the test script runs these at
// 96, 120, 144 and 192 DPI): sizes and column widths scaled from their 96-DPI values, every
// control inside its window and clear of the others, every text whole; and the points the
// editor captures in screen pixels.
#include "driver/buttons.h"
#include "driver/dpi_change.h"
#include "driver/editor_typing.h"
#include "driver/editor_window.h"
#include "driver/keyboard.h"
#include "driver/layout_faults.h"
#include "driver/main_window.h"
#include "driver/mouse.h"
#include "driver/play_commands.h"
#include "driver/play_scripts.h"
#include "driver/schedule_commands.h"
#include "driver/tarnwick_run.h"
#include "driver/window_finding.h"
#include "driver/window_geometry.h"
#include "platform/win32.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace e2e {
namespace {

using ::testing::IsEmpty;

constexpr wchar_t nameBoxTitle[] = L"脚本名称";

class LayoutTest : public ::testing::Test {
  protected:
    TarnwickRun run;
    Process* process = nullptr;

    // The main window once it shows; null if it does not.
    MainWindow startProgram() {
        process = &run.start();
        return waitForShownMainWindow(*process);
    }

    HWND waitForShownWindow(const std::wstring& caption) const {
        HWND window = waitForTopWindow(process->id(), caption);
        if (!window || !waitUntil([&] { return IsWindowVisible(window) != FALSE; }))
            return nullptr;
        return window;
    }

    // Tells the window it is on a monitor of a higher DPI, suggesting its 96-DPI size scaled
    // there, and waits until it has taken the suggested rectangle.
    static int moveToHigherDpi(HWND window, int width, int height) {
        const int dpi = screenDpi() + 48;
        const Rect before = screenRect(window);
        const Rect suggested{before.x, before.y, MulDiv(width, dpi, 96), MulDiv(height, dpi, 96)};
        EXPECT_TRUE(sendDpiChange(window, dpi, suggested));
        EXPECT_TRUE(waitUntil([&] { return screenRect(window) == suggested; }))
            << screenRect(window) << " after " << suggested << " was suggested";
        return dpi;
    }

    // The outer size is the 96-DPI one scaled: exact at 96 DPI; elsewhere the title bar and
    // frame are the system's, scaled by its own rounding, so a few pixels either way.
    static void expectScaledSize(HWND window, int width, int height) {
        const Rect outer = screenRect(window);
        const int slack = screenDpi() == 96 ? 0 : 4;
        EXPECT_LE(std::abs(outer.width - scaledToScreen(width)), slack)
            << outer << " for " << width << "x" << height << " at " << screenDpi() << " DPI";
        EXPECT_LE(std::abs(outer.height - scaledToScreen(height)), slack)
            << outer << " for " << width << "x" << height << " at " << screenDpi() << " DPI";
    }

    static void expectColumnWidths(const RemoteListView& list, const std::vector<int>& widths,
                                   int dpi = screenDpi()) {
        std::vector<int> expected, shown;
        for (int width : widths)
            expected.push_back(MulDiv(width, dpi, 96));
        for (const ListColumn& column : list.columns())
            shown.push_back(column.width);
        EXPECT_EQ(shown, expected);
    }
};

TEST_F(LayoutTest, MainWindowIsScaledAndWhole) {
    const MainWindow main = startProgram();
    ASSERT_TRUE(main.handle()) << "no main window shown";
    const Rect outer = screenRect(main.handle());
    EXPECT_EQ((Point{outer.x, outer.y}), (Point{scaledToScreen(50), scaledToScreen(50)}));
    expectScaledSize(main.handle(), 636, 340);
    expectColumnWidths(main.scriptTable(), {0, 120, 60, 60, 60, 40, 150, 40});
    EXPECT_THAT(layoutFaults(main.handle()), IsEmpty());
}

TEST_F(LayoutTest, InputBoxAndEditorAreWholeAndTheEditorCapturesScreenPixels) {
    const MainWindow main = startProgram();
    ASSERT_TRUE(main.handle()) << "no main window shown";
    clickButton(main.button(L"添加脚本"));
    HWND box = waitForShownWindow(nameBoxTitle);
    ASSERT_TRUE(box) << "no input box";
    EXPECT_THAT(layoutFaults(box), IsEmpty());
    HWND edit = descendantsOfClass(box, L"Edit").at(0);
    click(screenCentre(edit));
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() == edit; })) << "the click gave no focus";
    settleInput();
    typeCharacters(L"abc");
    ASSERT_TRUE(waitUntil([&] { return windowText(edit) == L"abc"; }));
    pressKey(VK_RETURN);

    const EditorWindow editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle()) << "no editor";
    expectScaledSize(editor.handle(), 824, 535);
    expectColumnWidths(editor.stepTable(), {70, 60, 60, 60, 70, 60, 60, 0, 160});
    EXPECT_THAT(layoutFaults(editor.handle()), IsEmpty());

    // The cursor label and a captured step give the point in the screen's own pixels; the
    // point lies below the editor, which opens centred on the screen.
    const Point at{scaledToScreen(300), scaledToScreen(900)};
    moveCursor(at);
    const std::wstring shown = std::to_wstring(at.x) + L"," + std::to_wstring(at.y);
    ASSERT_TRUE(waitUntil([&] { return windowText(editor.cursorLabel()) == shown; }))
        << "the cursor label shows " << testing::PrintToString(windowText(editor.cursorLabel()));
    pressHotkeyUntil(VK_F9, [&] { return editor.stepTable().rowCount() == 1; });
    ASSERT_TRUE(waitUntil([&] { return editor.stepTable().rowCount() == 1; })) << "no step";
    EXPECT_EQ(editor.stepTable().cellText(0, 0), shown);
}

TEST_F(LayoutTest, SetTimeWindowIsScaledAndWhole) {
    prepareScripts(run, {{L"abc"}});
    const MainWindow main = startProgram();
    ASSERT_TRUE(main.handle()) << "no main window shown";
    ASSERT_TRUE(chooseFromListMenu(main, 0, ListMenuItem::setRunTime));
    HWND setTime = waitForShownWindow(setTimeCaption);
    ASSERT_TRUE(setTime) << "no set-time window";
    expectScaledSize(setTime, 374, 79);
    EXPECT_THAT(layoutFaults(setTime), IsEmpty());
}

// The message alone: the system still gives the old DPI for the window, by which the skin picks
// its font, so only places and sizes are checked here.
TEST_F(LayoutTest, WindowsLayThemselvesOutAgainOnAMonitorOfAnotherDpi) {
    const MainWindow main = startProgram();
    ASSERT_TRUE(main.handle()) << "no main window shown";
    const int mainDpi = moveToHigherDpi(main.handle(), 636, 340);
    expectColumnWidths(main.scriptTable(), {0, 120, 60, 60, 60, 40, 150, 40}, mainDpi);
    // Edges scale, so neighbours stay apart; the size is what lies between them.
    const auto scaled = [mainDpi](int edge) { return MulDiv(edge, mainDpi, 96); };
    EXPECT_EQ(rectInClientOf(main.button(L"添加脚本"), main.handle()),
              (Rect{scaled(188), scaled(10), scaled(188 + 72) - scaled(188),
                    scaled(10 + 30) - scaled(10)}));
    EXPECT_THAT(placementFaults(main.handle()), IsEmpty());

    clickButton(main.button(L"添加脚本"));
    HWND box = waitForShownWindow(nameBoxTitle);
    ASSERT_TRUE(box) << "no input box";
    ASSERT_TRUE(waitUntil([&] { return focusedWindow() == GetDlgItem(box, 101); }));
    typeCharacters(L"abc");
    ASSERT_TRUE(waitUntil([&] { return windowText(GetDlgItem(box, 101)) == L"abc"; }));
    pressKey(VK_RETURN);
    const EditorWindow editor = waitForEditorWindow(*process);
    ASSERT_TRUE(editor.handle()) << "no editor";
    const int editorDpi = moveToHigherDpi(editor.handle(), 824, 535);
    expectColumnWidths(editor.stepTable(), {70, 60, 60, 60, 70, 60, 60, 0, 160}, editorDpi);
    EXPECT_THAT(placementFaults(editor.handle()), IsEmpty());
}

} // namespace
} // namespace e2e
