// A drawn dialog's window on Wayland (the password prompt, the boxes): a fixed-size xdg_toplevel
// with the compositor's title bar (the caption, the close button), a child of the saver's window
// when there is one, so the compositor keeps it above the full screen; over a lock, a subsurface in
// the middle of the scene's surface with a frame and caption bar of its own. Its picture drawn by
// the core's controls and shown whole.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "connection.h"
#include "event_loop.h"
#include "gfx/bitmap.h"
#include "gfx/text_painter.h"
#include "screen_surfaces.h"
#include "shm_buffers.h"
#include "xdg-shell-client-protocol.h"

namespace calyx::wayland {

class DialogWindow {
 public:
  // size: the client area's; closed: the compositor's close request. The painter draws the frame's
  // caption over a lock.
  DialogWindow(Connection& connection, EventLoop& loop, TextPainter& painter, std::string_view caption, Size size,
               const DialogPlace& place, std::function<void()> closed);
  ~DialogWindow();
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  wl_surface* surface() const { return surface_; }
  // Where the client area starts on the surface: pointer positions are the surface's.
  int32_t client_left() const { return client_.left; }
  int32_t client_top() const { return client_.top; }
  // The client area's picture.
  void Show(const BitmapView& picture);

 private:
  static void Configure(void* data, xdg_surface* xdg, uint32_t serial);
  static void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
  static void Close(void* data, xdg_toplevel* toplevel);
  static void Bounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void Capabilities(void*, xdg_toplevel*, wl_array*) {}

  EventLoop& loop_;
  TextPainter& painter_;
  std::string caption_;
  std::function<void()> closed_;
  Box client_;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  Image framed_;
  xdg_surface* xdg_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  bool configured_ = false;
  ScreenBuffers buffers_;
};

}  // namespace calyx::wayland
