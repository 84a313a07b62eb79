// Two roundtrips: the first brings the globals, the second the outputs' modes.
#include "connection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/display_choice.h"

namespace calyx::wayland {
namespace {

// damage_buffer came with wl_compositor 4.
constexpr uint32_t kCompositorVersion = 4;
// wl_pointer.release and wl_keyboard.release came with wl_seat 5.
constexpr uint32_t kSeatVersion = 5;

void Ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {Ping};

void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t) {}
void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) *static_cast<Size*>(data) = {width, height};
}
void OutputDone(void*, wl_output*) {}
void OutputScale(void*, wl_output*, int32_t) {}
void OutputText(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                            OutputScale,    OutputText, OutputText};

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

Connection::Connection() {
  const std::string name = Variable("WAYLAND_DISPLAY");
  // libwayland would print its own line about the folder, beside the saver's.
  if (const auto problem = WaylandSocketProblem(Variable("WAYLAND_SOCKET"), name, Variable("XDG_RUNTIME_DIR"))) {
    throw DisplayFailure(*problem);
  }
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) throw DisplayFailure(NoCompositorText(name));
  static const wl_registry_listener listener = {Global, GlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  if (wl_display_roundtrip(display_) < 0) throw DisplayFailure("the Wayland compositor does not answer");
  if (compositor_ == nullptr || shm_ == nullptr)
    throw DisplayFailure("the Wayland compositor offers no shared-memory surfaces");
  if (wm_base_ == nullptr) throw DisplayFailure("the Wayland compositor has no xdg-shell for the saver's windows");
  for (Output& output : outputs_) wl_output_add_listener(output.output, &kOutputListener, &output.mode);
  if (wl_display_roundtrip(display_) < 0) throw DisplayFailure("the Wayland compositor does not answer");
  if (outputs_.empty()) throw DisplayFailure("the Wayland compositor has no output to show the saver on");
  outputs_known_ = true;
}

Connection::~Connection() {
  if (display_ == nullptr) return;
  for (const Output& output : outputs_) wl_output_release(output.output);
  if (seat_ != nullptr) wl_seat_release(seat_);
  if (decorations_ != nullptr) zxdg_decoration_manager_v1_destroy(decorations_);
  if (subcompositor_ != nullptr) wl_subcompositor_destroy(subcompositor_);
  if (session_lock_ != nullptr) ext_session_lock_manager_v1_destroy(session_lock_);
  if (layer_shell_ != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layer_shell_));
  if (input_inhibit_ != nullptr) wl_proxy_destroy(reinterpret_cast<wl_proxy*>(input_inhibit_));
  if (wm_base_ != nullptr) xdg_wm_base_destroy(wm_base_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

LockKind Connection::lock_kind() const {
  if (subcompositor_ == nullptr) return LockKind::None;  // no place for the prompt over a lock
  if (session_lock_ != nullptr) return LockKind::SessionLock;
  if (layer_shell_ != nullptr && input_inhibit_ != nullptr) return LockKind::OverlayLayer;
  return LockKind::None;
}

wl_seat* Connection::seat() {
  if (seat_ == nullptr && seat_name_ != 0) {
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, seat_name_, &wl_seat_interface, kSeatVersion));
  }
  return seat_;
}

void Connection::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* self = static_cast<Connection*>(data);
  auto bind = [&](const wl_interface* type, uint32_t wanted) {
    return wl_registry_bind(registry, name, type, std::min(version, wanted));
  };
  if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= kCompositorVersion) {
    self->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, kCompositorVersion));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    self->wm_base_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(self->wm_base_, &kWmBaseListener, nullptr);
  } else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
    self->decorations_ = static_cast<zxdg_decoration_manager_v1*>(bind(&zxdg_decoration_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
    self->subcompositor_ = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
  } else if (std::strcmp(interface, ext_session_lock_manager_v1_interface.name) == 0) {
    self->session_lock_ = static_cast<ext_session_lock_manager_v1*>(bind(&ext_session_lock_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
    self->layer_shell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 1));
  } else if (std::strcmp(interface, zwlr_input_inhibit_manager_v1_interface.name) == 0) {
    self->input_inhibit_ =
        static_cast<zwlr_input_inhibit_manager_v1*>(bind(&zwlr_input_inhibit_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && self->seat_name_ == 0 && version >= kSeatVersion) {
    self->seat_name_ = name;
  } else if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 3 && !self->outputs_known_) {
    self->outputs_.push_back({static_cast<wl_output*>(bind(&wl_output_interface, 3)), {}});
  }
}

// Outputs that come or go while the saver runs keep what they show; the saver's surfaces stay.
void Connection::GlobalRemove(void*, wl_registry*, uint32_t) {}

}  // namespace calyx::wayland
