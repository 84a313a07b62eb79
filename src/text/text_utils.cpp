// Text utilities. Every operation works on the whole text, however long; only the results that are
// 16 bits wide by their type (the token count) wrap.
#include "text/text_utils.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/error.h"
#include "base/random.h"

namespace calyx {

namespace {

// 0-based position of the first occurrence; npos also for an empty search text or text.
size_t Position(std::string_view search, std::string_view text) {
  if (search.empty() || text.empty()) {
    return std::string_view::npos;
  }
  return text.find(search);
}

// Some replacements that do not hold the search text still never finish ("ab" by "bbaa" makes a new
// "ab" across a join on every pass), and whether a given one does is not decidable in general.
// Replacing each occurrence of the original text once lengthens it by at most (n / |search| + 1) ×
// (|replacement| − |search|); occurrences that replacements create may add this much more before
// replacing all is given up.
constexpr size_t kCascadeGrowth = size_t{64} << 10;

// Replaces the leftmost occurrence again and again until none is left, without rescanning the whole
// text each time: an occurrence created by a replacement at p can start no earlier than
// p − |search| + 1, so only that much of the finished part is handed back for another look.
std::string ReplaceAll(std::string_view search, std::string_view replacement, std::string_view text) {
  const size_t m = search.size();
  const size_t once = replacement.size() > m ? (text.size() / m + 1) * (replacement.size() - m) : 0;
  const size_t limit = text.size() + once + kCascadeGrowth;
  std::string done;
  done.reserve(text.size());
  std::string pending(text.rbegin(), text.rend());  // the next character is at the back
  while (!pending.empty()) {
    done.push_back(pending.back());
    pending.pop_back();
    if (done.size() < m || done.compare(done.size() - m, m, search) != 0) {
      continue;
    }
    done.resize(done.size() - m);
    if (done.size() + pending.size() + replacement.size() > limit) {
      throw Error("ReplaceText: replacing '" + std::string(search) + "' by '" + std::string(replacement) +
                  "' keeps making new occurrences and grows the text without end");
    }
    pending.append(replacement.rbegin(), replacement.rend());
    const size_t back = std::min(done.size(), m - 1);
    pending.append(done.rbegin(), done.rbegin() + static_cast<std::ptrdiff_t>(back));
    done.resize(done.size() - back);
  }
  return done;
}

}  // namespace

std::string ReplaceFirst(std::string_view search, std::string_view replacement, std::string_view text) {
  const size_t p = Position(search, text);
  if (p == std::string_view::npos) {
    return std::string(text);
  }
  std::string result;
  result.reserve(text.size() - search.size() + replacement.size());
  result.append(text.substr(0, p));
  result.append(replacement);
  result.append(text.substr(p + search.size()));
  return result;
}

std::string ReplaceText(std::string_view search, std::string_view replacement, std::string_view text,
                        bool all) {
  if (Position(search, text) == std::string_view::npos) {
    return std::string(text);
  }
  if (!all) {
    return ReplaceFirst(search, replacement, text);
  }
  // Such a call could never finish: every pass leaves the replacement's own occurrence behind.
  if (replacement.find(search) != std::string_view::npos) {
    throw Error("ReplaceText: the replacement '" + std::string(replacement) +
                "' contains the search text '" + std::string(search) + "', so replacing all never ends");
  }
  return ReplaceAll(search, replacement, text);
}

std::string RandomString(Random& random, uint16_t count, std::string_view alphabet) {
  // The alphabet's length is held in 8 bits; 0 means "character codes 0 … 254".
  auto length = static_cast<uint8_t>(alphabet.size());
  if (length == 0) {
    length = 255;
  }
  const bool codes = alphabet.empty();
  std::string result;
  result.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    const uint32_t r = random(10u * length) % length;
    result.push_back(codes ? static_cast<char>(r) : alphabet[r]);
  }
  return result;
}

std::string LeftPart(std::string_view text, uint16_t count) {
  return std::string(text.substr(0, count));
}

std::string CommandLineText(std::span<const std::string> parameters) {
  std::string result;
  for (const std::string& parameter : parameters) {
    result.push_back(' ');
    result.append(parameter);
  }
  return result;
}

uint16_t CountTokens(std::string_view text, char separator) {
  char prev = separator;
  uint16_t count = 0;
  for (const char c : text) {
    if (c == separator && prev != separator) {
      ++count;
    }
    prev = c;
  }
  if (prev != separator) {
    ++count;
  }
  return count;
}

std::string GetToken(std::string_view text, char separator, uint16_t index) {
  std::string result;
  char prev = separator;
  uint32_t n = 1;  // wider than the index, so that the scan ends after token 65535 instead of wrapping
  for (size_t i = 0; i < text.size() && n <= index; ++i) {
    const char c = text[i];
    if (c == separator && prev != separator) {
      ++n;
    }
    if (c != separator && n == index) {
      result.push_back(c);
    }
    prev = c;
  }
  return result;
}

std::string LowerText(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

std::string UpperText(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

}  // namespace calyx
