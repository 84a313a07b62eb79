// What the pictures look like, checked through the program's own decoders: key fields around the
// emblem and the logo, the scene's layout (blue sky, warm band, calm room for the emblem and the
// captions), one composition at three sizes, and the setup picture's features under its hot spots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gfx/picture.h"
#include "resources/embedded_catalogue.h"
#include "support/art_sizes.h"

namespace calyx {
namespace {

// Through the loaders the scene uses; the setup window's pictures have their own type.
Image Jpeg(const char* type, const char* name) {
  if (std::string_view(type) != "JPEG") return DecodeJpeg(RequireResource(EmbeddedCatalogue(), type, name));
  Image image;
  LoadJpegResource(EmbeddedCatalogue(), &image, name);
  return image;
}
Image Dib(const char* type, const char* name) {
  if (std::string_view(type) != "BITMAP") return DecodeDib(RequireResource(EmbeddedCatalogue(), type, name));
  return LoadBitmapResource(EmbeddedCatalogue(), name);
}

int Luma(Colour c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

struct Area {
  int left, top, right, bottom;  // exclusive right and bottom
};

// Percentages of the picture's size, as the scene lays its elements out.
Area Percent(const Image& image, double left, double top, double right, double bottom) {
  auto at = [](int size, double p) { return static_cast<int>(std::lround(size * p / 100.0)); };
  return {at(image.width(), left), at(image.height(), top), at(image.width(), right), at(image.height(), bottom)};
}

struct Mean {
  double r = 0, g = 0, b = 0;
};

Mean MeanColour(const Image& image, Area a) {
  Mean m;
  double n = 0;
  for (int y = a.top; y < a.bottom; ++y) {
    for (int x = a.left; x < a.right; ++x) {
      Colour c = image.view().PixelAt(x, y);
      m.r += c.r, m.g += c.g, m.b += c.b, n += 1;
    }
  }
  return {m.r / n, m.g / n, m.b / n};
}

// The largest step in brightness between neighbouring pixels: small where text must read well.
int LargestStep(const Image& image, Area a) {
  int largest = 0;
  for (int y = a.top; y < a.bottom - 1; ++y) {
    for (int x = a.left; x < a.right - 1; ++x) {
      int here = Luma(image.view().PixelAt(x, y));
      largest = std::max({largest, std::abs(here - Luma(image.view().PixelAt(x + 1, y))),
                          std::abs(here - Luma(image.view().PixelAt(x, y + 1)))});
    }
  }
  return largest;
}

using KeyedCase = test::KeyedPicture;
using test::kEmblemKey;
constexpr const auto& kKeyed = test::kKeyedPictures;

TEST(KeyedPictures, StandOnAUniformKeyFieldThatTheArtNeverHitsByChance) {
  for (const KeyedCase& c : kKeyed) {
    SCOPED_TRACE(c.name);
    Image image = Dib("BITMAP", c.name);
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    BitmapView v = image.view();
    EXPECT_EQ(v.PixelAt(0, 0), c.key);
    // A field of at least two pixels all round.
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        bool border = x < 2 || y < 2 || x >= c.width - 2 || y >= c.height - 2;
        if (border) {
          ASSERT_EQ(v.PixelAt(x, y), c.key) << x << ", " << y;
        }
      }
    }
    // A key pixel with no key neighbour would be a hole punched into the art.
    int art = 0;
    for (int y = 1; y < c.height - 1; ++y) {
      for (int x = 1; x < c.width - 1; ++x) {
        if (!(v.PixelAt(x, y) == c.key)) {
          ++art;
          continue;
        }
        int key_neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) key_neighbours += (dx || dy) && v.PixelAt(x + dx, y + dy) == c.key;
        }
        EXPECT_GT(key_neighbours, 0) << "isolated key pixel at " << x << ", " << y;
      }
    }
    EXPECT_GT(art, c.width * c.height / 20) << "the art covers a fair part of the picture";
  }
}

TEST(KeyedPictures, EmblemIsOrangeAndLogoIsLight) {
  for (const KeyedCase& c : kKeyed) {
    SCOPED_TRACE(c.name);
    Image image = Dib("BITMAP", c.name);
    bool emblem = c.key == kEmblemKey;
    int matching = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        Colour p = image.view().PixelAt(x, y);
        matching += emblem ? (p.r > 200 && p.g > 80 && p.b < 90) : (p.r > 170 && p.g > 170 && p.b > 170);
      }
    }
    EXPECT_GT(matching, c.width * c.height / 25);
  }
}

using BackgroundCase = test::PictureSize;
using test::kBackgrounds;

