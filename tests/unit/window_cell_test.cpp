/*
 * Tests the text form of a WindowCell, which holds a program, a class, an x,y offset and a DPI,
 * and the two lookups that use it through a fake list of top-level windows. Capture turns a screen
 * point into the cell of the window under it. Playback turns a cell back into a screen point
 * inside the highest shown window of the same program and class, scaling the stored offset by that
 * window's DPI over the captured one. Parsing accepts only text in the exact form that formatting
 * writes.
 */
#include "fakes/fake_top_level_windows.h"
#include "player/window_lookup.h"
#include "storage/window_cell.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// Each case is checked both ways: formatting the cell must give the text, and parsing the text
// must give the cell back. The class comes last, so everything after the third separator belongs
// to it, separators included.
TEST(WindowCell, ComesBackFromItsText) {
    const struct Case {
        WindowCell cell;
        const char* text;
    } cases[] = {
        {{"notepad.exe", "Notepad", 120, 45, 96}, "notepad.exe|120,45|96|Notepad"},
        {{"app.exe", "Frame", -8, -31, 144}, "app.exe|-8,-31|144|Frame"},
        // A class may hold the separators; a Chinese program name may hold "|" as a trail byte
        // (0x7C is the second byte of 亅).
        {{"记事本.exe", "主窗口|a,b|", 0, 0, 120}, "记事本.exe|0,0|120|主窗口|a,b|"},
        {{"亅.exe", "", 7, 8, 192}, "亅.exe|7,8|192|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(windowCellText(c.cell), c.text);
        EXPECT_EQ(parseWindowCell(c.text), c.cell);
    }
}

// Rejected forms include an empty text, a missing class field, one or three offset numbers,
// non-digits or a leading space, a zero or negative DPI, trailing characters after the DPI, and an
// offset beyond 32 bits. The class may be empty, but its separator may not be left out.
TEST(WindowCell, TextsNotInItsFormAreNoCell) {
    for (const char* text :
         {"", "notepad.exe", "|1,2|96|Notepad", "a.exe|1,2|96", "a.exe|1|96|C", "a.exe|1,2,3|96|C",
          "a.exe|x,2|96|C", "a.exe|1,2|0|C", "a.exe|1,2|-96|C", "a.exe| 1,2|96|C",
          "a.exe|1,2|96x|C", "a.exe|1,99999999999|96|C"}) {
        EXPECT_EQ(parseWindowCell(text), std::nullopt) << text;
    }
}

class WindowLookup : public ::testing::Test {
  protected:
    testing::FakeTopLevelWindows desktop;
    const WindowCell cell{"notepad.exe", "Notepad", 30, 40, 96};
};

// Fake entries give program, class, client origin and DPI, then an optional width and height. The
// point -1200,250 lies in the window whose client area starts at -1300,200, so its offset is
// 100,50 and it keeps that window's 120 DPI. The point -1290,190 lies ten pixels above that client
// area.
TEST_F(WindowLookup, CaptureTakesTheOffsetInTheWindowUnderThePoint) {
    desktop.windows = {{"TARNWICK.exe", "TarnwickEditor", {500, 500, 96}},
                       {"记事本.exe", "类名", {-1300, 200, 120}, 400, 300}};
    EXPECT_EQ(windowCellAt(desktop, -1290, 190), std::nullopt); // above its client area
    EXPECT_EQ(windowCellAt(desktop, -1200, 250), (WindowCell{"记事本.exe", "类名", 100, 50, 120}));
    EXPECT_EQ(windowCellAt(desktop, 510, 520),
              (WindowCell{"TARNWICK.exe", "TarnwickEditor", 10, 20, 96}));
}

// Taskbar and desktop shell windows give no cell, nor does a window whose program name is empty;
// the point at 1000 is checked as well.
TEST_F(WindowLookup, CaptureStoresNothingOnTheDesktopTaskbarOrAnUnknownProgram) {
    desktop.windows = {{"explorer.exe", "Shell_TrayWnd", {0, 0, 96}},
                       {"explorer.exe", "Shell_SecondaryTrayWnd", {200, 0, 96}},
                       {"explorer.exe", "Progman", {400, 0, 96}},
                       {"explorer.exe", "WorkerW", {600, 0, 96}},
                       {"", "Locked", {800, 0, 96}}};
    for (const int32_t x : {10, 210, 410, 610, 810, 1000})
        EXPECT_EQ(windowCellAt(desktop, x, 10), std::nullopt) << x;
}

// Earlier entries stand higher in the fake's order, and program and class match without regard to
// letter case. In the fifth case the upper-case entry wins, and its origin plus the stored 30,40
// at equal DPI gives -500+30, 10+40, which is -470,50.
TEST_F(WindowLookup, PlaybackTakesTheHighestShownWindowOfProgramAndClass) {
    const struct Case {
        const char* what;
        std::vector<testing::FakeTopLevelWindows::Entry> windows;
        std::optional<ScreenPoint> point;
    } cases[] = {
        {"no window", {}, std::nullopt},
        {"another class of the program", {{"notepad.exe", "Dialog", {0, 0, 96}}}, std::nullopt},
        {"the class in another program", {{"wordpad.exe", "Notepad", {0, 0, 96}}}, std::nullopt},
        {"hidden", {{"notepad.exe", "Notepad", {0, 0, 96}, 100, 100, false}}, std::nullopt},
        {"the higher of two, letter case aside",
         {{"other.exe", "Other", {900, 900, 96}},
          {"NOTEPAD.EXE", "notepad", {-500, 10, 96}},
          {"notepad.exe", "Notepad", {300, 300, 96}}},
         ScreenPoint{-470, 50}},
        {"a hidden higher one is passed over",
         {{"notepad.exe", "Notepad", {0, 0, 96}, 100, 100, false},
          {"notepad.exe", "Notepad", {300, 300, 96}}},
         ScreenPoint{330, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.windows = c.windows;
        EXPECT_EQ(pointInWindow(desktop, cell), c.point);
    }
}

// The offset is multiplied by the window's DPI over the captured DPI and rounded half away from
// zero. For example, 31*120/96 = 38.75 gives 39, so 1039, and -31 gives -38.75, rounded to -39, so
// 961. At 192 to 96, 1 and -1 become 0.5 and -0.5, which round to 1 and -1.
TEST_F(WindowLookup, TheOffsetScalesByTheWindowsDpiOverTheCapturedOne) {
    const struct Case {
        WindowCell cell;
        int32_t dpi;
        ScreenPoint point; // the window's client area starts at 1000,1000
    } cases[] = {
        {{"a.exe", "C", 30, 40, 96}, 96, {1030, 1040}},
        {{"a.exe", "C", 30, 40, 96}, 144, {1045, 1060}},
        {{"a.exe", "C", 45, 60, 144}, 96, {1030, 1040}},
        {{"a.exe", "C", 31, 41, 96}, 120, {1039, 1051}}, // 38.75 and 51.25
        {{"a.exe", "C", -31, -3, 96}, 120, {961, 996}},  // -38.75 and -3.75
        {{"a.exe", "C", 1, -1, 192}, 96, {1001, 999}},   // halves round away from zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(windowCellText(c.cell) + " at " + std::to_string(c.dpi));
        desktop.windows = {{"a.exe", "C", {1000, 1000, c.dpi}}};
        EXPECT_EQ(pointInWindow(desktop, c.cell), c.point);
    }
}

} // namespace
} // namespace tarnwick
