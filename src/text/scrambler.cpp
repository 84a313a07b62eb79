// The scrambler's two steps and their inverses; all arithmetic is on bytes, modulo 256.
#include "text/scrambler.h"

#include <array>
#include <cstdint>

namespace calyx {

namespace {

constexpr size_t kSymbols = 16;

// Position i counts from 1; every key-length-th position takes 0, so the key's last character is
// never used.
uint8_t KeyByte(std::string_view key, size_t i) {
  const size_t p = i % key.size();
  return p == 0 ? 0 : static_cast<uint8_t>(key[p - 1]);
}

}  // namespace

std::string EncodeText(std::string_view text, std::string_view key, std::string_view alphabet) {
  if (key.empty()) {
    return std::string(text);
  }
  const size_t n = text.size();
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<char>(static_cast<uint8_t>(text[i]) + KeyByte(key, i + 1));
  }
  if (alphabet.size() != kSymbols) {
    return bytes;
  }
  std::string symbols(2 * n, '\0');
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    symbols[i] = alphabet[b / kSymbols];
    symbols[n + i] = alphabet[b % kSymbols];
  }
  return symbols;
}

std::string DecodeText(std::string_view text, std::string_view key, std::string_view alphabet) {
  if (key.empty()) {
    return std::string(text);
  }
  std::string bytes;
  if (alphabet.size() == kSymbols) {
    // A character's number: its own code unless the alphabet holds it, then its last position there.
    std::array<uint8_t, 256> number{};
    for (size_t c = 0; c < number.size(); ++c) {
      number[c] = static_cast<uint8_t>(c);
    }
    for (size_t s = 0; s < kSymbols; ++s) {
      number[static_cast<uint8_t>(alphabet[s])] = static_cast<uint8_t>(s);
    }
    const size_t h = text.size() / 2;
    bytes.resize(h);
    for (size_t j = 0; j < h; ++j) {
      const uint8_t high = number[static_cast<uint8_t>(text[j])];
      const uint8_t low = number[static_cast<uint8_t>(text[h + j])];
      bytes[j] = static_cast<char>(low + kSymbols * high);
    }
  } else {
    bytes = text;
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) - KeyByte(key, i + 1));
  }
  return bytes;
}

}  // namespace calyx
