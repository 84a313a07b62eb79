// TDurnexLabel4Move: a label that moves the window it sits on while a mouse button pressed on it is
// held. The front end reports the label's mouse events and carries out the window moves it returns.
#pragma once

#include <cstdint>
#include <optional>

#include "base/rect.h"

namespace calyx {

class DragLabel {
 public:
  // onForm false: a label on no form, whose mouse events drag nothing.
  explicit DragLabel(bool onForm = true) : on_form_(onForm) {}

  // Events that reach the label, in its own coordinates, with its form's window as it stands now
  // (its place and outer size in screen coordinates).
  // Any button's press starts a drag and any button's release on the label ends it.
  void MouseDown(const Box& form, int32_t x, int32_t y);
  // While dragging: the form's new place (the pressed point of the label back under the pointer),
  // with the size recorded at the press; the front end moves, shows and raises the window there.
  std::optional<Box> MouseMove(const Box& form, int32_t x, int32_t y);
  void MouseUp();

  // Between a press and its release.
  bool Dragging() const { return FDragging; }

 private:
  int32_t FFormLeft = 0;
  int32_t FFormTop = 0;
  int32_t FFormWidth = 0;
  int32_t FFormHeight = 0;
  int32_t FPressX = 0;
  int32_t FPressY = 0;
  bool FDragging = false;
  bool on_form_;
};

}  // namespace calyx
