// A key as xkbcommon reports it (its keysym, the text it types, Ctrl held), described the way the
// core counts keys.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <string>
#include <string_view>

#include "host/key_press.h"

namespace calyx::wayland {

struct KeyEvent {
  xkb_keysym_t sym = XKB_KEY_NoSymbol;
  std::string text;  // UTF-8, control characters included
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

// The key of that xkb key code pressed in that state.
KeyEvent ReadKey(xkb_state* state, xkb_keycode_t code);

// text: xkb's UTF-8 for the key, which holds control characters too; those are described by the
// key instead, as the other systems report them.
KeyDescription DescribeXkbKey(xkb_keysym_t sym, std::string_view text, bool ctrl);

}  // namespace calyx::wayland
