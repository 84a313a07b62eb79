// xkb types a control character for Enter, Esc, Backspace, Tab, Delete and Ctrl with a letter; Windows
// types one for all of these but Delete, which types nothing.
#include "key_description.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>

namespace calyx::wayland {
namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

KeyDescription DescribeXkbKey(xkb_keysym_t sym, std::string_view text, bool ctrl) {
  switch (sym) {
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter:
      return {{}, ControlKey::Enter};
    case XKB_KEY_Escape:
      return {{}, ControlKey::Escape};
    case XKB_KEY_BackSpace:
      return {{}, ControlKey::Backspace};
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
      return {{}, ControlKey::Tab};
    default:
      break;
  }
  const xkb_keysym_t lower = xkb_keysym_to_lower(sym);
  if (ctrl && lower >= XKB_KEY_a && lower <= XKB_KEY_z) return {{}, ControlKey::None, true};
  if (HasControlCharacter(text)) return {};
  return {text};
}

}  // namespace calyx::wayland
