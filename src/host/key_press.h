// Which keys count as activity: those that type a character, as Windows hands them to the saver one
// by one, control characters included. Front ends describe a key neutrally; the rule is decided here.
#pragma once

#include <cstdint>
#include <string_view>

namespace calyx {

// The keys that type a control character, which the systems' text events do not report.
enum class ControlKey : uint8_t { None, Enter, Escape, Backspace, Tab };

struct KeyDescription {
  std::string_view text;  // the text the key typed (UTF-8), empty when none
  ControlKey control = ControlKey::None;
  bool ctrl_letter = false;  // a letter key with Ctrl held, which types a control character
};

// One per character of the text, one for a control character, none for a key that types nothing
// (Shift, Ctrl or Alt alone, arrows, function keys).
int CharactersTyped(const KeyDescription& key);

// A web page's KeyboardEvent.key as such a description: a name of a control key, or one character.
KeyDescription DescribeWebKey(std::string_view key);

}  // namespace calyx
