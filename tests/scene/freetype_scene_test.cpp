// The fast frame against the full composition with the delivered art and the real FreeType painter
// at 640 x 480: there the data column, held left of the bars whose rows the fast frame keeps, has
// the least room to spare, so real glyphs wider than allowed for would show here first.
#include <gtest/gtest.h>

#include "freetype_painter.h"
#include "resources/embedded_catalogue.h"
#include "scene/scene.h"
#include "support/image_compare.h"

namespace calyx {
namespace {

struct RealScene {
  RealScene(Composition composition, uint32_t seed) : random(seed), scene(random, EmbeddedCatalogue(), painter, "calyx") {
    scene.set_composition(composition);
    scene.InitGFX(640, 480);
  }
  Random random;
  FreeTypePainter painter;
  Scene scene;
};

TEST(FreeTypeScene, FastFrameMatchesTheFullCompositionAt640x480) {
  RealScene fast(Composition::Fast, 1);
  RealScene full(Composition::Full, 1);
  for (int frame = 0; frame < 130; ++frame) {
    fast.scene.DOALL();
    full.scene.DOALL();
    ASSERT_EQ(test::FirstDifference(fast.scene.BMP_Present, full.scene.BMP_Present), "") << "frame " << frame;
  }
}

}  // namespace
}  // namespace calyx
