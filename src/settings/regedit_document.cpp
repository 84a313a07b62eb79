// REGEDIT4 parsing and writing. Strings escape only "\\" and "\""; hex lists may continue over
// lines ending in a backslash, as regedit itself writes long values.
#include "settings/regedit_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "base/ascii.h"

namespace calyx {

namespace {

// Makes the lookup key of the index: "Password" and "PASSWORD" meet in one entry, while the
// sections keep the spelling they were given.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), AsciiUpper);
  return folded;
}

// The result is a view into the argument's text, not a copy; a text of blanks alone gives an empty
// view.
std::string_view TrimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// 1 to `digits` hex digits as an unsigned number; nothing for anything else.
std::optional<uint32_t> HexNumber(std::string_view s, size_t digits) {
  // The length limit also prevents overflow: eight hex digits just fill the 32 bits.
  if (s.empty() || s.size() > digits) {
    return std::nullopt;
  }
  uint32_t value = 0;
  for (const char c : s) {
    const int d = HexDigitValue(c);
    if (d < 0) {
      return std::nullopt;
    }
    value = value * 16 + static_cast<uint32_t>(d);
  }
  return value;
}

// One forward pass over the text. Parse and HexBytes both take lines through NextLine, so the
// continuation lines of a hex list are used up before Parse asks for its next line. The position
// is not reset, so a Parser serves one Parse.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  RegDocument Parse() {
    RegDocument document;
    bool header = false;
    std::optional<std::string> current_key;
    while (NextLine()) {
      const std::string_view line = TrimBlanks(line_);
      // Only blank lines may precede the header; a comment there fails. A text that ends before
      // any header gives an empty document.
      if (!header) {
        if (line.empty()) {
          continue;
        }
        if (line != "REGEDIT4") {
          Fail("the first line is not REGEDIT4");
        }
        header = true;
        continue;
      }
      if (line.empty() || line.front() == ';') {
        continue;
      }
      if (line.front() == '[') {
        current_key = KeyName(line);
        document.AddKey(*current_key);
        continue;
      }
      if (!current_key) {
        Fail("a value stands before the first [key]");
      }
      ValueLine(line, *current_key, document);
    }
    return document;
  }

 private:
  bool NextLine() {
    // The position may equal the size once: "a\n" gives "a", then an empty line at position 2, and
    // ends at position 3. An empty text therefore still gives one empty line.
    if (pos_ > text_.size()) {
      return false;
    }
    const size_t end = std::min(text_.find('\n', pos_), text_.size());
    line_ = text_.substr(pos_, end - pos_);
    if (!line_.empty() && line_.back() == '\r') {
      line_.remove_suffix(1);
    }
    pos_ = end + 1;
    ++number_;
    return true;
  }

  // Reports the line read last, which inside a continued hex list is the continuation line. Being
  // noreturn, it lets Data end without a return value.
  [[noreturn]] void Fail(const std::string& reason) const { throw RegeditFormatError(number_, reason); }

  std::string KeyName(std::string_view line) const {
    // A lone "[" fails here, so the line has at least two characters when both brackets are cut
    // off.
    if (line.back() != ']') {
      Fail("a key line does not end with ]");
    }
    const std::string_view key = line.substr(1, line.size() - 2);
    if (key.empty()) {
      Fail("an empty key name");
    }
    if (key.front() == '-') {
      Fail("key deletions ([-key]) are not settings");
    }
    return std::string(key);
  }

  // A quoted string starting at s[0]; returns its text and leaves `s` after the closing quote.
  std::string Quoted(std::string_view& s) const {
    std::string result;
    size_t i = 1;
    // An escaped quote does not end the text, because the step over the backslash also passes it:
    // in "a\"b" the backslash at 2 leads to the quote at 3, which is kept, and the loop stops at
    // the quote at 5.
    for (; i < s.size() && s[i] != '"'; ++i) {
      if (s[i] == '\\') {
        if (i + 1 == s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) {
          Fail("only \\\\ and \\\" may follow a backslash in a quoted text");
        }
        ++i;
      }
      result.push_back(s[i]);
    }
    if (i == s.size()) {
      Fail("a quoted text has no closing quote");
    }
    s.remove_prefix(i + 1);
    return result;
  }

  void ValueLine(std::string_view line, const std::string& key, RegDocument& document) {
    std::string name;
    // The name stays empty for @, so ""= sets the same default value.
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else if (line.front() == '"') {
      name = Quoted(line);
    } else {
      Fail("expected [key], \"name\"=… or @=…");
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=') {
      Fail("expected = after the value name");
    }
    line = TrimBlanks(line.substr(1));
    document.SetValue(key, name, Data(line));
  }

  StoredValue Data(std::string_view data) {
    if (!data.empty() && data.front() == '"') {
      std::string text = Quoted(data);
      if (!TrimBlanks(data).empty()) {
        Fail("text follows the closing quote");
      }
      // String data carries its terminating zero byte in the store; ValueText takes it off again
      // when writing.
      text.push_back('\0');
      return {ValueType::String, std::move(text)};
    }
    if (data.substr(0, 6) == "dword:") {
      const std::optional<uint32_t> number = HexNumber(TrimBlanks(data.substr(6)), 8);
      if (!number) {
        Fail("dword: needs one to eight hex digits");
      }
      std::string bytes(4, '\0');
      // Lowest byte first: dword:00000102 becomes the bytes 02 01 00 00.
      for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((*number >> (8 * i)) & 0xFF);
      }
      return {ValueType::Dword, bytes};
    }
    if (data.substr(0, 4) == "hex:") {
      return {ValueType::Binary, HexBytes(data.substr(4))};
    }
    if (data.substr(0, 4) == "hex(") {
      // The search cannot hit before position 4, since "hex(" holds no closing bracket, so close -
      // 4 does not wrap. In "hex():" the number is empty and is refused.
      const size_t close = data.find("):");
      const std::optional<uint32_t> type =
          close == std::string_view::npos ? std::nullopt : HexNumber(data.substr(4, close - 4), 8);
      if (!type) {
        Fail("hex(type): needs a hex type number");
      }
      return {static_cast<ValueType>(*type), HexBytes(data.substr(close + 2))};
    }
    if (data == "-") {
      Fail("value deletions (=-) are not settings");
    }
    Fail("the value is neither \"text\", dword:, hex: nor hex(type):");
  }

  // Comma-separated bytes; a trailing backslash continues the list on the next line.
  std::string HexBytes(std::string_view list) {
    std::string all;
    std::string_view part = TrimBlanks(list);
    while (!part.empty() && part.back() == '\\') {
      // Only the backslash goes; the comma before it must stay to separate the bytes, so "01,\"
      // followed by "02" joins to "01,02".
      all.append(part.substr(0, part.size() - 1));
      if (!NextLine()) {
        Fail("a hex list continues past the end of the text");
      }
      part = TrimBlanks(line_);
    }
    all.append(part);
    std::string bytes;
    std::string_view rest = TrimBlanks(all);
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      // The last byte has no comma after it, and substr then takes all that is left. One digit is
      // enough, but an empty place as in "01,,02" fails.
      const std::optional<uint32_t> byte = HexNumber(TrimBlanks(rest.substr(0, comma)), 2);
      if (!byte) {
        Fail("a hex list holds something other than comma-separated bytes");
      }
      bytes.push_back(static_cast<char>(*byte));
      if (comma == std::string_view::npos) {
        break;
      }
      rest = rest.substr(comma + 1);
      if (TrimBlanks(rest).empty()) {
        break;  // regedit ends continued lists with a comma
      }
    }
    return bytes;
  }

  std::string_view text_;
  std::string_view line_;
  size_t pos_ = 0;
  size_t number_ = 0;
};

