// calyx-scramble: the stored form of a password, as the savers write it, for the end-to-end tests
// (which would otherwise write the scrambler again). Texts are taken as Windows-1252 bytes.
// Usage: calyx-scramble TEXT [KEY ALPHABET]; without KEY and ALPHABET, this build's.
#include <cstdio>
#include <string>

#include "text/scramble_values.h"
#include "text/scrambler.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: calyx-scramble TEXT [KEY ALPHABET]\n");
    return 2;
  }
  const std::string key = argc == 4 ? argv[2] : std::string(calyx::ScrambleKey);
  const std::string alphabet = argc == 4 ? argv[3] : std::string(calyx::ScrambleAlphabet);
  std::printf("%s\n", calyx::EncodeText(argv[1], key, alphabet).c_str());
  return 0;
}
