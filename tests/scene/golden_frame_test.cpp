// Frame 60 of a small scene, pinned as the program draws it: a dropped, added or reordered draw
// from the generator, or two passes swapped, changes it, which comparing the two compositions with
// each other cannot see.
#include <gtest/gtest.h>

#include <cstdint>

#include "scene/scene.h"
#include "scene_fixtures.h"

namespace calyx {
namespace {

// FNV-1a over the pixels row by row, padding left out.
uint64_t PixelHash(BitmapView view) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (int32_t y = 0; y < view.height; ++y) {
    const uint8_t* row = view.Row(y);
    for (int32_t i = 0; i < 3 * view.width; ++i) hash = (hash ^ row[i]) * 0x100000001b3ull;
  }
  return hash;
}

// At 200 x 150 every pass shows: the data column, both streak bands, captions, bars, emblem, logo.
TEST(GoldenFrame, Frame60At200x150) {
  fixtures::MemoryCatalogue catalogue = fixtures::SyntheticArt(fixtures::EnglishSheet(), fixtures::ItalianSheet());
  Random random(1);
  fixtures::BoxPainter painter;
  Scene scene(random, catalogue, painter, "calyx");
  scene.InitGFX(200, 150);
  for (int frame = 0; frame < 60; ++frame) scene.DOALL();
  const BitmapView present = scene.BMP_Present.view();

  // One pixel of each pass, so that a failure shows where the frame went wrong.
  const struct {
    int32_t x, y;
    Colour colour;
    const char* pass;
  } pins[] = {
      {2, 3, {73, 110, 221}, "data column"}, {32, 5, {90, 97, 184}, "streaks"},   {74, 25, {255, 85, 65}, "captions"},
      {85, 120, {17, 76, 118}, "bars"},      {131, 48, {240, 140, 30}, "emblem"}, {10, 140, {220, 220, 225}, "logo"},
  };
  for (const auto& pin : pins) EXPECT_EQ(present.PixelAt(pin.x, pin.y), pin.colour) << pin.pass;
  EXPECT_EQ(PixelHash(present), 0x827e044a915e2e77ull);
}

}  // namespace
}  // namespace calyx
