// xkb types a control character for Enter, Esc, Backspace, Tab, Delete and Ctrl with a letter; Windows
// types one for all of these but Delete, which types nothing.
#include "key_description.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>

namespace calyx::wayland {
namespace {

// Reads a key press out of the xkb state, then reduces it to an editing key, a Ctrl letter or
// plain text. ReadKey takes the modifiers from the state as it stands at the call; DescribeXkbKey
// works from the values alone. Text with a control character in it that no earlier case caught
// gives an empty description.
bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace

KeyEvent ReadKey(xkb_state* state, xkb_keycode_t code) {
  KeyEvent event;
  event.sym = xkb_state_key_get_one_sym(state, code);
  char text[64];
  const int length = xkb_state_key_get_utf8(state, code, text, sizeof text);
  // xkb returns the length the whole text needs, even when it had to cut it, so the copy stops at
  // the 63 bytes that fit before the terminator.
  if (length > 0) event.text.assign(text, std::min<size_t>(static_cast<size_t>(length), sizeof text - 1));
  auto active = [state](const char* name) {
    return xkb_state_mod_name_is_active(state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  event.ctrl = active(XKB_MOD_NAME_CTRL);
  event.shift = active(XKB_MOD_NAME_SHIFT);
  event.alt = active(XKB_MOD_NAME_ALT);
  return event;
}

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
  // Tested before the control characters: Ctrl+C types 0x03 and would otherwise be described as
  // nothing.
  if (ctrl && lower >= XKB_KEY_a && lower <= XKB_KEY_z) return {{}, ControlKey::None, true};
  if (HasControlCharacter(text)) return {};
  return {text};
}

}  // namespace calyx::wayland
