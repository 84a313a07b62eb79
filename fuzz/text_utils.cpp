// Fuzzes the text utilities with texts, separators, counts and indices taken from the input.
#include "text/text_utils.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "base/error.h"
#include "base/random.h"
#include "fuzz_check.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The order of these reads decides which input bytes become which argument, so changing it gives
  // saved inputs a new meaning. The text takes all that remains and must come last.
  const char separator = input.ConsumeIntegral<char>();
  const auto count = input.ConsumeIntegral<uint16_t>();
  const std::string search = input.ConsumeRandomLengthString(16);
  const std::string replacement = input.ConsumeRandomLengthString(16);
  const std::string alphabet = input.ConsumeRandomLengthString(300);
  const std::string text = input.ConsumeRemainingBytesAsString();

  const std::string first = ReplaceFirst(search, replacement, text);
  // When nothing was replaced the first test settles it. The size sum is only reached for a
  // changed text.
  Require(first == text || first.size() == text.size() - search.size() + replacement.size(),
          "ReplaceFirst replaces one occurrence or none");
  try {
    const std::string all = ReplaceText(search, replacement, text, true);
    // One pass is not enough for this: removing "ab" from "aabb" leaves "ab", which has to go as
    // well. An empty search is exempt, since it is found in any text.
    Require(search.empty() || all.find(search) == std::string::npos, "replacing all leaves no occurrence");
  } catch (const Error&) {
    // An empty search is found in any replacement, so a refusal of it passes here too.
    Require(replacement.find(search) != std::string::npos || replacement.size() > search.size(),
            "only a self-containing or lengthening replacement is refused");
  }
  Require(ReplaceText(search, replacement, text, false) == first, "replacing once is ReplaceFirst");

  // A count beyond the text's end is fine, as substr stops there and both sides are the whole
  // text.
  Require(LeftPart(text, count) == text.substr(0, count), "LeftPart is the text's start");
  Require(LowerText(text).size() == text.size() && UpperText(text).size() == text.size(),
          "letter case keeps the length");
  Require(UpperText(LowerText(text)) == UpperText(text), "case changes agree");

  const uint16_t tokens = CountTokens(text, separator);
  std::string joined;
  // At most 64 tokens are fetched, which bounds the work on a text made of many short ones.
  for (uint32_t i = 1; i <= std::min<uint32_t>(tokens, 64); ++i) {
    const std::string token = GetToken(text, separator, static_cast<uint16_t>(i));
    Require(!token.empty() && token.find(separator) == std::string::npos, "a counted token is there and whole");
    joined += token;
  }
  Require(GetToken(text, separator, 0).empty(), "token 0 is empty");
  // The joined text is complete only if every token was fetched, hence fewer than 64, and the size
  // limit keeps the token count within 16 bits.
  if (text.size() < 65536 && tokens < 64) {
    Require(GetToken(text, separator, static_cast<uint16_t>(tokens + 1)).empty(), "no token past the count");
    std::string rest;
    for (const char c : text) {
      if (c != separator) rest.push_back(c);
    }
    // Empty tokens are not counted: "a,,b" split at commas has the two tokens "a" and "b", and
    // both sides are "ab".
    Require(joined == rest, "the tokens hold every character but the separators");
  }

  // The one count serves as the seed and, modulo 512, as the length to draw.
  Random random(count);
  const std::string drawn = RandomString(random, count % 512, alphabet);
  Require(drawn.size() == count % 512, "RandomString gives the count");
  for (const char c : drawn) {
    // With an empty alphabet any byte but 255 may come. The cast is needed because char can be
    // signed, and high bytes would then compare as negative numbers.
    Require(alphabet.empty() ? static_cast<uint8_t>(c) < 255 : alphabet.find(c) != std::string::npos,
            "RandomString draws from its alphabet");
  }

  const std::vector<std::string> parameters{search, replacement, text};
  // The 3 stands for one blank per parameter, so nothing may be quoted or escaped: "a", "b" and an
  // empty text give 5 characters.
  Require(CommandLineText(parameters).size() == 3 + search.size() + replacement.size() + text.size(),
          "each parameter is preceded by one blank");
  return 0;
}
