// The two blocks of technical-data captions: each shows one info sheet line, field under field,
// changes line every 40 (first) or 50 (second) frames and swings its colour away from blue and back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/random.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"
#include "gfx/text_painter.h"

namespace calyx {

struct CaptionState {
  std::string CaptionLineA;
  std::string CaptionLineB;
  uint8_t CaptionTickA = 0;  // modulo 40
  uint8_t CaptionTickB = 0;  // modulo 50
  uint8_t FadeA = 0;         // 0 … 20
  uint8_t FadeB = 0;         // 0 … 25
};

// The tick of a period folded into a rise and a fall: tick below half the period, else period − tick.
uint8_t FoldTick(uint8_t tick, uint8_t period);

// First block: from blue (16, 113, 182) at 0 to orange-red (255, 85, 65) at 20.
Colour CaptionColourA(uint8_t fade);
// Second block: from the same blue at 0 to dark grey (20, 20, 20) at 25.
Colour CaptionColourB(uint8_t fade);

// Advances both blocks and draws them; with no sheet lines nothing changes at all.
void CaptionPass(CaptionState& state, const std::vector<std::string>& InfoLines, Random& random,
                 const SceneLayout& layout, TextPainter& painter, BitmapView frame, DirtyRects& dirty);

}  // namespace calyx
