// The box's picture: the error sign, the lines of text and the one button, which has the focus.
#include "controls/message_box_picture.h"

#include <string>

#include "controls/classic_controls.h"
#include "gfx/pixel_ops.h"

namespace calyx {
namespace {

constexpr Colour kErrorRed{255, 0, 0};
constexpr Colour kErrorCross{255, 255, 255};

// The error sign: a red disc with a white cross, inside the icon's square.
void DrawErrorIcon(BitmapView target, const MessagePlace& box) {
  const int32_t size = box.width;
  const int32_t centre2 = size - 1;  // twice the centre, so odd sizes need no fractions
  const int32_t radius2 = size - 2;
  for (int32_t y = 0; y < size; ++y) {
    for (int32_t x = 0; x < size; ++x) {
      const int32_t dx = 2 * x - centre2;
      const int32_t dy = 2 * y - centre2;
      if (dx * dx + dy * dy > radius2 * radius2) continue;
      const bool cross = (dx - dy >= -3 && dx - dy <= 3) || (dx + dy >= -3 && dx + dy <= 3);
      const bool inner = dx * dx + dy * dy <= (radius2 / 2) * (radius2 / 2);
      FillRect(target, {box.left + x, box.top + y, box.left + x, box.top + y}, cross && inner ? kErrorCross : kErrorRed);
    }
  }
}

}  // namespace

void DrawMessageBox(const MessageBoxModel& model, BitmapView target, TextPainter& painter) {
  FillRect(target, RectOf({0, 0, target.width, target.height}), kButtonFace);
  if (model.Icon() == MessageIcon::Error) DrawErrorIcon(target, model.IconBox());
  painter.SetFontSize(kMessageFontPoints);
  painter.SetColour(kTextColour);
  int32_t y = model.TextBox().top;
  for (const std::string& line : model.Lines()) {
    painter.DrawText(target, model.TextBox().left, y, line);
    y += model.LineHeight();
  }
  // The one button is the default and has the focus.
  DrawPushButton(target, painter, RectOf(model.OkBox()), kMessageOkCaption, model.OkPushed(), true);
}

}  // namespace calyx
