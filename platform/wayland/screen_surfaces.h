// One full-screen surface per output: the scene on the first output announced, black on the others.
// Each is a window (an xdg_toplevel), or, for a lock, a session-lock surface or an overlay layer
// surface under the input inhibitor. The scene's frames go to the compositor in two shm buffers,
// damaged rectangle by rectangle.
#pragma once

#include <wayland-client.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/rect.h"
#include "connection.h"
#include "event_loop.h"
#include "gfx/bitmap.h"
#include "shm_buffers.h"
#include "xdg-shell-client-protocol.h"

namespace calyx::wayland {

// Where a dialog goes: a window modal for the saver's window, or, over a lock (whose screens show
// nothing but the locker's surfaces), a framed picture in the middle of the scene's surface.
struct DialogPlace {
  xdg_toplevel* parent = nullptr;
  wl_surface* locked_scene = nullptr;
  Size scene;
};

class ScreenSurfaces {
 public:
  // closed: the compositor asked a surface to close.
  ScreenSurfaces(Connection& connection, EventLoop& loop, std::function<void()> closed)
      : connection_(connection), loop_(loop), closed_(std::move(closed)) {}
  ~ScreenSurfaces();
  ScreenSurfaces(const ScreenSurfaces&) = delete;
  ScreenSurfaces& operator=(const ScreenSurfaces&) = delete;

  // The surfaces, full screen but not shown yet, as windows or as the lock of that kind; returns
  // once the compositor gave each its size, with the scene's.
  Size Create(std::string_view title, LockKind lock);
  // Whether the compositor refused the session lock (another locker holds it).
  bool LockRefused() const { return lock_refused_; }
  // Ends the session lock: only once the saver's password let it go. Without this, the session
  // stays locked after the saver ends, whatever ended it.
  void Unlock();
  // Shows the scene's surface in that colour until the first frame, the others black.
  void Show(Colour face);
  // The scene's surface's size as the compositor last configured it.
  Size SceneSize() const;
  bool IsScene(const wl_surface* surface) const;
  bool IsCover(const wl_surface* surface) const;
  // Where the dialogs go; no parent before Create.
  DialogPlace Dialogs() const;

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
    // A window's roles, or a lock's: one of the two kinds below.
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    ext_session_lock_surface_v1* lock_surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    Size pending;
    Size size;
    bool configured = false;
    bool shown = false;
    std::unique_ptr<StillBuffer> black;
  };
  void MakeWindow(Toplevel& top, const std::string& title);
  void MakeLockSurface(Toplevel& top);
  void MakeOverlay(Toplevel& top);
  static void Configure(void* data, xdg_surface* xdg, uint32_t serial);
  static void LockConfigure(void* data, ext_session_lock_surface_v1* surface, uint32_t serial, uint32_t width,
                            uint32_t height);
  static void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                             uint32_t height);
  static void LayerClosed(void*, zwlr_layer_surface_v1*) {}
  static void Locked(void* data, ext_session_lock_v1* lock);
  static void Finished(void* data, ext_session_lock_v1* lock);
  // After a configure is acknowledged: the size it gives, or the output's.
  static void Configured(Toplevel& top, Size given);
  static void ToplevelConfigure(void* data, xdg_toplevel* toplevel, int32_t width, int32_t height, wl_array* states);
  static void ToplevelClose(void* data, xdg_toplevel* toplevel);
  void ShowCover(Toplevel& cover);
  Toplevel& scene() const { return *toplevels_.front(); }

  Connection& connection_;
  EventLoop& loop_;
  std::function<void()> closed_;
  std::vector<std::unique_ptr<Toplevel>> toplevels_;  // the scene's first
  std::unique_ptr<ScreenBuffers> buffers_;
  LockKind lock_ = LockKind::None;
  ext_session_lock_v1* session_lock_ = nullptr;
  zwlr_input_inhibitor_v1* inhibitor_ = nullptr;
  bool locked_ = false;
  bool lock_refused_ = false;
};

}  // namespace calyx::wayland
