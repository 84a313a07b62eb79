// Fuzzes the stored password's scrambler: any stored text decodes, with the build's key and alphabet
// and with keys and alphabets of any length, and every text survives a round trip.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_check.h"
#include "text/scrambler.h"

using namespace calyx;
using calyx::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view whole = calyx::fuzz::AsText(data, size);
  const std::string decoded = DecodeText(whole, ScrambleKey, ScrambleAlphabet);
  Require(decoded.size() == whole.size() / 2, "a stored text decodes to half its length");
  Require(DecodeText(EncodeText(whole, ScrambleKey, ScrambleAlphabet), ScrambleKey, ScrambleAlphabet) == whole,
          "the build's scrambler round-trips");

  FuzzedDataProvider input(data, size);
  const std::string key = input.ConsumeRandomLengthString(12);
  const std::string alphabet =
      input.ConsumeBool() ? input.ConsumeBytesAsString(16) : input.ConsumeRandomLengthString(20);
  const std::string text = input.ConsumeRemainingBytesAsString();
  const std::string any = DecodeText(text, key, alphabet);
  Require(any.size() <= text.size(), "decoding never lengthens");
  const std::string encoded = EncodeText(text, key, alphabet);
  bool distinct = alphabet.size() == 16;
  for (size_t i = 0; distinct && i < 16; ++i) distinct = alphabet.find(alphabet[i]) == i;
  if (distinct || alphabet.size() != 16) {
    Require(DecodeText(encoded, key, alphabet) == text, "a scrambler of distinct symbols round-trips");
  }
  return 0;
}
