// The scrambler: key bytes by position, the symbol halves, decoding of odd and foreign input, and the
// round trip with the product's own key and alphabet.
#include "text/scrambler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/random.h"
#include "text/text_utils.h"

namespace calyx {
namespace {

const std::string kHex = "0123456789abcdef";
const std::string kCancelMark = "\xFF";

TEST(Scrambler, EmptyKeyLeavesTheTextAsItIs) {
  for (const std::string& alphabet : {kHex, std::string("xyz"), std::string()}) {
    EXPECT_EQ(EncodeText("Abc\xFF", "", alphabet), "Abc\xFF");
    EXPECT_EQ(DecodeText("Abc\xFF", "", alphabet), "Abc\xFF");
  }
}

TEST(Scrambler, HighHalvesFirstThenLowHalves) {
  // A one-character key adds 0 everywhere, so only the symbol step shows.
  EXPECT_EQ(EncodeText("ABC", "K", kHex), "444123");
  EXPECT_EQ(EncodeText("ABC", "K", "abcd"), "ABC");
  EXPECT_EQ(EncodeText("", "KEY", kHex), "");
  EXPECT_EQ(DecodeText("", "KEY", kHex), "");
}

TEST(Scrambler, EveryKeyLengthThPositionTakesZero) {
  const std::string zeros(17, '\0');
  // Without the symbol step the bytes are the key bytes themselves.
  const std::string expected = std::string("ABCDEFG") + '\0' + "ABCDEFG" + '\0' + "A";
  EXPECT_EQ(EncodeText(zeros, "ABCDEFGH", "xyz"), expected);
  // The key's last character never takes part.
  EXPECT_EQ(EncodeText("password!", "ABCDEFGH", kHex), EncodeText("password!", "ABCDEFGZ", kHex));
}

TEST(Scrambler, KeyStepWrapsModulo256) {
  const std::string fifteen = kHex.substr(0, 15);
  const std::string seventeen = kHex + "g";
  EXPECT_EQ(EncodeText("\xBF", "AB", fifteen), std::string(1, '\0'));
  EXPECT_EQ(EncodeText("\xBF", "AB", seventeen), std::string(1, '\0'));
  EXPECT_EQ(DecodeText(std::string(1, '\0'), "AB", seventeen), "\xBF");
}

TEST(Scrambler, DecodingOddAndForeignInput) {
  EXPECT_EQ(DecodeText(kCancelMark, "KEY", kHex), "");
  EXPECT_EQ(DecodeText("4412x", "K", kHex), "AB");   // the odd fifth character is ignored
  EXPECT_EQ(DecodeText("z0", "K", kHex), "\xA0");    // 16 × 122 mod 256 = 160
  // A symbol that stands twice counts with its last position.
  EXPECT_EQ(DecodeText("a1", "K", "a123456789abcdef"), "\xA1");
}

TEST(Scrambler, RoundTripsForAnyKeyAndText) {
  Random random(11);
  for (int i = 0; i < 500; ++i) {
    const std::string text = RandomString(random, static_cast<uint16_t>(random(20)), "");
    const std::string key = RandomString(random, static_cast<uint16_t>(random(10)), "");
    for (const std::string& alphabet : {kHex, std::string("abc"), std::string(ScrambleAlphabet)}) {
      ASSERT_EQ(DecodeText(EncodeText(text, key, alphabet), key, alphabet), text);
    }
  }
  const std::string stored = EncodeText(kCancelMark, "KEY", kHex);
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(DecodeText(stored, "KEY", kHex), kCancelMark);
}

TEST(Scrambler, ProductValuesGiveTwoSymbolsPerCharacter) {
  ASSERT_EQ(ScrambleKey.size(), 8u);
  for (const char c : ScrambleKey) {
    EXPECT_TRUE(c >= 'A' && c <= 'Z') << c;
  }
  ASSERT_EQ(ScrambleAlphabet.size(), 16u);
  EXPECT_EQ(std::set<char>(ScrambleAlphabet.begin(), ScrambleAlphabet.end()).size(), 16u);

  const std::string password = "Calyx-08";
  const std::string stored = EncodeText(password, ScrambleKey, ScrambleAlphabet);
  ASSERT_EQ(stored.size(), 16u);
  for (const char c : stored) {
    EXPECT_NE(ScrambleAlphabet.find(c), std::string_view::npos) << c;
  }
  EXPECT_EQ(DecodeText(stored, ScrambleKey, ScrambleAlphabet), password);
}

}  // namespace
}  // namespace calyx
