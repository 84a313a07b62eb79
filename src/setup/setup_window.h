// The setup window TF_Setup: the shaped window centred on the desktop, its hot spots over the
// picture, which control a mouse event reaches, and what each click asks the front end to do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/control_place.h"
#include "gfx/bitmap.h"
#include "gfx/region.h"
#include "gfx/resource_catalogue.h"
#include "setup/drag_label.h"

namespace calyx {

inline constexpr int32_t kSetupWidth = 453;
inline constexpr int32_t kSetupHeight = 275;
inline constexpr std::string_view kSetupTitle = "Setup";

// The window's place: centred on the virtual desktop of that size, its top-left corner never below 0.
Box PositionOnDesktop(int32_t desktopWidth, int32_t desktopHeight);

enum class SetupControl : uint8_t { None, L_Move, L_E, L_D, L_M, L_C };

using ControlBox = ControlPlace<SetupControl>;

inline constexpr ControlBox kL_E{{219, 12, 132, 35}, SetupControl::L_E};
inline constexpr ControlBox kL_D{{166, 46, 134, 35}, SetupControl::L_D};
inline constexpr ControlBox kL_M{{215, 78, 68, 24}, SetupControl::L_M};
inline constexpr ControlBox kL_C{{291, 98, 62, 22}, SetupControl::L_C};
// L_Move after InitAll: the whole window.
inline constexpr ControlBox kL_Move{{0, 0, kSetupWidth, kSetupHeight}, SetupControl::L_Move};

enum class MouseButton : uint8_t { Left, Right, Middle };

// What the front end does after an event, in this order: move the window (SetWindowPos to that place
// and size, shown and on top), open the address with the system's default action, end the process.
struct SetupAction {
  std::optional<Box> moveWindow;
  std::string_view openAddress;
  bool exitProc = false;
  friend bool operator==(const SetupAction&, const SetupAction&) = default;
};

class SetupWindow {
 public:
  // InitAll: loads the picture and the mask (type "SETUP", names "PICTURE" and "MASK"), cuts the
  // region and stacks the controls. Raises the catalogue's and the decoders' errors.
  explicit SetupWindow(const ResourceCatalogue& catalogue);

  // The topmost visible control at a client point; None where the mask is black or outside it,
  // since the window's shape lets no event through there.
  SetupControl ControlAt(int32_t x, int32_t y) const;
  // Every control shows the hand pointer, so it shows over the whole shape.
  bool HandCursorAt(int32_t x, int32_t y) const { return ControlAt(x, y) != SetupControl::None; }

  // Every mouse event the window sees, in client coordinates, with the window's place and outer
  // size as they stand. The model routes it: to the control holding the left button's capture, else
  // to the control under the pointer (none outside the shape).
  SetupAction MouseDown(MouseButton button, int32_t x, int32_t y, const Box& window);
  SetupAction MouseMove(int32_t x, int32_t y, const Box& window);
  SetupAction MouseUp(MouseButton button, int32_t x, int32_t y, const Box& window);

  // Go2Url's choice: the dealer's site for L_D, the maker's for L_M, none for any other control.
  static std::string_view SiteAddress(SetupControl control);

  // Drawn 1:1 at the window's top-left corner.
  Image Picture;
  // Window membership per pixel: not black.
  Image Mask;
  // The window's shape in client coordinates, for SetWindowRgn or a shaped window.
  std::vector<Box> Region;
  // Bottom first, as InitAll leaves them (img and the hidden mask under L_Move take no events).
  std::array<ControlBox, 5> Stacking{kL_Move, kL_E, kL_D, kL_M, kL_C};
  DragLabel L_Move;

 private:
  static SetupAction Click(SetupControl control);

  // The control that took the left button's press, until the left release.
  SetupControl captured_ = SetupControl::None;
};

}  // namespace calyx
