// The setup window's model. Events follow the platform's rules for labels: the left button's press
// captures the pointer for its control until the left release, and a label is clicked when that
// release falls inside the label's own box; the other buttons take no capture and click nothing.
#include "setup/setup_window.h"

#include <algorithm>

#include "gfx/picture.h"
#include "resources/site_addresses.h"

namespace calyx {

namespace {

constexpr Colour kBlack{0, 0, 0};

}  // namespace

Box PositionOnDesktop(int32_t desktopWidth, int32_t desktopHeight) {
  return {std::max(0, (desktopWidth - kSetupWidth) / 2), std::max(0, (desktopHeight - kSetupHeight) / 2), kSetupWidth,
          kSetupHeight};
}

SetupWindow::SetupWindow(const ResourceCatalogue& catalogue)
    : Picture(DecodeJpeg(RequireResource(catalogue, "SETUP", "PICTURE"))),
      Mask(DecodeDib(RequireResource(catalogue, "SETUP", "MASK"))),
      Region(RegionFromBitmap(Mask.view(), kBlack)) {}

SetupControl SetupWindow::ControlAt(int32_t x, int32_t y) const {
  const BitmapView mask = Mask.view();
  if (!mask.Contains(x, y) || mask.PixelAt(x, y) == kBlack) return SetupControl::None;
  for (auto box = Stacking.rbegin(); box != Stacking.rend(); ++box) {
    if (box->Contains(x, y)) return box->control;
  }
  return SetupControl::None;
}

std::string_view SetupWindow::SiteAddress(SetupControl control) {
  switch (control) {
    case SetupControl::L_D:
      return DealerSiteAddress;
    case SetupControl::L_M:
      return MakerSiteAddress;
    default:
      return {};
  }
}

SetupAction SetupWindow::Click(SetupControl control) {
  switch (control) {
    case SetupControl::L_D:
    case SetupControl::L_M:
      return {std::nullopt, SiteAddress(control), true};
    case SetupControl::L_C:
      return {std::nullopt, {}, true};
    default:
      return {};
  }
}

SetupAction SetupWindow::MouseDown(MouseButton button, int32_t x, int32_t y, const Box& window) {
  const SetupControl target = captured_ != SetupControl::None ? captured_ : ControlAt(x, y);
  if (target == SetupControl::None) return {};
  if (button == MouseButton::Left) captured_ = target;
  if (target == SetupControl::L_Move) L_Move.MouseDown(window, x - kL_Move.left, y - kL_Move.top);
  return {};
}

SetupAction SetupWindow::MouseMove(int32_t x, int32_t y, const Box& window) {
  const SetupControl target = captured_ != SetupControl::None ? captured_ : ControlAt(x, y);
  if (target != SetupControl::L_Move) return {};
  return {L_Move.MouseMove(window, x - kL_Move.left, y - kL_Move.top), {}, false};
}

SetupAction SetupWindow::MouseUp(MouseButton button, int32_t x, int32_t y, const Box&) {
  const SetupControl captor = captured_;
  const bool left = button == MouseButton::Left;
  if (left) captured_ = SetupControl::None;
  const SetupControl target = captor != SetupControl::None ? captor : ControlAt(x, y);
  if (target == SetupControl::None) return {};
  if (target == SetupControl::L_Move) {
    L_Move.MouseUp();
    return {};
  }
  // A click needs the left press on the same label, which the capture remembers.
  const auto box = std::find_if(Stacking.begin(), Stacking.end(), [&](const ControlBox& b) { return b.control == target; });
  if (!left || captor != target || !box->Contains(x, y)) return {};
  return Click(target);
}

}  // namespace calyx
