// Values read from localStorage through the browser's own JSON reader.
#include "local_storage_store.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/error.h"

namespace calyx::web {
namespace {

// The value as one text: its kind ('-' missing, 's' a string, 'o' of another kind, '!' the item
// cannot be read) and then the string, or the reason it cannot be read.
// clang-format off
EM_JS(char*, calyx_local_value, (const char* key, const char* name), {
  let answer;
  try {
    const item = localStorage.getItem(UTF8ToString(key));
    const values = JSON.parse(item ?? '{}');
    if (values === null || typeof values !== 'object' || Array.isArray(values)) throw new Error('not an object');
    const value = values[UTF8ToString(name)];
    if (value === undefined) answer = '-';
    else if (typeof value === 'string') answer = 's' + value;
    else if (typeof value === 'number') answer = 's' + JSON.stringify(value);
    else answer = 'o' + JSON.stringify(value);
  } catch (e) {
    answer = '!' + e.message;
  }
  const size = lengthBytesUTF8(answer) + 1;
  const text = _malloc(size);
  stringToUTF8(answer, text, size);
  return text;
});
// clang-format on

}  // namespace

std::optional<StoredValue> LocalStorageStore::ReadValue(std::string_view key, std::string_view name) const {
  const std::string item = "\\" + std::string(key);
  const std::unique_ptr<char, decltype(&std::free)> answer(
      calyx_local_value(item.c_str(), std::string(name).c_str()), &std::free);
  const std::string_view text(answer.get());
  switch (text.empty() ? '-' : text.front()) {
    case 's':
      return StoredValue{ValueType::String, std::string(text.substr(1)) + '\0'};
    case 'o':
      return StoredValue{ValueType::Binary, std::string(text.substr(1))};
    case '!':
      throw RegistryError("The stored settings under " + item + " cannot be read (" + std::string(text.substr(1)) +
                          ")");
    default:
      return std::nullopt;
  }
}

}  // namespace calyx::web