void CheckWritableName(std::string_view name) {
  if (name.find_first_of("\r\n") != std::string_view::npos) {
    throw RegistryError("The name '" + std::string(name) + "' holds a line break and cannot be written to a settings file");
  }
}

std::string QuotedText(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') {
      result.push_back('\\');
    }
    result.push_back(c);
  }
  result.push_back('"');
  return result;
}

std::string HexList(std::string_view bytes) {
  std::string result;
  char byte[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The cast through uint8_t keeps bytes from 80 hex up at two digits; a negative char would
    // widen to eight and be cut to fit the buffer.
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(static_cast<uint8_t>(bytes[i])));
    if (i > 0) {
      result.push_back(',');
    }
    result.append(byte);
  }
  return result;
}

std::string ValueText(const StoredValue& value) {
  const std::string& data = value.data;
  // Quoting drops the last byte, so the first zero byte must be that one: "ab" without it, or with
  // another zero inside, goes out as hex. The empty test comes first because size() - 1 would wrap
  // to npos and equal a failed find.
  if (value.type == ValueType::String && !data.empty() && data.find('\0') == data.size() - 1 &&
      data.find_first_of("\r\n") == std::string::npos) {
    return QuotedText(std::string_view(data).substr(0, data.size() - 1));
  }
  // Reverses the byte order of Data. A Dword of another length falls through to hex(n), which
  // keeps its bytes as they are.
  if (value.type == ValueType::Dword && data.size() == 4) {
    uint32_t number = 0;
    for (int i = 3; i >= 0; --i) {
      number = number << 8 | static_cast<uint8_t>(data[i]);
    }
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
    return text;
  }
  if (value.type == ValueType::Binary) {
    return std::string("hex:").append(HexList(data));
  }
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(value.type));
  return std::string(prefix).append(HexList(data));
}

}  // namespace

