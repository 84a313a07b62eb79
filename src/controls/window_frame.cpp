// The frame in the classic colours: a two-pixel raised edge, a face-coloured pixel inside it, then
// the caption bar with its text in white.
#include "controls/window_frame.h"

#include <cstring>

#include "controls/classic_controls.h"
#include "dialogs/message_box_model.h"
#include "gfx/pixel_ops.h"

namespace calyx {

void DrawWindowFrame(BitmapView target, TextPainter& painter, std::string_view caption, const BitmapView& client) {
  const Rect whole{0, 0, target.width - 1, target.height - 1};
  FillRect(target, whole, kButtonFace);
  FrameRect(target, whole, kButtonLight, kDarkShadow);
  FrameRect(target, {1, 1, whole.right - 1, whole.bottom - 1}, kButtonHighlight, kButtonShadow);
  const Rect bar{kFrameBorder, kFrameBorder, whole.right - kFrameBorder, kFrameBorder + kCaptionBarHeight - 2};
  FillRect(target, bar, kSelectionColour);
  painter.SetFontSize(kMessageFontPoints);
  painter.SetColour(kSelectedTextColour);
  const int32_t textTop = bar.top + (bar.bottom - bar.top + 1 - painter.FontHeight()) / 2;
  painter.DrawText(target, bar.left + 3, textTop, caption);
  const Box place = FramedClient({client.width, client.height});
  const size_t rowBytes = static_cast<size_t>(client.width) * static_cast<size_t>(client.pixel_bytes());
  for (int32_t y = 0; y < client.height; ++y) {
    std::memcpy(target.Row(place.top + y) + std::ptrdiff_t{place.left} * target.pixel_bytes(), client.Row(y), rowBytes);
  }
}

}  // namespace calyx
