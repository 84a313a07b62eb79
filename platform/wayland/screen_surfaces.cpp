// The covers are made before the scene's surface, so that the compositor hands the keyboard to the
// scene's, the last one shown. A lock's surfaces take the keyboard on the scene's output alone.
#include "screen_surfaces.h"

#include <string>

namespace calyx::wayland {
namespace {

// Each surface's first configure comes within a few roundtrips; a compositor that sends none has
// no place for the saver.
constexpr int kRoundtripsForConfigure = 20;

// There is nothing to do for these two events, but libwayland aborts the program when an event
// arrives whose listener entry is null.
void Bounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void Capabilities(void*, xdg_toplevel*, wl_array*) {}

// Packs the colour as 0x00RRGGBB, the top byte being ignored in XRGB8888: r 16, g 32, b 48 give
// 0x102030.
uint32_t Xrgb(Colour colour) { return uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b; }

}  // namespace

ScreenSurfaces::~ScreenSurfaces() {
  // The toplevel goes before its xdg_surface, and each role object before the wl_surface it was
  // made for, as the protocols demand. The null checks pass over the roles a window does not have.
  for (const auto& top : toplevels_) {
    if (top->toplevel != nullptr) xdg_toplevel_destroy(top->toplevel);
    if (top->xdg != nullptr) xdg_surface_destroy(top->xdg);
    if (top->lock_surface != nullptr) ext_session_lock_surface_v1_destroy(top->lock_surface);
    if (top->layer != nullptr) zwlr_layer_surface_v1_destroy(top->layer);
    if (top->surface != nullptr) wl_surface_destroy(top->surface);
  }
  // A session lock is not destroyed but left to the compositor, which keeps the session locked.
  if (inhibitor_ != nullptr) zwlr_input_inhibitor_v1_destroy(inhibitor_);
}

// Makes one full-screen surface for each output, in the role the lock kind asks for, and waits
// until all are configured. toplevels_ keeps the outputs' order: the first is the scene, the rest
// are covers. The scene's size decides the size of buffers_, so this has to succeed before Show or
// ShowDrawn. When the lock is refused it returns a size but makes no buffers.
Size ScreenSurfaces::Create(std::string_view title, LockKind lock) {
  lock_ = lock;
  for (const Output& output : connection_.outputs()) {
    // Held by pointer because its address is given to the listeners as their data and must not
    // change as the vector grows.
    auto top = std::make_unique<Toplevel>();
    top->owner = this;
    // Points into the connection's own list, which must therefore not change while these windows
    // live.
    top->output = &output;
    toplevels_.push_back(std::move(top));
  }
  if (lock == LockKind::SessionLock) {
    static const ext_session_lock_v1_listener lock_listener = {Locked, Finished};
    // Asked for before the surfaces are made, since each lock surface is created from this object.
    // The answer, Locked or Finished, arrives in a later roundtrip.
    session_lock_ = ext_session_lock_manager_v1_lock(connection_.session_lock());
    ext_session_lock_v1_add_listener(session_lock_, &lock_listener, this);
  } else if (lock == LockKind::OverlayLayer) {
    inhibitor_ = zwlr_input_inhibit_manager_v1_get_inhibitor(connection_.input_inhibit());
  }
  const std::string name(title);
  for (auto it = toplevels_.rbegin(); it != toplevels_.rend(); ++it) {
    Toplevel& top = **it;
    top.surface = wl_compositor_create_surface(connection_.compositor());
    switch (lock) {
      case LockKind::None:
        MakeWindow(top, name);
        break;
      case LockKind::SessionLock:
        MakeLockSurface(top);
        break;
      case LockKind::OverlayLayer:
        MakeOverlay(top);
        break;
    }
    // A lock surface's first commit carries its first picture, once configured.
    if (lock != LockKind::SessionLock) wl_surface_commit(top.surface);
  }
  auto all_configured = [this] {
    for (const auto& top : toplevels_) {
      if (!top->configured) return false;
    }
    return true;
  };
  // A refusal ends the wait early, as its surfaces may never be configured. The lock itself is not
  // waited for: the compositor may hold back its locked event until the surfaces have shown a
  // picture, so locked_ can still be false when Create returns.
  for (int i = 0; i < kRoundtripsForConfigure && !all_configured() && !lock_refused_; ++i) loop_.Roundtrip();
  if (lock_refused_) {
    const Size mode = connection_.outputs().front().mode;
    // Keeps the returned size positive even when the output's mode is not known.
    return mode.width > 0 && mode.height > 0 ? mode : Size{1, 1};
  }
  if (!all_configured()) throw DisplayFailure("the Wayland compositor gives the saver's windows no place");
  const Size size = scene().size;
  if (size.width <= 0 || size.height <= 0)
    throw DisplayFailure("the Wayland compositor gives the saver no screen size");
  buffers_ = std::make_unique<ScreenBuffers>(connection_.shm(), size);
  return size;
}

void ScreenSurfaces::MakeWindow(Toplevel& top, const std::string& title) {
  static const xdg_surface_listener surface_listener = {Configure};
  static const xdg_toplevel_listener toplevel_listener = {ToplevelConfigure, ToplevelClose, Bounds, Capabilities};
  top.xdg = xdg_wm_base_get_xdg_surface(connection_.wm_base(), top.surface);
  xdg_surface_add_listener(top.xdg, &surface_listener, &top);
  top.toplevel = xdg_surface_get_toplevel(top.xdg);
  xdg_toplevel_add_listener(top.toplevel, &toplevel_listener, &top);
  xdg_toplevel_set_title(top.toplevel, title.c_str());
  xdg_toplevel_set_app_id(top.toplevel, "calyx");
  // Asked for before the first commit, so that the first configure can already carry the
  // full-screen size.
  xdg_toplevel_set_fullscreen(top.toplevel, top.output->output);
}

void ScreenSurfaces::MakeLockSurface(Toplevel& top) {
  static const ext_session_lock_surface_v1_listener listener = {LockConfigure};
  top.lock_surface = ext_session_lock_v1_get_lock_surface(session_lock_, top.surface, top.output->output);
  ext_session_lock_surface_v1_add_listener(top.lock_surface, &listener, &top);
}

void ScreenSurfaces::MakeOverlay(Toplevel& top) {
  static const zwlr_layer_surface_v1_listener listener = {LayerConfigure, LayerClosed};
  top.layer = zwlr_layer_shell_v1_get_layer_surface(connection_.layer_shell(), top.surface, top.output->output,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "calyx-lock");
  zwlr_layer_surface_v1_add_listener(top.layer, &listener, &top);
  zwlr_layer_surface_v1_set_anchor(top.layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                  ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                  ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  // Zero leaves the size to the compositor, which the protocol allows only because the surface is
  // anchored to opposite edges both ways; it then fills the output.
  zwlr_layer_surface_v1_set_size(top.layer, 0, 0);
  // Over panels too, whatever room they keep for themselves.
  zwlr_layer_surface_v1_set_exclusive_zone(top.layer, -1);
  const bool scene = &top == toplevels_.front().get();
  zwlr_layer_surface_v1_set_keyboard_interactivity(top.layer, scene ? 1 : 0);
}

void ScreenSurfaces::Unlock() {
  // Only a lock that the compositor has confirmed may be unlocked; sooner is a protocol error.
  // This also makes a second call, or one without a session lock, do nothing.
  if (session_lock_ == nullptr || !locked_) return;
  ext_session_lock_v1_unlock_and_destroy(session_lock_);
  session_lock_ = nullptr;
  // Waits until the compositor has handled the unlock: if the program left before that, the
  // session could stay locked. A broken connection raises nothing here, unlike the loop's own
  // Roundtrip.
  wl_display_roundtrip(connection_.display());
}

// Matches the choice in DialogWindow's constructor: a parent toplevel for an ordinary window, or
// the scene's surface and size to centre on over a lock. Before Create the place is empty, and a
// dialog stands by itself.
DialogPlace ScreenSurfaces::Dialogs() const {
  if (toplevels_.empty()) return {};
  if (lock_ == LockKind::None) return {scene().toplevel, nullptr, {}};
  return {nullptr, scene().surface, scene().size};
}

void ScreenSurfaces::Show(Colour face) {
  // The index is lowered after the test: with three windows it takes 2, then 1, and stops before
  // 0, the scene.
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
  // The buffers' own list is used rather than the caller's, because it may also hold changes from
  // earlier frames that found no free buffer.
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
  // The right and bottom edges are inclusive: a 1920 by 1080 frame ends at 1919, 1079.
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
  // ToplevelConfigure has stored the size just before, as the xdg_surface event closes the
  // sequence. Lock and layer surfaces get size and serial in one event and need no pending size.
  Configured(top, top.pending);
}

void ScreenSurfaces::LockConfigure(void* data, ext_session_lock_surface_v1* surface, uint32_t serial, uint32_t width,
                                   uint32_t height) {
  ext_session_lock_surface_v1_ack_configure(surface, serial);
  Configured(*static_cast<Toplevel*>(data), {static_cast<int32_t>(width), static_cast<int32_t>(height)});
}

void ScreenSurfaces::LayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                                    uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  Configured(*static_cast<Toplevel*>(data), {static_cast<int32_t>(width), static_cast<int32_t>(height)});
}

void ScreenSurfaces::Locked(void* data, ext_session_lock_v1*) { static_cast<ScreenSurfaces*>(data)->locked_ = true; }

// Before the lock holds, the compositor refuses it; after, it ended it: either way no lock is ours.
void ScreenSurfaces::Finished(void* data, ext_session_lock_v1* lock) {
  auto* self = static_cast<ScreenSurfaces*>(data);
  // Tested before locked_ is cleared: only a lock that never held counts as refused and ends the
  // wait in Create.
  if (!self->locked_) self->lock_refused_ = true;
  self->locked_ = false;
  ext_session_lock_v1_destroy(lock);
  // Cleared so that Unlock does not touch the destroyed object.
  self->session_lock_ = nullptr;
}

void ScreenSurfaces::Configured(Toplevel& top, Size given) {
  // A zero in either direction leaves the size to the client: 0 by 0 on an output with a 1920 by
  // 1080 mode gives 1920 by 1080.
  const Size size = given.width > 0 && given.height > 0 ? given : top.output->mode;
  const bool resized = size.width != top.size.width || size.height != top.size.height;
  top.size = size;
  top.configured = true;
  // Until it is first shown the surface has no picture to commit; the acknowledgement then takes
  // effect with the commit in Show or ShowCover.
  if (!top.shown) return;
  ScreenSurfaces& self = *top.owner;
  // A cover that changed size needs a new buffer to fill its output; in the other cases a bare
  // commit is enough to apply the acknowledgement.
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
  // Each window reports to the same handler, so closing a cover counts like closing the scene.
  // Nothing is destroyed here.
  const auto& closed = static_cast<Toplevel*>(data)->owner->closed_;
  if (closed) closed();
}

}  // namespace calyx::wayland
