// The picture is copied once, row by row of the region's boxes, with full alpha; everything else
// stays zero, which ARGB8888 shows as nothing. The input region is the same boxes.
#include "setup_surface.h"

#include <signal.h>
#include <spawn.h>

#include <algorithm>
#include <string>

extern char** environ;

namespace calyx::wayland {
namespace {

// The system's default action for an address; its result is not examined, and the child is not
// waited for.
void OpenAddress(std::string_view address) {
  signal(SIGCHLD, SIG_IGN);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);  // the loop blocks SIGTERM for itself only
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  const std::string text(address);
  char program[] = "xdg-open";
  char* argv[] = {program, const_cast<char*>(text.c_str()), nullptr};
  pid_t child = 0;
  posix_spawnp(&child, program, nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
}

// The picture inside the region, opaque.
void DrawShaped(const SetupWindow& model, const BitmapView& target) {
  const BitmapView picture = model.Picture.view();
  const Box bounds{0, 0, std::min(target.width, picture.width), std::min(target.height, picture.height)};
  for (const Box& box : model.Region) {
    const int32_t left = std::max(box.left, bounds.left);
    const int32_t right = std::min(box.right(), bounds.right());
    const int32_t top = std::max(box.top, bounds.top);
    const int32_t bottom = std::min(box.bottom(), bounds.bottom());
    for (int32_t y = top; y < bottom; ++y) {
      const uint8_t* from = picture.Row(y) + std::ptrdiff_t{picture.pixel_bytes()} * left;
      uint8_t* to = target.Row(y) + std::ptrdiff_t{4} * left;
      for (int32_t x = left; x < right; ++x, from += picture.pixel_bytes(), to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 0xFF;
      }
    }
  }
}

}  // namespace

SetupSurface::SetupSurface(Connection& connection, EventLoop& loop, SetupWindow& model, std::function<void()> exitProc)
    : connection_(connection),
      loop_(loop),
      model_(model),
      exit_proc_(std::move(exitProc)),
      picture_(connection.shm(), {kSetupWidth, kSetupHeight}, WL_SHM_FORMAT_ARGB8888) {
  static const xdg_surface_listener surface_listener = {Configure};
  static const xdg_toplevel_listener toplevel_listener = {ToplevelConfigure, Close, Bounds, Capabilities};
  surface_ = wl_compositor_create_surface(connection.compositor());
  xdg_ = xdg_wm_base_get_xdg_surface(connection.wm_base(), surface_);
  xdg_surface_add_listener(xdg_, &surface_listener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_);
  xdg_toplevel_add_listener(toplevel_, &toplevel_listener, this);
  xdg_toplevel_set_title(toplevel_, std::string(kSetupTitle).c_str());
  xdg_toplevel_set_app_id(toplevel_, "calyx");
  xdg_toplevel_set_min_size(toplevel_, kSetupWidth, kSetupHeight);
  xdg_toplevel_set_max_size(toplevel_, kSetupWidth, kSetupHeight);
  if (connection.decorations() != nullptr) {
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(connection.decorations(), toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE);
  }
  wl_region* region = wl_compositor_create_region(connection.compositor());
  for (const Box& box : model.Region) wl_region_add(region, box.left, box.top, box.width, box.height);
  wl_surface_set_input_region(surface_, region);
  wl_surface_set_opaque_region(surface_, region);
  wl_region_destroy(region);
  DrawShaped(model, picture_.view());
  wl_surface_commit(surface_);
}

SetupSurface::~SetupSurface() {
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_);
  wl_surface_destroy(surface_);
}

void SetupSurface::Run() {
  loop_.Run([this] { return configured_ || closed_; });
  wl_surface_attach(surface_, picture_.buffer(), 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, kSetupWidth, kSetupHeight);
  wl_surface_commit(surface_);
  loop_.Run([this] { return closed_; });
}

void SetupSurface::Moved(int32_t x, int32_t y) { Obey(model_.MouseMove(x, y, Place())); }

void SetupSurface::LeftButton(bool pressed, int32_t x, int32_t y, uint32_t serial) {
  if (!pressed) {
    Obey(model_.MouseUp(MouseButton::Left, x, y, Place()));
    return;
  }
  Obey(model_.MouseDown(MouseButton::Left, x, y, Place()));
  if (model_.ControlAt(x, y) != SetupControl::L_Move || connection_.seat() == nullptr) return;
  // The compositor moves the window from here and keeps the release: the press ends at once.
  xdg_toplevel_move(toplevel_, connection_.seat(), serial);
  Obey(model_.MouseUp(MouseButton::Left, x, y, Place()));
}

// A place to move to has no meaning where clients place nothing; the compositor's move does it.
void SetupSurface::Obey(const SetupAction& action) {
  if (!action.openAddress.empty()) OpenAddress(action.openAddress);
  if (action.exitProc) exit_proc_();
}

void SetupSurface::Configure(void* data, xdg_surface* xdg, uint32_t serial) {
  auto* self = static_cast<SetupSurface*>(data);
  xdg_surface_ack_configure(xdg, serial);
  if (self->configured_) wl_surface_commit(self->surface_);
  self->configured_ = true;
}

void SetupSurface::Close(void* data, xdg_toplevel*) { static_cast<SetupSurface*>(data)->closed_ = true; }

}  // namespace calyx::wayland
