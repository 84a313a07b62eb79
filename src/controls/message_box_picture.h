// A message box drawn from its model, for front ends that draw their boxes themselves.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/text_painter.h"
#include "dialogs/message_box_model.h"

namespace calyx {

// The model's picture: the box's client area as the model stands.
void DrawMessageBox(const MessageBoxModel& model, BitmapView target, TextPainter& painter);

}  // namespace calyx
