// The seat's pointer and keyboard: the pointer hidden over the saver's surfaces, its moves and
// buttons by surface, and keys through xkbcommon as the text they type and their keysym.
#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <functional>
#include <string>

#include "key_description.h"

namespace calyx::wayland {

struct InputSink {
  // Surface-local coordinates; entering a surface is a move to where the pointer entered.
  std::function<void(wl_surface*, int32_t x, int32_t y)> moved;
  // The left button, where the pointer is; serial for a move request.
  std::function<void(wl_surface*, bool pressed, int32_t x, int32_t y, uint32_t serial)> leftButton;
  std::function<void(const KeyEvent&)> key;
  // The pointer's picture over that surface, by its name in the cursor theme; none: hidden there.
  std::function<const char*(const wl_surface*)> pointerShape;
};

class SeatInput {
 public:
  // seat: none on a compositor without input.
  SeatInput(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, InputSink sink);
  ~SeatInput();
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;


 private:
  static void Capabilities(void* data, wl_seat* seat, uint32_t capabilities);
  static void Name(void*, wl_seat*, const char*) {}
  static void Enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  static void Leave(void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface);
  static void Motion(void* data, wl_pointer* pointer, uint32_t time, wl_fixed_t x, wl_fixed_t y);
  static void Button(void* data, wl_pointer* pointer, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
  static void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
  static void Frame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, uint32_t) {}
  static void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void AxisSteps(void*, wl_pointer*, uint32_t, int32_t) {}
  static void Keymap(void* data, wl_keyboard* keyboard, uint32_t format, int32_t fd, uint32_t size);
  static void KeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
  static void KeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
  static void Key(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t time, uint32_t key, uint32_t state);
  static void Modifiers(void* data, wl_keyboard* keyboard, uint32_t serial, uint32_t depressed, uint32_t latched,
                        uint32_t locked, uint32_t group);
  static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

  InputSink sink_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  // Sets the pointer's picture for the surface it entered.
  void ShowPointer(uint32_t serial);

  wl_compositor* compositor_;
  wl_shm* shm_;
  wl_surface* pointer_surface_ = nullptr;
  int32_t pointer_x_ = 0;
  int32_t pointer_y_ = 0;
  wl_cursor_theme* cursor_theme_ = nullptr;
  wl_surface* cursor_surface_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
};

}  // namespace calyx::wayland
