// Writes a 24-bit view as an RGB PNG through libpng.
#pragma once

#include <cstdio>

#include "gfx/bitmap.h"

namespace calyx::render {

// Writes to an open file; raises calyx::Error when libpng or the file fails.
void WritePng(BitmapView view, std::FILE* file);

}  // namespace calyx::render
