#pragma once
// The second way a run injects: keys, text and wheel notches go through the system input
// queue as a keyboard and a mouse would send them, to the window with the keyboard focus, in
// order, with the key state updated. Chosen per script; cursor moves and clicks are real input
// in both ways and go through the posted way's primitives unchanged.
//
// One object per run: it remembers that the system refused the run's input.
#include "player/input_primitives.h"

#include <span>
#include <string_view>

namespace tarnwick {

class SystemInput;
struct InputEvent;
class Waiter;

class RealInput : public InputPrimitives {
  public:
    // Long enough for a program that samples the key state once a frame to see the key down.
    static constexpr int32_t holdMilliseconds = 30;
    // A stop during a long text takes effect after at most this many units.
    static constexpr size_t pieceUnits = 32;

    RealInput(InputPrimitives& posted, SystemInput& system, Waiter& waiter)
        : posted_(posted), system_(system), waiter_(waiter) {}

    void moveCursor(int32_t x, int32_t y) override;
    void clickButton(int32_t button, int32_t kind, int32_t x, int32_t y) override;
    // A real notch at the cursor; the target is where the system sends it, not ours to pick.
    void postWheel(WindowHandle target, WheelDirection direction) override;
    // The clipboard and the paste message are no input: the same in both ways.
    void setClipboardText(const std::string& text) override;
    void pasteText(WindowHandle target, const std::string& text, bool replace) override;
    // A press holds the key for holdMilliseconds. Codes a keyboard cannot send (outside 1 to
    // 254) send nothing. The focus window gets the keys, whatever the target.
    void postKey(WindowHandle target, int32_t code, KeyKind kind) override;
    // Each UTF-16 unit as a Unicode key down and up, in pieces of at most pieceUnits with the
    // test before each; a surrogate pair stays in one piece. No terminating zero.
    void typeText(WindowHandle target, const std::string& text, const GoOnTest& mayGoOn) override;
    WindowHandle windowUnderCursor() override;
    void prepareThread() override;
    // Once the window in front outranks us, or the system took fewer events than it was given.
    bool refused() override;

    // Keys whose scan code has the E0 prefix: the extended flag tells them from the keys of the
    // number pad that share their scan codes.
    static bool isExtendedKey(int32_t code);
    // The size of the first piece of the units.
    static size_t firstPiece(std::u16string_view units);

  private:
    void insert(std::span<const InputEvent> events);

    InputPrimitives& posted_;
    SystemInput& system_;
    Waiter& waiter_;
    bool refused_ = false;
};

} // namespace tarnwick
