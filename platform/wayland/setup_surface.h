// The setup window on Wayland: the picture on an ARGB surface, transparent and deaf to the pointer
// outside the mask's region, the hand pointer over it, the model's actions carried out. Clients
// place no windows here: the compositor places it, and a press on the picture hands the move to
// the compositor instead of following the pointer.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "connection.h"
#include "event_loop.h"
#include "setup/setup_window.h"
#include "shm_buffers.h"

namespace calyx::wayland {

class SetupSurface {
 public:
  SetupSurface(Connection& connection, EventLoop& loop, SetupWindow& model, std::function<void()> exitProc);
  ~SetupSurface();
  SetupSurface(const SetupSurface&) = delete;
  SetupSurface& operator=(const SetupSurface&) = delete;

  wl_surface* surface() const { return surface_; }
  // Shows it and returns when the compositor asks it to close.
  void Run();

  void Moved(int32_t x, int32_t y);
  void LeftButton(bool pressed, int32_t x, int32_t y, uint32_t serial);

 private:
  static void Configure(void* data, xdg_surface* xdg, uint32_t serial);
  static void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
  static void Close(void* data, xdg_toplevel* toplevel);
  static void Bounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void Capabilities(void*, xdg_toplevel*, wl_array*) {}
  void Obey(const SetupAction& action);
  // The window as the model takes it: Wayland tells no client where its window is.
  Box Place() const { return {0, 0, kSetupWidth, kSetupHeight}; }

  Connection& connection_;
  EventLoop& loop_;
  SetupWindow& model_;
  std::function<void()> exit_proc_;
  StillBuffer picture_;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  bool configured_ = false;
  bool closed_ = false;
};

}  // namespace calyx::wayland
