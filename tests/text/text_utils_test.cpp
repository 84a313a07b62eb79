// Text utilities: the token and replacement tables, the random texts, and texts beyond 16 bits.
#include "text/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"
#include "base/random.h"

namespace calyx {
namespace {

TEST(Tokens, CountAndGetFollowTheSeparatorRuns) {
  const struct {
    std::string text;
    char separator;
    uint16_t count;
    std::string tokens[3];
  } cases[] = {
      {"", ' ', 0, {"", "", ""}},
      {"   ", ' ', 0, {"", "", ""}},
      {" /S", ' ', 1, {"/S", "", ""}},
      {" /P 1234", ' ', 2, {"/P", "1234", ""}},
      {"  a   b  ", ' ', 2, {"a", "b", ""}},
      {"a|b||c|", '|', 3, {"a", "b", "c"}},
      {"|x", '|', 1, {"x", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    EXPECT_EQ(CountTokens(c.text, c.separator), c.count);
    EXPECT_EQ(GetToken(c.text, c.separator, 0), "");
    for (uint16_t i = 1; i <= 3; ++i) {
      EXPECT_EQ(GetToken(c.text, c.separator, i), c.tokens[i - 1]) << "token " << i;
    }
  }
}

TEST(Replace, TableOfFirstAndAllModes) {
  const struct {
    std::string search, replacement, text;
    bool all;
    std::string expected;
  } cases[] = {
      {"-", "/", " -p:1234", true, " /p:1234"},
      {":", " ", " /P:1234", true, " /P 1234"},
      {"-", "/", "a-b-c", false, "a/b-c"},
      {"aa", "a", "aaaa", true, "a"},
      {"ab", "b", "aab", true, "b"},
      {"x", "y", "abc", true, "abc"},
      {"", "y", "abc", true, "abc"},
      {"a", "y", "", true, ""},
      {"abc", "", "xabcabcy", false, "xabcy"},
      {"abc", "", "aabcbcc", true, "c"},  // each removal joins a new occurrence
      {"ab", "ba", "aab", true, "baa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.search + "' -> '" + c.replacement + "' in '" + c.text + "'");
    EXPECT_EQ(ReplaceText(c.search, c.replacement, c.text, c.all), c.expected);
    if (!c.all) {
      EXPECT_EQ(ReplaceFirst(c.search, c.replacement, c.text), c.expected);
    }
  }
}

// The plain definition: replace the leftmost occurrence, search again from the start. Gives up
// (returns false) for the rules that never finish.
bool ReplaceAllByDefinition(const std::string& search, const std::string& replacement, std::string& text) {
  for (int pass = 0; pass < 200; ++pass) {
    if (text.find(search) == std::string::npos) {
      return true;
    }
    text = ReplaceFirst(search, replacement, text);
  }
  return false;
}

TEST(Replace, AllModeAgreesWithTheDefinitionOnSmallTexts) {
  Random random(7);
  const auto small_text = [&random](uint16_t max_length) {
    return RandomString(random, static_cast<uint16_t>(random(max_length + 1u)), "ab");
  };
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string search = RandomString(random, static_cast<uint16_t>(1 + random(3)), "ab");
    const std::string replacement = small_text(4);
    std::string text = small_text(12);
    if (replacement.find(search) != std::string::npos) {
      continue;
    }
    std::string expected = text;
    if (!ReplaceAllByDefinition(search, replacement, expected)) {
      continue;
    }
    ASSERT_EQ(ReplaceText(search, replacement, text, true), expected)
        << "'" << search << "' -> '" << replacement << "' in '" << text << "'";
    ++compared;
  }
  EXPECT_GT(compared, 1000);
}

TEST(Replace, AllModeRefusesAReplacementThatHoldsTheSearchText) {
  EXPECT_THROW(ReplaceText("a", "ba", "xax", true), Error);
  // Nothing to replace, so nothing loops: the text comes back as it is.
  EXPECT_EQ(ReplaceText("a", "ba", "xyz", true), "xyz");
  EXPECT_EQ(ReplaceText("a", "ba", "xax", false), "xbax");
}

TEST(Replace, AllModeGivesUpOnATextThatGrowsWithoutEnd) {
  // "bbaa" holds no "ab", yet each pass makes a new one across a join: this once never returned.
  EXPECT_THROW(ReplaceText("ab", "bbaa", "aab", true), Error);
  // Growth by replacing each occurrence once is not limited, nor is a short cascade that ends.
  EXPECT_EQ(ReplaceText("a", "bbbb", std::string(1 << 18, 'a'), true), std::string(1 << 20, 'b'));
  EXPECT_EQ(ReplaceText("ab", "bba", "aaab", true), std::string(8, 'b') + "aaa");
}

TEST(RandomString, DrawsOncePerCharacterFromTheAlphabet) {
  Random random(99);
  Random twin(99);
  EXPECT_EQ(RandomString(random, 0, "01"), "");
  EXPECT_EQ(random.seed(), twin.seed());

  const std::string digits = RandomString(random, 5, "01");
  ASSERT_EQ(digits.size(), 5u);
  for (const char c : digits) {
    EXPECT_EQ(c, twin(20) % 2 == 0 ? '0' : '1');
  }
  EXPECT_EQ(random.seed(), twin.seed());
}

TEST(RandomString, EmptyAlphabetGivesCodesBelow255) {
  Random random(3);
  Random twin(3);
  const std::string codes = RandomString(random, 4000, "");
  bool zero_seen = false;
  for (const char c : codes) {
    const auto code = static_cast<uint8_t>(c);
    EXPECT_EQ(code, twin(2550) % 255);
    EXPECT_NE(code, 255);
    zero_seen = zero_seen || code == 0;
  }
  EXPECT_TRUE(zero_seen);
}

TEST(RandomString, OverlongAlphabetsCountModulo256) {
  Random random(5);
  std::string alphabet(256, 'a');
  alphabet.back() = 'z';  // the 256th character is never drawn
  EXPECT_EQ(RandomString(random, 2000, alphabet).find('z'), std::string::npos);

  std::string three_hundred(300, 'a');
  three_hundred[44] = 'z';  // 300 mod 256 = 44: only the first 44 characters are drawn
  EXPECT_EQ(RandomString(random, 2000, three_hundred).find('z'), std::string::npos);
}

TEST(LeftPart, TakesAtMostCountCharacters) {
  EXPECT_EQ(LeftPart("x", 2), "x");
  EXPECT_EQ(LeftPart("", 2), "");
  EXPECT_EQ(LeftPart("/SCR", 2), "/S");
  EXPECT_EQ(LeftPart("abc", 0), "");
}

TEST(CommandLineText, EachParameterAfterOneBlank) {
  EXPECT_EQ(CommandLineText(std::vector<std::string>{"/p", "1234"}), " /p 1234");
  EXPECT_EQ(CommandLineText(std::vector<std::string>{}), "");
  EXPECT_EQ(CommandLineText(std::vector<std::string>{""}), " ");
}

TEST(LetterCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(LowerText("ABC"), "abc");
  EXPECT_EQ(UpperText("/s:12 x"), "/S:12 X");
  const std::string accented = "\xE9\xC9@[`{";  // é É and the neighbours of the letter ranges
  EXPECT_EQ(UpperText(accented), accented);
  EXPECT_EQ(LowerText(accented), accented);
  const std::string with_zero("a\0B", 3);
  EXPECT_EQ(UpperText(with_zero), std::string("A\0B", 3));
}

// Beyond 65535 characters nothing is cut off; only the 16-bit token count wraps.
TEST(LongTexts, AreHandledWholeAndTheCountWraps) {
  std::string tokens;
  for (int i = 0; i < 65537; ++i) {
    tokens += (i == 65534 ? "last " : "t ");
  }
  EXPECT_EQ(CountTokens(tokens, ' '), 1);  // 65537 mod 65536
  EXPECT_EQ(GetToken(tokens, ' ', 65535), "last");
  EXPECT_EQ(GetToken(tokens, ' ', 65534), "t");

  const std::string dashes(70000, '-');
  EXPECT_EQ(ReplaceText("-", "/", dashes, true), std::string(70000, '/'));
  EXPECT_EQ(ReplaceText("--", "-", dashes, true), "-");
  const std::string tail = std::string(70000, 'x') + "-";
  EXPECT_EQ(ReplaceFirst("-", "/", tail), std::string(70000, 'x') + "/");
  EXPECT_EQ(UpperText(std::string(70000, 'q')), std::string(70000, 'Q'));
  EXPECT_EQ(LeftPart(dashes, 65535).size(), 65535u);
}

}  // namespace
}  // namespace calyx
