// The delivered pictures' names and sizes, and the key colours of the emblems and logos: what the
// scene is laid out for, and what synthetic stand-ins must match.
#pragma once

#include <cstdint>

#include "gfx/bitmap.h"

namespace calyx::test {

struct PictureSize {
  const char* name;
  int32_t width;
  int32_t height;
};

struct KeyedPicture {
  const char* name;
  int32_t width;
  int32_t height;
  Colour key;
};

constexpr Colour kEmblemKey{23, 119, 185};
constexpr Colour kLogoKey{0, 0, 0};

// The preview picture, then the backgrounds from the widest.
constexpr PictureSize kJpegPictures[] = {{"I0", 153, 113}, {"I1", 1024, 768}, {"I2", 800, 600}, {"I3", 640, 480}};
constexpr PictureSize kBackgrounds[] = {{"I1", 1024, 768}, {"I2", 800, 600}, {"I3", 640, 480}};

// The emblems E1 … E3 and the logos M1, M2, each from the widest.
constexpr KeyedPicture kKeyedPictures[] = {
    {"E1", 627, 160, kEmblemKey}, {"E2", 490, 125, kEmblemKey}, {"E3", 367, 94, kEmblemKey},
    {"M1", 276, 57, kLogoKey},    {"M2", 216, 45, kLogoKey},
};

}  // namespace calyx::test
