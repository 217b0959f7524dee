#pragma once
// A static text: one line centred on its height beside another control, or a paragraph that
// wraps at the label's width and starts at its top.
#include "platform/child_control.h"

namespace tarnwick::platform {

enum class LabelLines { one, wrapped };

class Label : public ChildControl {
  public:
    bool create(Window& parent, const ControlArgs& args, LabelLines lines = LabelLines::one);
};

} // namespace tarnwick::platform
