// Equal minimum and maximum sizes make the compositor float the window at its own size.
#include "dialog_window.h"

#include <string>

#include "controls/window_frame.h"

namespace calyx::wayland {
namespace {

// Gives one dialog its surface, in one of two roles, and puts finished pictures on it. With a
// locked scene the surface is a subsurface centred on the scene and ready at once, and Show first
// draws a frame around the client's picture. Otherwise it is a toplevel, and the constructor waits
// for Configure to set configured_ before it returns; the limit below bounds that wait. Close only
// passes the request on: the window stays until its owner destroys it.
constexpr int kRoundtripsForConfigure = 20;

}  // namespace

namespace {

Size SurfaceSize(Size client, const DialogPlace& place) {
  return place.locked_scene != nullptr ? FramedSize(client) : client;
}

}  // namespace

DialogWindow::DialogWindow(Connection& connection, EventLoop& loop, TextPainter& painter, std::string_view caption,
                           Size size, const DialogPlace& place, std::function<void()> closed)
    : loop_(loop),
      painter_(painter),
      caption_(caption),
      closed_(std::move(closed)),
      client_{0, 0, size.width, size.height},
      buffers_(connection.shm(), SurfaceSize(size, place)) {
  surface_ = wl_compositor_create_surface(connection.compositor());
  if (place.locked_scene != nullptr) {
    // Its own updates, not held back until the scene's surface commits its next frame.
    client_ = FramedClient(size);
    const Size framed = FramedSize(size);
    framed_ = Image(framed.width, framed.height);
    subsurface_ = wl_subcompositor_get_subsurface(connection.subcompositor(), surface_, place.locked_scene);
    // Half the spare room goes on each side: a framed size of 400 by 200 in a 1920 by 1080 scene
    // lands at 760, 440. The position takes effect with the next commit of the scene's surface.
    wl_subsurface_set_position(subsurface_, (place.scene.width - framed.width) / 2,
                               (place.scene.height - framed.height) / 2);
    wl_subsurface_place_above(subsurface_, place.locked_scene);
    wl_subsurface_set_desync(subsurface_);
    configured_ = true;
    return;
  }
  static const xdg_surface_listener surface_listener = {Configure};
  static const xdg_toplevel_listener toplevel_listener = {ToplevelConfigure, Close, Bounds, Capabilities};
  xdg_ = xdg_wm_base_get_xdg_surface(connection.wm_base(), surface_);
  xdg_surface_add_listener(xdg_, &surface_listener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_);
  xdg_toplevel_add_listener(toplevel_, &toplevel_listener, this);
  xdg_toplevel_set_title(toplevel_, std::string(caption).c_str());
  xdg_toplevel_set_app_id(toplevel_, "calyx");
  if (place.parent != nullptr) xdg_toplevel_set_parent(toplevel_, place.parent);
  xdg_toplevel_set_min_size(toplevel_, size.width, size.height);
  xdg_toplevel_set_max_size(toplevel_, size.width, size.height);
  if (connection.decorations() != nullptr) {
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection.decorations(), toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  // The commit without a buffer asks for the first configure; attaching a picture before that is
  // acknowledged would be a protocol error.
  wl_surface_commit(surface_);
  for (int i = 0; i < kRoundtripsForConfigure && !configured_; ++i) loop_.Roundtrip();
  if (!configured_) throw DisplayFailure("the Wayland compositor gives the saver's dialog no place");
}

DialogWindow::~DialogWindow() {
  // The objects that depend on others go first and the wl_surface last: the protocols forbid
  // destroying a surface under a role object that still lives.
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdg_ != nullptr) xdg_surface_destroy(xdg_);
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
  wl_surface_destroy(surface_);
}

void DialogWindow::Show(const BitmapView& client) {
  BitmapView picture = client;
  if (subsurface_ != nullptr) {
    DrawWindowFrame(framed_.view(), painter_, caption_, client);
    picture = framed_.view();
  }
  CopyToScreen(picture, buffers_.View());
  const Rect whole{0, 0, picture.width - 1, picture.height - 1};
  wl_buffer* buffer = buffers_.Drawn(std::span(&whole, 1));
  if (buffer == nullptr) {
    loop_.Roundtrip();  // the compositor releases the buffer it showed once it has the newer one
    // There are no new rectangles this time. If no buffer came free even now, nothing is committed
    // and the surface keeps its former picture.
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
  // An acknowledgement takes effect with the next commit. The first one is left to Show, which has
  // a picture to attach.
  if (self->configured_) wl_surface_commit(self->surface_);
  self->configured_ = true;
}

void DialogWindow::Close(void* data, xdg_toplevel*) {
  auto* self = static_cast<DialogWindow*>(data);
  if (self->closed_) self->closed_();
}

}  // namespace calyx::wayland
