// The drawn prompt and box at places whose colour the classic look fixes, with a painter that draws
// nothing (so only the controls' own pixels show): face, sunken edit box, raised and pushed buttons,
// the error sign.
#include <gtest/gtest.h>

#include "controls/classic_controls.h"
#include "controls/message_box_picture.h"
#include "controls/prompt_picture.h"
#include "support/blank_painter.h"

namespace calyx {
namespace {

using test::BlankPainter;

TEST(DialogPictures, ThePromptsControlsInTheClassicLook) {
  BlankPainter painter;
  PasswordPromptModel model("Inserisci la password corrente:");
  Image picture(kPromptClientWidth, kPromptClientHeight);
  DrawPrompt(model, picture.view(), painter);
  const BitmapView p = picture.view();
  EXPECT_EQ(p.PixelAt(2, 2), kButtonFace);
  // The edit box: shadow above, white inside.
  EXPECT_EQ(p.PixelAt(kE_PW.left + 5, kE_PW.top), kButtonShadow);
  EXPECT_EQ(p.PixelAt(kE_PW.left + kE_PW.width - 3, kE_PW.top + 3), kWindowColour);
  // OK raised: a light top edge and a dark bottom edge.
  EXPECT_EQ(p.PixelAt(kB_OK.left + 10, kB_OK.top), kButtonHighlight);
  EXPECT_EQ(p.PixelAt(kB_OK.left + 10, kB_OK.top + kB_OK.height - 1), kDarkShadow);

  model.MouseDown(kB_OK.left + 3, kB_OK.top + 3);
  DrawPrompt(model, picture.view(), painter);
  EXPECT_EQ(p.PixelAt(kB_OK.left + 10, kB_OK.top), kDarkShadow) << "pushed in: the black frame of a held button";
  EXPECT_EQ(p.PixelAt(kB_OK.left + 10, kB_OK.top + 1), kButtonShadow);
}

TEST(DialogPictures, TheErrorBoxShowsItsSignAndItsFocusedButton) {
  BlankPainter painter;
  const MessageBoxModel model("Invalid data type for 'Priority'.", MessageIcon::Error,
                              [](std::string_view text) { return 6 * static_cast<int32_t>(text.size()); }, 13);
  Image picture(model.ClientWidth(), model.ClientHeight());
  DrawMessageBox(model, picture.view(), painter);
  const BitmapView p = picture.view();
  const MessagePlace icon = model.IconBox();
  EXPECT_EQ(p.PixelAt(icon.left + icon.width / 2, icon.top + 3), (Colour{255, 0, 0}));
  EXPECT_EQ(p.PixelAt(icon.left + icon.width / 2, icon.top + icon.height / 2), (Colour{255, 255, 255}));
  EXPECT_EQ(p.PixelAt(icon.left, icon.top), kButtonFace) << "a disc, not a square";
  const MessagePlace ok = model.OkBox();
  EXPECT_EQ(p.PixelAt(ok.left + 10, ok.top), kDarkShadow) << "the focused button's black frame";
}

}  // namespace
}  // namespace calyx
