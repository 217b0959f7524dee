// The harness itself: the target window must log what reaches it exactly, or every test that
// reads its log would judge the program under test on wrong evidence.
#include "driver/keyboard.h"
#include "driver/mouse.h"
#include "driver/target_window.h"
#include "platform/win32.h"

#include <gmock/gmock.h>

namespace e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// The screen rectangle the target window opens at in every test here.
const Rect targetPlace{300, 300, 400, 300};

// Reduces a log to its event kinds in order, so the matchers compare whole sequences while
// positions and parameters are checked one by one below.
std::vector<std::string> kinds(const std::vector<TargetEvent>& events) {
    std::vector<std::string> result;
    for (const TargetEvent& event : events)
        result.push_back(event.kind);
    return result;
}

class HarnessTest : public ::testing::Test {
  protected:
    // Declared before the target, so it is built before the window opens and destroyed after it.
    CursorAway cursorAway;
    TargetWindow target{L"e2e target", targetPlace};
};

TEST_F(HarnessTest, RealClicksAreLoggedWithTheirClientPosition) {
    click(target.toScreen({40, 30}));
    // The right click is one pixel off the left one, so each logged position shows which click it
    // came from.
    click(target.toScreen({41, 31}), MouseButton::right);
    const auto events = target.waitForEvents(4);
    ASSERT_THAT(kinds(events), ElementsAre("lbuttondown", "lbuttonup", "rbuttondown", "rbuttonup"))
        << ::testing::PrintToString(events);
    EXPECT_EQ(events.at(0).position, (Point{40, 30}));
    EXPECT_EQ(events.at(3).position, (Point{41, 31}));
    // Ticks are taken as each event arrives, so a later event never has fewer.
    EXPECT_LE(events.at(0).ticks, events.at(3).ticks);
}

TEST_F(HarnessTest, DoubleClickIsLoggedAsTheSystemReportsIt) {
    // The system reports the second press of a quick pair as a double click, so the log must show
    // it that way rather than as a second plain down.
    doubleClick(target.toScreen({50, 50}));
    const auto events = target.waitForEvents(4);
    EXPECT_THAT(kinds(events),
                ElementsAre("lbuttondown", "lbuttonup", "lbuttondblclk", "lbuttonup"))
        << ::testing::PrintToString(events);
}

TEST_F(HarnessTest, PostedMessagesKeepTheirParameters) {
    // These two readings bracket the posts, and every sent time below must fall between them.
    const uint32_t beforeMs = GetTickCount();
    PostMessageW(target.handle(), WM_MOUSEWHEEL, 0xFF880010u, 0x0181024B);
    PostMessageW(target.handle(), WM_CHAR, 0x8FD0, 0);
    PostMessageW(target.handle(), WM_KEYDOWN, 13, 0x001C0001);
    // The value has its top bit set; the log must give back these same 32 bits.
    PostMessageW(target.handle(), WM_KEYUP, 13, static_cast<LPARAM>(0xC01C0001u));
    const uint32_t afterMs = GetTickCount();
    const auto events = target.waitForEvents(5);
    // The window translates key messages as any ordinary window does: Enter gives a character,
    // queued behind what was already posted.
    ASSERT_THAT(kinds(events), ElementsAre("mousewheel", "char", "keydown", "keyup", "char"))
        << ::testing::PrintToString(events);
    EXPECT_EQ(events[0].wParam, 0xFF880010u);
    EXPECT_EQ(events[0].lParam, 0x0181024Bu);
    EXPECT_EQ(events[1].wParam, 0x8FD0u);
    EXPECT_EQ(events[2].lParam, 0x001C0001u);
    EXPECT_EQ(events[3].wParam, 13u);
    EXPECT_EQ(events[3].lParam, 0xC01C0001u);
    EXPECT_EQ(events[4].wParam, 13u);
    // Sent times are on the tick count of any process, so tests compare them with their own.
    for (size_t i = 0; i < 4; ++i) {
        // The differences are taken as signed 32-bit values, so the checks still hold if the tick
        // count wraps between readings.
        EXPECT_GE(static_cast<int32_t>(events[i].sentMs - beforeMs), 0) << i;
        EXPECT_LE(static_cast<int32_t>(events[i].sentMs - afterMs), 0) << i;
    }
}

TEST_F(HarnessTest, RealKeyPressesReachTheFocusedWindow) {
    // The click gives the target the focus first, which is why the button events come ahead of the
    // key events.
    click(target.toScreen({10, 10}));
    pressKey('A');
    const auto events = target.waitForEvents(5);
    ASSERT_THAT(kinds(events), ElementsAre("lbuttondown", "lbuttonup", "keydown", "char", "keyup"))
        << ::testing::PrintToString(events);
    EXPECT_EQ(events.at(2).wParam, static_cast<uint64_t>('A'));
}

TEST_F(HarnessTest, PasteLogsTheClipboardTextOfThatMoment) {
    const std::wstring text = L"运行 ab";
    // The clipboard is filled with the text right before the paste.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    wcscpy(static_cast<wchar_t*>(GlobalLock(block)), text.c_str());
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();

    // Sent rather than posted, so the target handles the paste and reads the clipboard before this
    // call returns.
    SendMessageW(target.handle(), WM_PASTE, 0, 0);
    const auto events = target.waitForEvents(1);
    ASSERT_THAT(events, ElementsAre(Field(&TargetEvent::kind, "paste")));
    EXPECT_EQ(events[0].text, text);
}

} // namespace
} // namespace e2e
