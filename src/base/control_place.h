// A control's place in its window: its box in client coordinates, labelled with the control; shared
// by the password prompt, the message boxes and the setup window.
#pragma once

#include "base/rect.h"

namespace calyx {

template <typename Control>
struct ControlPlace : Box {
  Control control{};
};

}  // namespace calyx
