// The saver's password prompt and message boxes on Wayland: drawn from the core's models in
// dialog windows of their own, each shown modally in a nested run of the loop, so the scene, the
// reset tick and SIGTERM go on behind it. While one is open, the seat's input is its alone.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "connection.h"
#include "dialogs/message_box_model.h"
#include "event_loop.h"
#include "gfx/text_painter.h"
#include "key_description.h"
#include "screen_surfaces.h"
#include "settings/password.h"
#include "xdg-shell-client-protocol.h"

namespace calyx::wayland {

enum class PointerAction { Down, Move, Up };

class DrawnDialogs : public PasswordPrompt {
 public:
  // place: where the dialogs go, asked at each (modal for no window before the saver shows).
  DrawnDialogs(Connection& connection, EventLoop& loop, TextPainter& painter, std::function<DialogPlace()> place)
      : connection_(connection), loop_(loop), painter_(painter), place_(std::move(place)) {}

  PromptAnswer Ask(std::string_view prompt) override;
  // Returns once the box is closed.
  void ShowBox(std::string_view caption, std::string_view text, MessageIcon icon);

  // The seat's input while a dialog is open: true when it was the dialog's or dropped for it.
  bool TakePointer(wl_surface* surface, PointerAction action, int32_t x, int32_t y);
  bool TakeKey(const KeyEvent& key);
  // Whether the pointer shows over that surface: over a dialog it does.
  bool PointerShown(const wl_surface* surface) const;

 private:
  struct Modal {
    wl_surface* surface;
    // The client area's place on the surface (a frame of our own drawn around it over a lock); the
    // pointer's handler takes client coordinates.
    int32_t client_left;
    int32_t client_top;
    std::function<void(PointerAction, int32_t, int32_t)> pointer;
    std::function<void(const KeyEvent&)> key;
  };
  // Shows the window with the picture redrawn after each input until done().
  void Run(Modal modal, const std::function<void()>& draw, const std::function<bool()>& done);

  Connection& connection_;
  EventLoop& loop_;
  TextPainter& painter_;
  std::function<DialogPlace()> place_;
  std::vector<Modal> modal_;
};

}  // namespace calyx::wayland
