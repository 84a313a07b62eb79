// Pixel drawing of the controls on a 24-bit view, from the classic three-dimensional look.
#include "controls/classic_controls.h"

#include <string>

#include "gfx/pixel_ops.h"

namespace calyx {
namespace {

void HLine(BitmapView target, int32_t left, int32_t right, int32_t y, Colour colour) {
  FillRect(target, {left, y, right, y}, colour);
}

void VLine(BitmapView target, int32_t x, int32_t top, int32_t bottom, Colour colour) {
  FillRect(target, {x, top, x, bottom}, colour);
}

Rect Inset(Rect box, int32_t by) { return {box.left + by, box.top + by, box.right - by, box.bottom - by}; }

}  // namespace

void FrameRect(BitmapView target, Rect box, Colour topLeft, Colour bottomRight) {
  HLine(target, box.left, box.right, box.top, topLeft);
  VLine(target, box.left, box.top, box.bottom, topLeft);
  HLine(target, box.left, box.right, box.bottom, bottomRight);
  VLine(target, box.right, box.top, box.bottom, bottomRight);
}

void DottedFrame(BitmapView target, Rect box, Colour colour) {
  for (int32_t x = box.left; x <= box.right; x += 2) {
    FillRect(target, {x, box.top, x, box.top}, colour);
    FillRect(target, {x, box.bottom, x, box.bottom}, colour);
  }
  for (int32_t y = box.top; y <= box.bottom; y += 2) {
    FillRect(target, {box.left, y, box.left, y}, colour);
    FillRect(target, {box.right, y, box.right, y}, colour);
  }
}

void DrawSunkenEdit(BitmapView target, Rect box) {
  FrameRect(target, box, kButtonShadow, kButtonHighlight);
  FrameRect(target, Inset(box, 1), kDarkShadow, kButtonLight);
  FillRect(target, Inset(box, 2), kWindowColour);
}

void DrawPushButton(BitmapView target, TextPainter& painter, Rect box, std::string_view caption, bool pushed,
                    bool focused) {
  FillRect(target, box, kButtonFace);
  Rect face = box;
  if (focused || pushed) {
    FrameRect(target, face, kDarkShadow, kDarkShadow);
    face = Inset(face, 1);
  }
  if (pushed) {
    FrameRect(target, face, kButtonShadow, kButtonShadow);
  } else {
    FrameRect(target, face, kButtonHighlight, kDarkShadow);
    FrameRect(target, Inset(face, 1), kButtonLight, kButtonShadow);
  }
  painter.SetColour(kTextColour);
  const Size extent = MeasureText(painter, StripAccessMark(caption));
  const int32_t shift = pushed ? 1 : 0;
  const int32_t x = (box.left + box.right + 1 - extent.width) / 2 + shift;
  const int32_t y = (box.top + box.bottom + 1 - painter.FontHeight()) / 2 + shift;
  DrawCaption(target, painter, x, y, caption);
  if (focused) DottedFrame(target, Inset(box, 4), kTextColour);
}

Size MeasureText(TextPainter& painter, std::string_view text) {
  const int32_t height = painter.FontHeight();
  Image scratch(static_cast<int32_t>(text.size()) * height + 8, height * 2 + 8);
  const std::optional<Rect> ink = painter.DrawText(scratch.view(), 0, 0, text);
  if (!ink) return {};
  return {ink->right + 1, ink->bottom + 1};
}

std::string StripAccessMark(std::string_view caption) {
  std::string plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

void DrawCaption(BitmapView target, TextPainter& painter, int32_t x, int32_t y, std::string_view caption) {
  const std::string plain = StripAccessMark(caption);
  painter.DrawText(target, x, y, plain);
  const size_t mark = caption.find('&');
  if (mark == std::string_view::npos || mark + 1 >= caption.size() || caption[mark + 1] == '&') return;
  // The underline runs under the access key's ink, one row below the baseline's descent.
  const int32_t before = mark == 0 ? 0 : MeasureText(painter, plain.substr(0, mark)).width + 1;
  const int32_t upto = MeasureText(painter, plain.substr(0, mark + 1)).width;
  const int32_t baseline = y + painter.FontHeight() - 2;
  FillRect(target, {x + before, baseline, x + upto - 1, baseline}, kTextColour);
}

}  // namespace calyx
