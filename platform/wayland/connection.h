// The connection to the compositor and the globals the saver binds: compositor, shm, xdg_wm_base,
// the seat and the outputs in the order they were announced.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/rect.h"
#include "ext-session-lock-v1-client-protocol.h"
#include "input-inhibitor-client-protocol.h"
#include "overlay-layer-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace calyx::wayland {

// Why the saver cannot run on this compositor; its text is the one line the user reads.
class DisplayFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the compositor lets a client lock the screen: the session lock (sway 1.8 on, most compositors
// now), which holds even when the locker dies; the wlroots overlay layer with the input inhibitor,
// as lockers did before it (sway 1.7); or not at all (GNOME, KDE), where the desktop locks itself.
enum class LockKind { SessionLock, OverlayLayer, None };

struct Output {
  wl_output* output = nullptr;
  Size mode;  // the current mode's size, until a surface's configure says otherwise
};

class Connection {
 public:
  // Connects to WAYLAND_DISPLAY (else wayland-0) and binds the globals. Raises DisplayFailure when
  // there is no compositor or it lacks what the saver needs.
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  xdg_wm_base* wm_base() const { return wm_base_; }
  // Bound on first use, so that its capabilities reach the listener that its user adds; none on a
  // compositor without input.
  wl_seat* seat();
  // None where the compositor decorates every window or none.
  zxdg_decoration_manager_v1* decorations() const { return decorations_; }
  // First announced first: the scene's output.
  const std::vector<Output>& outputs() const { return outputs_; }
  wl_subcompositor* subcompositor() const { return subcompositor_; }

  LockKind lock_kind() const;
  ext_session_lock_manager_v1* session_lock() const { return session_lock_; }
  zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
  zwlr_input_inhibit_manager_v1* input_inhibit() const { return input_inhibit_; }

 private:
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  ext_session_lock_manager_v1* session_lock_ = nullptr;
  zwlr_layer_shell_v1* layer_shell_ = nullptr;
  zwlr_input_inhibit_manager_v1* input_inhibit_ = nullptr;
  uint32_t seat_name_ = 0;
  wl_seat* seat_ = nullptr;
  std::vector<Output> outputs_;
  bool outputs_known_ = false;  // the list is fixed once the saver starts
};

}  // namespace calyx::wayland
