#include "fakes/recording_system_input.h"
#include "fakes/virtual_desktop.h"
#include "player/real_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using Log = std::vector<std::string>;

class RealInputTest : public ::testing::Test {
  protected:
    testing::VirtualDesktop desktop;
    testing::RecordingSystemInput system{desktop.log};
    RealInput input{desktop, system, desktop};
    const WindowHandle someWindow = WindowHandle(7);

    // Every unit a down and an up, as one insert.
    static std::string unitsInsert(std::u16string_view units) {
        std::string line = "insert";
        for (const char16_t u : units) {
            for (const bool up : {false, true}) {
                InputEvent e{.kind = InputEvent::Kind::unit, .code = uint16_t(u), .up = up};
                line +=
                    (line == "insert" ? " " : ", ") + testing::RecordingSystemInput::describe(e);
            }
        }
        return line;
    }
};

TEST_F(RealInputTest, APressIsTheKeyWithItsScanCodeHeldThenLetGo) {
    struct Case {
        int32_t code;
        const char* down;
        const char* up;
    };
    const Case cases[] = {
        {13, "insert key 13 scan 1c down", "insert key 13 scan 1c up"},         // Enter
        {65, "insert key 65 scan 1e down", "insert key 65 scan 1e up"},         // A
        {37, "insert key 37 scan 4b ext down", "insert key 37 scan 4b ext up"}, // left arrow
        {46, "insert key 46 scan 53 ext down", "insert key 46 scan 53 ext up"}, // Delete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        desktop.clear();
        input.postKey(someWindow, c.code, KeyKind::press);
        EXPECT_THAT(desktop.log, ElementsAre(c.down, "wait 30", c.up));
    }
}

TEST_F(RealInputTest, TheExtendedFlagMarksTheKeysOutsideTheMainBlockAndPad) {
    const std::pair<int32_t, bool> keys[] = {
        {0x03, true},  {0x08, false}, {0x0D, false}, {0x20, false}, {0x21, true},  {0x28, true},
        {0x2C, true},  {0x2D, true},  {0x2E, true},  {0x2F, false}, {0x5B, true},  {0x5D, true},
        {0x5E, false}, {0x5F, true},  {0x60, false}, {0x6A, false}, {0x6F, true},  {0x70, false},
        {0x90, true},  {0x91, false}, {0xA2, false}, {0xA3, true},  {0xA4, false}, {0xA5, true},
        {0xAD, true},  {0xB7, true},  {0xB8, false}, {0xBA, false},
    };
    for (const auto& [code, extended] : keys)
        EXPECT_EQ(RealInput::isExtendedKey(code), extended) << std::hex << code;
}

TEST_F(RealInputTest, DownUpAndCharacterKindsAndCodesNoKeyboardSends) {
    input.postKey(someWindow, 13, KeyKind::down);
    input.postKey(someWindow, 13, KeyKind::up);
    input.postKey(someWindow, 0x8FD0, KeyKind::character);
    for (const int32_t code : {0, -13, 255, 256 + 13})
        input.postKey(someWindow, code, KeyKind::press);
    EXPECT_THAT(desktop.log, ElementsAre("insert key 13 scan 1c down", "insert key 13 scan 1c up",
                                         "insert unit 8fd0 down, unit 8fd0 up"));
}

TEST_F(RealInputTest, ATextIsEachUnitDownAndUpWithoutATerminatingZero) {
    int tests = 0;
    input.typeText(someWindow, "ab运行", [&] { return ++tests, true; });
    EXPECT_THAT(desktop.log, ElementsAre(unitsInsert(u"ab\u8FD0\u884C")));
    EXPECT_EQ(tests, 1);

    desktop.clear();
    input.typeText(someWindow, "", [&] { return ++tests, true; });
    EXPECT_TRUE(desktop.log.empty());
}

TEST_F(RealInputTest, ALongTextGoesInPiecesWithTheTestBeforeEach) {
    const std::string text(70, 'x');
    std::vector<size_t> insertsAtTest;
    input.typeText(someWindow, text, [&] {
        insertsAtTest.push_back(system.inserts.size());
        return true;
    });
    ASSERT_EQ(system.inserts.size(), 3u);
    EXPECT_EQ(system.inserts[0].size(), 64u);
    EXPECT_EQ(system.inserts[1].size(), 64u);
    EXPECT_EQ(system.inserts[2].size(), 12u);
    EXPECT_THAT(insertsAtTest, ElementsAre(0u, 1u, 2u));

    // The run stops while the second piece goes in: nothing after it.
    system.inserts.clear();
    int tests = 0;
    input.typeText(someWindow, text, [&] { return ++tests <= 2; });
    EXPECT_EQ(system.inserts.size(), 2u);
    EXPECT_EQ(tests, 3);
}

TEST_F(RealInputTest, PiecesNeverSplitASurrogatePair) {
    const std::u16string a31(31, u'a');
    const std::u16string pair = u"\U0001F600";
    struct Case {
        std::u16string units;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {a31 + pair + u"b", {31, 3}},     // the pair would straddle the cut
        {a31 + u"a" + pair, {32, 2}},     // the pair starts the next piece
        {a31 + pair, {31, 2}},            // the pair would be cut from the text's end
        {std::u16string(32, u'a'), {32}}, // exactly one piece
        {std::u16string(64, u'\u8FD0'), {32, 32}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        std::vector<size_t> sizes;
        std::u16string joined;
        for (std::u16string_view rest = c.units; !rest.empty();) {
            const size_t size = RealInput::firstPiece(rest);
            ASSERT_GT(size, 0u);
            sizes.push_back(size);
            joined += rest.substr(0, size);
            rest.remove_prefix(size);
        }
        EXPECT_EQ(sizes, c.sizes) << c.units.size();
        EXPECT_EQ(joined, c.units);
    }
}

TEST_F(RealInputTest, AWheelNotchIsARealNotchAtTheCursor) {
    input.postWheel(someWindow, WheelDirection::up);
    input.postWheel(WindowHandle::none, WheelDirection::down);
    EXPECT_THAT(desktop.log, ElementsAre("insert wheel 120", "insert wheel -120"));
}

TEST_F(RealInputTest, MovesClicksAndTheClipboardGoTheSameWayAsPostedInput) {
    input.moveCursor(500, -300);
    input.clickButton(mouse::right, mouse::doubleClick, 500, -300);
    input.setClipboardText("abc");
    EXPECT_EQ(input.windowUnderCursor(), WindowHandle(1));
    EXPECT_THAT(desktop.log,
                ElementsAre("move 500,-300", "click 2,2 at 500,-300", "clipboard abc"));
    EXPECT_TRUE(system.inserts.empty());
}

TEST_F(RealInputTest, RefusedOnceTheWindowInFrontOutranksUsOrTheSystemTakesFewerEvents) {
    EXPECT_FALSE(input.refused());
    system.outranked = true;
    EXPECT_TRUE(input.refused());

    RealInput shortOfEvents{desktop, system, desktop};
    system.outranked = false;
    system.accepting = 1;
    shortOfEvents.postKey(someWindow, 13, KeyKind::down);
    EXPECT_FALSE(shortOfEvents.refused()) << "every event went in";
    shortOfEvents.typeText(someWindow, "ab", [] { return true; });
    EXPECT_TRUE(shortOfEvents.refused());
    system.accepting = SIZE_MAX;
    EXPECT_TRUE(shortOfEvents.refused()) << "a refusal is not forgotten";
}

} // namespace
} // namespace tarnwick
