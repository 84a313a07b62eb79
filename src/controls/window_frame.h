// A classic window's frame and caption bar drawn around a drawn dialog's client area, for screens
// where nothing else draws them: a locked Wayland session shows the saver's own surfaces only.
#pragma once

#include <string_view>

#include "base/rect.h"
#include "gfx/bitmap.h"
#include "gfx/text_painter.h"

namespace calyx {

inline constexpr int32_t kFrameBorder = 3;
inline constexpr int32_t kCaptionBarHeight = 18;

// The whole window around a client area of that size, and where the client area lies in it.
constexpr Size FramedSize(Size client) {
  return {client.width + 2 * kFrameBorder, client.height + 2 * kFrameBorder + kCaptionBarHeight};
}
constexpr Box FramedClient(Size client) {
  return {kFrameBorder, kFrameBorder + kCaptionBarHeight, client.width, client.height};
}

// Draws the raised frame and the active caption bar with the caption on target (of FramedSize), and
// copies the client picture, of the same pixel format, into its place.
void DrawWindowFrame(BitmapView target, TextPainter& painter, std::string_view caption, const BitmapView& client);

}  // namespace calyx
