// Equal minimum and maximum sizes make the compositor float the window at its own size.
#include "dialog_window.h"

#include <string>

namespace calyx::wayland {
namespace {

constexpr int kRoundtripsForConfigure = 20;

}  // namespace

DialogWindow::DialogWindow(Connection& connection, EventLoop& loop, std::string_view caption, Size size,
                           xdg_toplevel* parent, std::function<void()> closed)
    : loop_(loop), closed_(std::move(closed)), buffers_(connection.shm(), size) {
  static const xdg_surface_listener surface_listener = {Configure};
  static const xdg_toplevel_listener toplevel_listener = {ToplevelConfigure, Close, Bounds, Capabilities};
  surface_ = wl_compositor_create_surface(connection.compositor());
  xdg_ = xdg_wm_base_get_xdg_surface(connection.wm_base(), surface_);
  xdg_surface_add_listener(xdg_, &surface_listener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_);
  xdg_toplevel_add_listener(toplevel_, &toplevel_listener, this);
  xdg_toplevel_set_title(toplevel_, std::string(caption).c_str());
  xdg_toplevel_set_app_id(toplevel_, "calyx");
  if (parent != nullptr) xdg_toplevel_set_parent(toplevel_, parent);
  xdg_toplevel_set_min_size(toplevel_, size.width, size.height);
  xdg_toplevel_set_max_size(toplevel_, size.width, size.height);
  if (connection.decorations() != nullptr) {
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection.decorations(), toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  wl_surface_commit(surface_);
  for (int i = 0; i < kRoundtripsForConfigure && !configured_; ++i) loop_.Roundtrip();
  if (!configured_) throw DisplayFailure("the Wayland compositor gives the saver's dialog no place");
}

DialogWindow::~DialogWindow() {
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_);
  wl_surface_destroy(surface_);
}

void DialogWindow::Show(const BitmapView& picture) {
  CopyToScreen(picture, buffers_.View());
  const Rect whole{0, 0, picture.width - 1, picture.height - 1};
  wl_buffer* buffer = buffers_.Drawn(std::span(&whole, 1));
  if (buffer == nullptr) {
    loop_.Roundtrip();  // the compositor releases the buffer it showed once it has the newer one
    buffer = buffers_.Drawn({});
    if (buffer == nullptr) return;
  }
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, picture.width, picture.height);
  wl_surface_commit(surface_);
}

void DialogWindow::Configure(void* data, xdg_surface* xdg, uint32_t serial) {
  auto* self = static_cast<DialogWindow*>(data);
  xdg_surface_ack_configure(xdg, serial);
  if (self->configured_) wl_surface_commit(self->surface_);
  self->configured_ = true;
}

void DialogWindow::Close(void* data, xdg_toplevel*) {
  auto* self = static_cast<DialogWindow*>(data);
  if (self->closed_) self->closed_();
}

}  // namespace calyx::wayland
