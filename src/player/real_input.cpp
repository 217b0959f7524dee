/*
 * Builds InputEvent records and hands them to SystemInput. Cursor moves, clicks, the clipboard,
 * paste, the window under the cursor and thread preparation are forwarded unchanged to posted_.
 * Keys, characters, wheel notches and text go through insert, which sets refused_ when the system
 * took fewer events than it was given. refused also asks about the foreground window and keeps a
 * true answer.
 */
#include "player/real_input.h"

#include "player/system_input.h"
#include "player/waiter.h"

#include <algorithm>
#include <array>

namespace tarnwick {
namespace {

// One wheel notch, the system's WHEEL_DELTA.
constexpr int32_t notchDelta = 120;

// Cancel (Ctrl+Break), the six keys above the arrows, the arrows, Print Screen, the Windows
// and menu keys, Sleep, number-pad divide, Num Lock, right Ctrl and Alt, browser and media keys.
constexpr std::array<std::pair<int32_t, int32_t>, 9> extendedKeyRanges{{
    {0x03, 0x03},
    {0x21, 0x28},
    {0x2C, 0x2E},
    {0x5B, 0x5D},
    {0x5F, 0x5F},
    {0x6F, 0x6F},
    {0x90, 0x90},
    {0xA3, 0xA3},
    {0xA5, 0xB7},
}};

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

InputEvent unitEvent(char16_t unit, bool up) {
    return {.kind = InputEvent::Kind::unit, .code = uint16_t(unit), .up = up};
}

} // namespace

bool RealInput::isExtendedKey(int32_t code) {
    return std::any_of(extendedKeyRanges.begin(), extendedKeyRanges.end(),
                       [&](const auto& r) { return code >= r.first && code <= r.second; });
}

// For example, with 40 units left and a high surrogate at index 31, the piece shrinks from 32 to
// 31, and the pair starts the next piece. A last piece is never shortened, and neither is a piece
// of one unit.
size_t RealInput::firstPiece(std::u16string_view units) {
    size_t size = std::min(units.size(), pieceUnits);
    // Both halves of a pair go together: a stop between them would leave half a character.
    if (size < units.size() && size > 1 && isHighSurrogate(units[size - 1]))
        --size;
    return size;
}

void RealInput::moveCursor(int32_t x, int32_t y) {
    posted_.moveCursor(x, y);
}

void RealInput::clickButton(int32_t button, int32_t kind, int32_t x, int32_t y) {
    posted_.clickButton(button, kind, x, y);
}

void RealInput::postWheel(WindowHandle, WheelDirection direction) {
    // The target is ignored; the notch goes wherever the system sends it.
    const InputEvent notch{.kind = InputEvent::Kind::wheel,
                           .wheelDelta =
                               direction == WheelDirection::up ? notchDelta : -notchDelta};
    insert({&notch, 1});
}

void RealInput::setClipboardText(const std::string& text) {
    posted_.setClipboardText(text);
}

void RealInput::pasteText(WindowHandle target, const std::string& text, bool replace) {
    posted_.pasteText(target, text, replace);
}

void RealInput::postKey(WindowHandle, int32_t code, KeyKind kind) {
    // The code is cut to one UTF-16 unit and sent as a Unicode down and up in a single insert,
    // with no range check.
    if (kind == KeyKind::character) {
        const InputEvent unit[] = {unitEvent(char16_t(code), false),
                                   unitEvent(char16_t(code), true)};
        insert(unit);
        return;
    }
    if (code < 1 || code > 254)
        return;
    InputEvent key{.kind = InputEvent::Kind::key,
                   .code = uint16_t(code),
                   .scanCode = system_.scanCodeOf(code),
                   .extended = isExtendedKey(code)};
    // down sends only the down event, up only the up event, and press sends the down event, waits
    // holdMilliseconds, then sends the same event with up set.
    if (kind != KeyKind::up)
        insert({&key, 1});
    if (kind == KeyKind::press)
        waiter_.wait(holdMilliseconds);
    if (kind != KeyKind::down) {
        key.up = true;
        insert({&key, 1});
    }
}

void RealInput::typeText(WindowHandle, const std::string& text, const GoOnTest& mayGoOn) {
    const std::u16string units = system_.unitsOf(text);
    // Each unit takes two events, so a full 32-unit piece fills 64 slots. These must fit
    // maxEvents, or insert would be cut short and read as refused.
    static_assert(2 * pieceUnits <= SystemInput::maxEvents);
    InputEvent events[2 * pieceUnits];
    // The test is asked before each piece, the first included; an empty text sends nothing and
    // asks nothing.
    for (std::u16string_view rest = units; !rest.empty();) {
        if (!mayGoOn())
            return;
        const size_t size = firstPiece(rest);
        for (size_t i = 0; i < size; ++i) {
            events[2 * i] = unitEvent(rest[i], false);
            events[2 * i + 1] = unitEvent(rest[i], true);
        }
        insert({events, 2 * size});
        rest.remove_prefix(size);
    }
}

WindowHandle RealInput::windowUnderCursor() {
    return posted_.windowUnderCursor();
}

void RealInput::prepareThread() {
    posted_.prepareThread();
}

bool RealInput::refused() {
    // Once true, it stays true and the foreground is not asked again; while false, each call asks.
    if (!refused_)
        refused_ = system_.foregroundOutranksUs();
    return refused_;
}

void RealInput::insert(std::span<const InputEvent> events) {
    if (system_.insert(events) < events.size())
        refused_ = true;
}

} // namespace tarnwick
