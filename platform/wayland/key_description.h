// A key as xkbcommon reports it (its keysym, the text it types, Ctrl held), described the way the
// core counts keys.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <string_view>

#include "host/key_press.h"

namespace calyx::wayland {

// text: xkb's UTF-8 for the key, which holds control characters too; those are described by the
// key instead, as the other systems report them.
KeyDescription DescribeXkbKey(xkb_keysym_t sym, std::string_view text, bool ctrl);

}  // namespace calyx::wayland
