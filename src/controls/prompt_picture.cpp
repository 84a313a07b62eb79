// The prompt's picture: label, sunken edit box with its stars and caret, the two push buttons.
#include "controls/prompt_picture.h"

#include <string>

#include "controls/classic_controls.h"
#include "gfx/pixel_ops.h"

namespace calyx {

// Paints in layers over a face-coloured ground: label, edit box with its selection and stars,
// caret, then the two buttons. It only reads the model, so input handling stays there. The
// painter's font and colour are shared by each text drawn, so the font size is set before anything
// is measured, and the colour goes back to normal after highlighted stars.
void DrawPrompt(const PasswordPromptModel& model, BitmapView target, TextPainter& painter) {
  FillRect(target, RectOf({0, 0, target.width, target.height}), kButtonFace);
  painter.SetFontSize(kPromptFontPoints);
  painter.SetColour(kTextColour);
  // The label gets an image of its own box's size, so a long prompt ends at the box's edge.
  Image label(kL_1.width, kL_1.height);
  FillRect(label.view(), RectOf({0, 0, kL_1.width, kL_1.height}), kButtonFace);
  painter.DrawText(label.view(), 0, 0, model.Label());
  Draw(label.view(), target, kL_1.left, kL_1.top);

  const Rect edit = RectOf(kE_PW);
  DrawSunkenEdit(target, edit);
  const std::string shown = model.ShownText();
  const int32_t text_x = edit.left + 4;
  // Centres the text in the edit box: with a font height of 13, (21 - 13) / 2 = 4 puts it at 32 +
  // 4 = 36.
  const int32_t text_y = edit.top + (kE_PW.height - painter.FontHeight()) / 2;
  const bool focused = model.Focus() == PromptControl::E_PW;
  if (focused && model.AllSelected() && !shown.empty()) {
    const Size extent = MeasureText(painter, shown);
    FillRect(target, {text_x - 1, text_y, text_x + extent.width, text_y + painter.FontHeight() - 1}, kSelectionColour);
    painter.SetColour(kSelectedTextColour);
  }
  painter.DrawText(target, text_x, text_y, shown);
  painter.SetColour(kTextColour);
  if (focused && !model.AllSelected()) {
    // The stars stand one for one for the characters, so the caret's index also cuts the shown
    // text.
    const int32_t caret_x = text_x + (model.Caret() == 0 ? 0 : MeasureText(painter, shown.substr(0, model.Caret())).width + 1);
    FillRect(target, {caret_x, text_y, caret_x, text_y + painter.FontHeight() - 1}, kTextColour);
  }

  DrawPushButton(target, painter, RectOf(kB_OK), kOkCaption, model.Pushed() == PromptControl::B_OK,
                 model.Focus() == PromptControl::B_OK);
  DrawPushButton(target, painter, RectOf(kB_Cancel), kCancelCaption, model.Pushed() == PromptControl::B_Cancel,
                 model.Focus() == PromptControl::B_Cancel);
}

}  // namespace calyx
