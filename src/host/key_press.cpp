// Counting the characters a key types.
#include "host/key_press.h"

#include <algorithm>

namespace calyx {
namespace {

int CodePoints(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
  // characters: "é" (C3 A9) gives 1.
  return static_cast<int>(std::count_if(text.begin(), text.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

int CharactersTyped(const KeyDescription& key) {
  // The condition covers both tests, so a key with both set still adds only 1.
  const int control = key.control != ControlKey::None || key.ctrl_letter ? 1 : 0;
  return CodePoints(key.text) + control;
}

// The returned text views key's own characters, so it must not outlive them.
KeyDescription DescribeWebKey(std::string_view key) {
  if (key == "Enter") return {{}, ControlKey::Enter};
  if (key == "Escape") return {{}, ControlKey::Escape};
  if (key == "Backspace") return {{}, ControlKey::Backspace};
  if (key == "Tab") return {{}, ControlKey::Tab};
  // Other names ("Shift", "ArrowLeft", "F1") type nothing.
  return {CodePoints(key) == 1 ? key : std::string_view{}};
}

}  // namespace calyx
