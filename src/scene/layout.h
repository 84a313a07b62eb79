// The scene's width class and the positions derived from its size, computed once at set-up.
#pragma once

#include <cstdint>
#include <string_view>

namespace calyx {

// The artwork and text sizes of one class of screen widths.
struct WidthClass {
  std::string_view background;  // "JPEG" resource
  std::string_view emblem;      // "BITMAP" resource
  std::string_view logo;        // "BITMAP" resource
  uint8_t CaptionFontSize;
  uint8_t DataLineMax;
};

// Small up to 799, medium up to 1023, large from 1024.
WidthClass WidthClassFor(int32_t SceneW);

// The bar array's last index: no count of visited bars may pass it.
constexpr uint8_t kLastBar = 250;

struct SceneLayout {
  int32_t SceneW = 0;
  int32_t SceneH = 0;
  uint8_t CaptionFontSize = 0;
  uint8_t DataLineMax = 0;
  int32_t BarOriginX = 0;
  int32_t EmblemX = 0;
  int32_t EmblemY = 0;
  uint8_t BarCount = 0;
  int32_t BarBaseY = 0;
  int32_t StreakBottomRow = 0;
  int32_t CaptionX = 0;
  int32_t CaptionTopY = 0;
  int32_t CaptionLowY = 0;
  int32_t MarkX = 0;
  int32_t MarkY = 0;
  // A bar's target is BarReach − Random(BarSpan): both quotients of the height, fixed per scene.
  int32_t BarReach = 0;
  int32_t BarSpan = 0;
};

// Every layout value for a scene of W × H with the class's emblem and logo widths.
// From a width of 2692 on no bar position lies beyond the edge; BarCount is then the last bar.
SceneLayout ComputeLayout(int32_t W, int32_t H, int32_t emblem_width, int32_t logo_width);

}  // namespace calyx
