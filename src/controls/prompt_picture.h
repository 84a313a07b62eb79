// The password prompt drawn from its model, for front ends that draw the prompt themselves.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/text_painter.h"
#include "dialogs/password_prompt_model.h"

namespace calyx {

// The model's picture: the window's client area as the model stands.
void DrawPrompt(const PasswordPromptModel& model, BitmapView target, TextPainter& painter);

}  // namespace calyx