std::string RootedKey(std::string_view key) {
  std::string result(kCurrentUserRoot);
  if (!key.empty()) {
    result.push_back('\\');
    result.append(key);
  }
  return result;
}

bool RegDocument::HasKey(std::string_view key) const {
  return index_.contains(Folded(key));
}

RegDocument::SectionIndex& RegDocument::Section(std::string_view key) {
  // Finds or creates in one lookup. A new section's number is the size before it is appended, and
  // the first spelling of the key stays. The returned reference survives later insertions, as
  // references into an unordered_map do.
  const auto [found, added] = index_.try_emplace(Folded(key));
  if (added) {
    found->second.section = sections_.size();
    sections_.push_back({std::string(key), {}});
  }
  return found->second;
}

void RegDocument::AddKey(std::string_view key) {
  Section(key);
}

const StoredValue* RegDocument::FindValue(std::string_view key, std::string_view name) const {
  const auto section = index_.find(Folded(key));
  if (section == index_.end()) {
    return nullptr;
  }
  const auto value = section->second.values.find(Folded(name));
  if (value == section->second.values.end()) {
    return nullptr;
  }
  // Points into the section's vector: a later AddKey or SetValue may move it, so use or copy it
  // first.
  return &sections_[section->second.section].values[value->second].value;
}

void RegDocument::SetValue(std::string_view key, std::string_view name, StoredValue value) {
  SectionIndex& index = Section(key);
  // Taken only after Section, which may grow sections_ and move its elements.
  std::vector<RegEntry>& values = sections_[index.section].values;
  // The current size is the new entry's position and is ignored when the name exists; then the
  // value is replaced in place and keeps its order and spelling.
  const auto [found, added] = index.values.try_emplace(Folded(name), values.size());
  if (added) {
    values.push_back({std::string(name), std::move(value)});
  } else {
    values[found->second].value = std::move(value);
  }
}

RegDocument ParseRegedit(std::string_view text) {
  return Parser(text).Parse();
}

std::string SerializeRegedit(const RegDocument& document) {
  std::string text = "REGEDIT4\n";
  for (const RegSection& section : document.sections()) {
    // Names are checked as they are reached; a throw discards the text built so far, so the caller
    // gets no partial document.
    CheckWritableName(section.key);
    text.append("\n[").append(section.key).append("]\n");
    for (const RegEntry& entry : section.values) {
      CheckWritableName(entry.name);
      text.append(entry.name.empty() ? std::string("@") : QuotedText(entry.name));
      text.append("=").append(ValueText(entry.value)).append("\n");
    }
  }
  return text;
}

}  // namespace calyx
