// The covers are made before the scene's surface, so that the compositor hands the keyboard to the
// scene's, the last one shown.
#include "screen_surfaces.h"

#include <string>

namespace calyx::wayland {
namespace {

// Each surface's first configure comes within a few roundtrips; a compositor that sends none has
// no place for the saver.
constexpr int kRoundtripsForConfigure = 20;

void Bounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void Capabilities(void*, xdg_toplevel*, wl_array*) {}

uint32_t Xrgb(Colour colour) { return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b; }

}  // namespace

ScreenSurfaces::~ScreenSurfaces() {
  for (const auto& top : toplevels_) {
    if (top->toplevel != nullptr) xdg_toplevel_destroy(top->toplevel);
    if (top->xdg != nullptr) xdg_surface_destroy(top->xdg);
    if (top->surface != nullptr) wl_surface_destroy(top->surface);
  }
}

Size ScreenSurfaces::Create(std::string_view title) {
  static const xdg_surface_listener surface_listener = {Configure};
  static const xdg_toplevel_listener toplevel_listener = {ToplevelConfigure, ToplevelClose, Bounds, Capabilities};
  for (const Output& output : connection_.outputs()) {
    auto top = std::make_unique<Toplevel>();
    top->owner = this;
    top->output = &output;
    toplevels_.push_back(std::move(top));
  }
  const std::string name(title);
  for (auto it = toplevels_.rbegin(); it != toplevels_.rend(); ++it) {
    Toplevel& top = **it;
    top.surface = wl_compositor_create_surface(connection_.compositor());
    top.xdg = xdg_wm_base_get_xdg_surface(connection_.wm_base(), top.surface);
    xdg_surface_add_listener(top.xdg, &surface_listener, &top);
    top.toplevel = xdg_surface_get_toplevel(top.xdg);
    xdg_toplevel_add_listener(top.toplevel, &toplevel_listener, &top);
    xdg_toplevel_set_title(top.toplevel, name.c_str());
    xdg_toplevel_set_app_id(top.toplevel, "calyx");
    xdg_toplevel_set_fullscreen(top.toplevel, top.output->output);
    wl_surface_commit(top.surface);
  }
  auto all_configured = [this] {
    for (const auto& top : toplevels_) {
      if (!top->configured) return false;
    }
    return true;
  };
  for (int i = 0; i < kRoundtripsForConfigure && !all_configured(); ++i) loop_.Roundtrip();
  if (!all_configured()) throw DisplayFailure("the Wayland compositor gives the saver's windows no place");
  const Size size = scene().size;
  if (size.width <= 0 || size.height <= 0)
    throw DisplayFailure("the Wayland compositor gives the saver no screen size");
  buffers_ = std::make_unique<ScreenBuffers>(connection_.shm(), size);
  return size;
}

void ScreenSurfaces::Show(Colour face) {
  for (size_t i = toplevels_.size(); i-- > 1;) ShowCover(*toplevels_[i]);
  Toplevel& top = scene();
  top.shown = true;
  if (wl_buffer* buffer = buffers_->Fill(Xrgb(face))) {
    wl_surface_attach(top.surface, buffer, 0, 0);
    wl_surface_damage_buffer(top.surface, 0, 0, buffers_->size().width, buffers_->size().height);
  }
  wl_surface_commit(top.surface);
}

Size ScreenSurfaces::SceneSize() const { return toplevels_.empty() ? Size{} : scene().size; }

bool ScreenSurfaces::IsScene(const wl_surface* surface) const {
  return !toplevels_.empty() && surface != nullptr && scene().surface == surface;
}

bool ScreenSurfaces::IsCover(const wl_surface* surface) const {
  for (size_t i = 1; i < toplevels_.size(); ++i) {
    if (surface != nullptr && toplevels_[i]->surface == surface) return true;
  }
  return false;
}

std::optional<BitmapView> ScreenSurfaces::FrameView() {
  if (!buffers_) return std::nullopt;
  return buffers_->View();
}

void ScreenSurfaces::ShowDrawn(std::span<const Rect> changed) {
  if (changed.empty()) return;  // the buffer on screen shows the same
  Toplevel& top = scene();
  wl_buffer* buffer = buffers_->Drawn(changed);
  if (buffer == nullptr) return;  // the compositor holds both; the next frame takes these changes along
  wl_surface_attach(top.surface, buffer, 0, 0);
  for (const Rect& rect : buffers_->damage()) {
    const Box box = BoxOf(rect);
    wl_surface_damage_buffer(top.surface, box.left, box.top, box.width, box.height);
  }
  wl_surface_commit(top.surface);
}

void ScreenSurfaces::ShowWhole(const BitmapView& frame) {
  if (!buffers_) return;
  const BitmapView view = buffers_->View();
  CopyToScreen(frame, view);
  const Rect whole{0, 0, view.width - 1, view.height - 1};
  ShowDrawn(std::span(&whole, 1));
}

void ScreenSurfaces::ShowCover(Toplevel& cover) {
  cover.shown = true;
  if (!cover.black || cover.black->size().width != cover.size.width ||
      cover.black->size().height != cover.size.height) {
    cover.black = std::make_unique<StillBuffer>(connection_.shm(), cover.size, WL_SHM_FORMAT_XRGB8888);
  }
  wl_surface_attach(cover.surface, cover.black->buffer(), 0, 0);
  wl_surface_damage_buffer(cover.surface, 0, 0, cover.size.width, cover.size.height);
  wl_surface_commit(cover.surface);
}

void ScreenSurfaces::Configure(void* data, xdg_surface* xdg, uint32_t serial) {
  auto& top = *static_cast<Toplevel*>(data);
  xdg_surface_ack_configure(xdg, serial);
  const Size size = top.pending.width > 0 && top.pending.height > 0 ? top.pending : top.output->mode;
  const bool resized = size.width != top.size.width || size.height != top.size.height;
  top.size = size;
  top.configured = true;
  if (!top.shown) return;
  ScreenSurfaces& self = *top.owner;
  if (&top != &self.scene() && resized) {
    self.ShowCover(top);
  } else {
    wl_surface_commit(top.surface);  // the scene keeps its size; the compositor centres it
  }
}

void ScreenSurfaces::ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  static_cast<Toplevel*>(data)->pending = {width, height};
}

void ScreenSurfaces::ToplevelClose(void* data, xdg_toplevel*) {
  const auto& closed = static_cast<Toplevel*>(data)->owner->closed_;
  if (closed) closed();
}

}  // namespace calyx::wayland
