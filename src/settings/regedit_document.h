// The settings of a system without a registry as a REGEDIT4 text: keys in brackets, each followed by
// its named values ("text", dword:, hex:, hex(2):, hex(7): and hex(n): for any other type).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/error.h"
#include "settings/value_store.h"

namespace calyx {

// The root under which the stores keep their keys, as the file names it.
inline constexpr std::string_view kCurrentUserRoot = "HKEY_CURRENT_USER";

// Full key name in the document of a store's key path ("" is the root itself).
std::string RootedKey(std::string_view key);

struct RegEntry {
  std::string name;  // empty for the key's default value, written "@"
  StoredValue value;
};

struct RegSection {
  std::string key;  // the full key name, root included
  std::vector<RegEntry> values;
};

// Keys and values in the order of the text; names compare without regard to ASCII case. A key
// exists when it has a section; its parents need none.
class RegDocument {
 public:
  bool HasKey(std::string_view key) const;
  void AddKey(std::string_view key);
  const StoredValue* FindValue(std::string_view key, std::string_view name) const;
  void SetValue(std::string_view key, std::string_view name, StoredValue value);

  const std::vector<RegSection>& sections() const { return sections_; }

 private:
  // Where a section and its values stand, by names folded to upper case: a settings file of many
  // thousand keys or values is read in linear time, not quadratic.
  struct SectionIndex {
    size_t section = 0;
    std::unordered_map<std::string, size_t> values;
  };

  SectionIndex& Section(std::string_view key);

  std::vector<RegSection> sections_;
  std::unordered_map<std::string, SectionIndex> index_;
};

// A text that is not a REGEDIT4 document; line counts from 1.
class RegeditFormatError : public RegistryError {
 public:
  RegeditFormatError(size_t line, const std::string& reason)
      : RegistryError("line " + std::to_string(line) + ": " + reason), line_(line), reason_(reason) {}

  size_t line() const { return line_; }
  const std::string& reason() const { return reason_; }

 private:
  size_t line_;
  std::string reason_;
};

// An empty or blank text is an empty document. Comments (";") are skipped; repeated keys merge and
// a repeated value name keeps its last value.
RegDocument ParseRegedit(std::string_view text);

// Strings that read back exactly are written "quoted"; every other value as hex bytes, so that
// parsing the result gives the same values. Throws RegistryError for a key or value name that holds
// a line break, which the format cannot carry.
std::string SerializeRegedit(const RegDocument& document);

}  // namespace calyx