TEST(Backgrounds, AreBlueAboveAndWarmFromTheBarBaseDown) {
  for (const BackgroundCase& c : kBackgrounds) {
    SCOPED_TRACE(c.name);
    Image image = Jpeg("JPEG", c.name);
    ASSERT_EQ(image.width(), c.width);
    ASSERT_EQ(image.height(), c.height);
    Mean sky = MeanColour(image, Percent(image, 36, 2, 100, 76));
    EXPECT_GT(sky.b, sky.r + 30);
    Mean band = MeanColour(image, Percent(image, 36, 79, 100, 100));
    EXPECT_GT(band.r, band.b + 40);
    // The band starts at the bar base: the row above it is still blue, the row below already warm.
    int base = static_cast<int>(std::lround(c.height * 0.78));
    Mean above = MeanColour(image, {c.width / 2, base - 4, c.width, base - 2});
    Mean below = MeanColour(image, {c.width / 2, base + 2, c.width, base + 4});
    EXPECT_GT(above.b, above.r);
    EXPECT_GT(below.r, below.b);
  }
}

TEST(Backgrounds, LeaveTheEmblemAndCaptionPlacesCalm) {
  const std::pair<const char*, Area> kPlaces[] = {
      {"top captions", {3550, 480, 7000, 2300}},
      {"emblem", {3700, 2500, 9800, 4700}},
      {"lower captions", {3550, 6350, 7000, 7700}},
  };
  for (const BackgroundCase& c : kBackgrounds) {
    Image image = Jpeg("JPEG", c.name);
    for (const auto& [what, a] : kPlaces) {
      Area area = Percent(image, a.left / 100.0, a.top / 100.0, a.right / 100.0, a.bottom / 100.0);
      EXPECT_LE(LargestStep(image, area), 12) << c.name << ", " << what;
    }
  }
}

TEST(Backgrounds, ShowOneCompositionAtThreeSizes) {
  Image large = Jpeg("JPEG", "I1");
  for (const char* name : {"I2", "I3"}) {
    Image small = Jpeg("JPEG", name);
    double difference = 0;
    for (int y = 0; y < small.height(); ++y) {
      for (int x = 0; x < small.width(); ++x) {
        Colour s = small.view().PixelAt(x, y);
        Colour l = large.view().PixelAt(x * large.width() / small.width(), y * large.height() / small.height());
        difference += std::abs(s.r - l.r) + std::abs(s.g - l.g) + std::abs(s.b - l.b);
      }
    }
    EXPECT_LT(difference / (3.0 * small.width() * small.height()), 10.0) << name;
  }
}

TEST(PreviewPicture, IsAMiniatureOfTheScene) {
  Image preview = Jpeg("JPEG", "I0");
  ASSERT_EQ(preview.width(), 153);
  ASSERT_EQ(preview.height(), 113);
  Mean sky = MeanColour(preview, Percent(preview, 36, 2, 100, 20));
  Mean band = MeanColour(preview, Percent(preview, 36, 90, 100, 100));
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(band.r, band.b);
  // The emblem's orange letters stand where the scene puts them.
  Mean emblem = MeanColour(preview, Percent(preview, 40, 27, 95, 40));
  EXPECT_GT(emblem.r, sky.r + 20);
}

TEST(SetupPicture, ShowsItsFeaturesUnderTheHotSpots) {
  Image picture = Jpeg("SETUP", "PICTURE");
  ASSERT_EQ(picture.width(), 361);
  ASSERT_EQ(picture.height(), 123);
  auto brightest = [&](Area a) {
    int most = 0;
    for (int y = a.top; y < a.bottom; ++y) {
      for (int x = a.left; x < a.right; ++x) most = std::max(most, Luma(picture.view().PixelAt(x, y)));
    }
    return most;
  };
  Mean emblem_box = MeanColour(picture, {222, 14, 349, 31});
  EXPECT_GT(emblem_box.b, emblem_box.g);
  EXPECT_GT(emblem_box.r, 40.0) << "orange letters on the blue";
  EXPECT_GT(brightest({166, 46, 300, 81}), 200) << "the dealer's name";
  EXPECT_GT(brightest({215, 80, 283, 102}), 180) << "the maker's name";
  EXPECT_GT(brightest({295, 105, 348, 117}), 180) << "the close mark";
  EXPECT_LT(MeanColour(picture, {0, 0, 200, 25}).b, 40.0) << "dark outside the outline";
}

TEST(SetupMask, DecodesToWhiteAndBlackOnly) {
  Image mask = Dib("SETUP", "MASK");
  ASSERT_EQ(mask.width(), 361);
  ASSERT_EQ(mask.height(), 123);
  for (int y = 0; y < 123; ++y) {
    for (int x = 0; x < 361; ++x) {
      Colour c = mask.view().PixelAt(x, y);
      ASSERT_TRUE(c == (Colour{255, 255, 255}) || c == (Colour{0, 0, 0})) << x << ", " << y;
    }
  }
}

}  // namespace
}  // namespace calyx
