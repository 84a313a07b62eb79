// The drag label's three mouse handlers. The press point is in the label's coordinates, which move
// with the window, so the pressed point stays under the pointer.
#include "setup/drag_label.h"

namespace calyx {

void DragLabel::MouseDown(const WindowRect& form, int32_t x, int32_t y) {
  if (!on_form_) return;
  FFormWidth = form.width;
  FFormHeight = form.height;
  FDragging = true;
  FPressX = x;
  FPressY = y;
}

std::optional<WindowRect> DragLabel::MouseMove(const WindowRect& form, int32_t x, int32_t y) {
  if (!on_form_ || !FDragging) return std::nullopt;
  FFormLeft = form.left;
  FFormTop = form.top;
  return WindowRect{FFormLeft + x - FPressX, FFormTop + y - FPressY, FFormWidth, FFormHeight};
}

void DragLabel::MouseUp() {
  if (!on_form_) return;
  FDragging = false;
}

}  // namespace calyx
