// The column of flickering zeros and ones at the left edge, one line every 10 pixels.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "base/random.h"
#include "gfx/bitmap.h"
#include "scene/dirty_rects.h"
#include "scene/layout.h"
#include "gfx/text_painter.h"

namespace calyx {

constexpr int32_t kDataFontSize = 8;
constexpr int32_t kDataLinePitch = 10;

// The 201 lines the column starts with, each 0 … DataLineMax − 1 random digits.
void SeedDataLines(std::deque<std::string>& DataLines, Random& random, uint8_t DataLineMax);

// The colour of one data line for a draw d of 110 … 229: (d div 3, d div 2, d).
Colour DataLineColour(uint32_t d);

// Appends a line, drops the first once the column reaches below the scene, and draws every line
// with fresh digits of its length. DataOverflow is left set when the last line drawn lies below.
void DataColumnPass(std::deque<std::string>& DataLines, bool& DataOverflow, Random& random,
                    const SceneLayout& layout, TextPainter& painter, BitmapView frame, DirtyRects& dirty);

}  // namespace calyx
