// One full-screen xdg_toplevel per output: the scene on the first output announced, black on the
// others. The scene's frames go to the compositor in two shm buffers, damaged rectangle by rectangle.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "connection.h"
#include "event_loop.h"
#include "gfx/bitmap.h"
#include "shm_buffers.h"
#include "xdg-shell-client-protocol.h"

namespace calyx::wayland {

class ScreenSurfaces {
 public:
  // closed: the compositor asked a surface to close.
  ScreenSurfaces(Connection& connection, EventLoop& loop, std::function<void()> closed)
      : connection_(connection), loop_(loop), closed_(std::move(closed)) {}
  ~ScreenSurfaces();
  ScreenSurfaces(const ScreenSurfaces&) = delete;
  ScreenSurfaces& operator=(const ScreenSurfaces&) = delete;

  // The surfaces, full screen but not shown yet; returns once the compositor gave each its size,
  // with the scene's.
  Size Create(std::string_view title);
  // Shows the scene's surface in that colour until the first frame, the others black.
  void Show(Colour face);
  // The scene's surface's size as the compositor last configured it.
  Size SceneSize() const;
  bool IsScene(const wl_surface* surface) const;
  bool IsCover(const wl_surface* surface) const;
  // The scene's window, which the dialogs are modal for; none before Create.
  xdg_toplevel* scene_toplevel() const { return toplevels_.empty() ? nullptr : scene().toplevel; }

  // The picture the frame is to be drawn on; none before Create.
  std::optional<BitmapView> FrameView();
  // Shows what was drawn on the picture: the changed rectangles only.
  void ShowDrawn(std::span<const Rect> changed);
  // Shows a frame drawn elsewhere, whole.
  void ShowWhole(const BitmapView& frame);

 private:
  struct Toplevel {
    ScreenSurfaces* owner = nullptr;
    const Output* output = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    Size pending;
    Size size;
    bool configured = false;
    bool shown = false;
    std::unique_ptr<StillBuffer> black;
  };
  static void Configure(void* data, xdg_surface* xdg, uint32_t serial);
  static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, int32_t width, int32_t height, wl_array* states);
  static void ToplevelClose(void* data, xdg_toplevel* toplevel);
  void ShowCover(Toplevel& cover);
  Toplevel& scene() const { return *toplevels_.front(); }

  Connection& connection_;
  EventLoop& loop_;
  std::function<void()> closed_;
  std::vector<std::unique_ptr<Toplevel>> toplevels_;  // the scene's first
  std::unique_ptr<ScreenBuffers> buffers_;
};

}  // namespace calyx::wayland
