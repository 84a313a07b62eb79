// The drag label's three mouse handlers. The press point is in the label's coordinates, which move
// with the window, so the pressed point stays under the pointer.
#include "setup/drag_label.h"

namespace calyx {

void DragLabel::MouseDown(const Box& form, int32_t x, int32_t y) {
  if (!on_form_) return;
  FFormWidth = form.width;
  FFormHeight = form.height;
  FDragging = true;
  FPressX = x;
  FPressY = y;
}

std::optional<Box> DragLabel::MouseMove(const Box& form, int32_t x, int32_t y) {
  if (!on_form_ || !FDragging) return std::nullopt;
  FFormLeft = form.left;
  FFormTop = form.top;
  return Box{FFormLeft + x - FPressX, FFormTop + y - FPressY, FFormWidth, FFormHeight};
}

void DragLabel::MouseUp() {
  if (!on_form_) return;
  FDragging = false;
}

}  // namespace calyx
