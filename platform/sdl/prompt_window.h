// The password prompt of the Linux saver: a small window drawn from the core's prompt model, shown
// modally in a nested loop in which the saver's timers go on firing.
#pragma once

#include <SDL.h>

#include <functional>
#include <string_view>

#include "event_loop.h"
#include "gfx/bitmap.h"
#include "gfx/text_painter.h"
#include "settings/password.h"
#include "dialogs/password_prompt_model.h"

namespace calyx::sdl {

class PromptWindow : public PasswordPrompt {
 public:
  // pointerShown is told whether the pointer should show: over the prompt it does, elsewhere the
  // main form decides.
  PromptWindow(EventLoop& loop, TextPainter& painter, std::function<void(bool)> pointerShown)
      : loop_(loop), painter_(painter), pointer_shown_(std::move(pointerShown)) {}

  PromptAnswer Ask(std::string_view prompt) override;
  // Marks each prompt as the full-screen saver's dialog, which window managers show above a full-screen
  // window (i3 shows no other).
  void ShowAbove(SDL_Window* window) { above_ = window; }

 private:
  // True when the event reached the model.
  bool Handle(const SDL_Event& event, PasswordPromptModel& model);

  EventLoop& loop_;
  TextPainter& painter_;
  std::function<void(bool)> pointer_shown_;
  SDL_Window* above_ = nullptr;
};

}  // namespace calyx::sdl
