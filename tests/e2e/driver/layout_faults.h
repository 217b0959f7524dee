#pragma once
// What a user sees wrong in a window's layout at the display's scaling: a control reaching out
// of the window's client area, controls on top of each other (a control inside a group box
// must sit in its frame below its title), and texts cut by their control: captions of
// statics, buttons, check boxes and group boxes, the line of a one-line edit box, and column
// titles. Texts are measured in the skin's font and in the system's message font at the
// display's DPI, whichever is larger, so a fault shows whichever of the two the program uses.
#include <string>
#include <vector>

struct HWND__;
typedef HWND__* HWND;

namespace e2e {

// The DPI of the display as a per-monitor aware program sees it.
int screenDpi();
// A 96-DPI length at the display's DPI, rounded as the program rounds it.
int scaledToScreen(int value);

// One line per fault, naming the control by class and caption; empty when the layout is whole.
std::vector<std::string> layoutFaults(HWND window);
// The places only: controls outside the client area or on top of each other.
std::vector<std::string> placementFaults(HWND window);

} // namespace e2e
