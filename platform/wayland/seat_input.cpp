// Keys are handled on press only: the compositor sends no repeats, and one press is what counts.
#include "seat_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

namespace calyx::wayland {
namespace {

// evdev key codes are 8 below xkb's.
constexpr uint32_t kXkbKeycodeOffset = 8;
// Only a request to the theme: the picture found may differ, so damage and hotspot are taken from
// the image itself.
constexpr int kCursorSize = 24;

}  // namespace

// With no seat, nothing is listened to, and the pointer, keyboard and keyboard state stay null,
// which the destructor accepts. Otherwise the devices are made later, when the seat announces its
// capabilities.
SeatInput::SeatInput(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, InputSink sink)
    : sink_(std::move(sink)), compositor_(compositor), shm_(shm) {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (seat == nullptr) return;
  static const wl_seat_listener listener = {Capabilities, Name};
  wl_seat_add_listener(seat, &listener, this);
}

// The cursor surface goes before the theme, which owns the buffer attached to it. The xkb unref
// calls accept null, so a keymap that never came needs no check.
SeatInput::~SeatInput() {
  if (cursor_surface_ != nullptr) wl_surface_destroy(cursor_surface_);
  if (cursor_theme_ != nullptr) wl_cursor_theme_destroy(cursor_theme_);
  if (pointer_ != nullptr) wl_pointer_release(pointer_);
  if (keyboard_ != nullptr) wl_keyboard_release(keyboard_);
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

// Can run more than once for a seat; the null checks keep a second announcement from making a
// second pointer or keyboard. The listeners are static because libwayland keeps their address
// rather than a copy. Their entries follow the protocol's event order, and AxisSteps stands for
// two events of the same signature.
void SeatInput::Capabilities(void* data, wl_seat* seat, uint32_t capabilities) {
  auto* self = static_cast<SeatInput*>(data);
  static const wl_pointer_listener pointer_listener = {Enter, Leave,      Motion,   Button,    Axis,
                                                       Frame, AxisSource, AxisStop, AxisSteps, AxisSteps};
  static const wl_keyboard_listener keyboard_listener = {Keymap, KeyboardEnter, KeyboardLeave,
                                                         Key,    Modifiers,     RepeatInfo};
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0 && self->pointer_ == nullptr) {
    self->pointer_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(self->pointer_, &pointer_listener, self);
  }
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && self->keyboard_ == nullptr) {
    self->keyboard_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(self->keyboard_, &keyboard_listener, self);
  }
}

// Coordinates come as 24.8 fixed point and are cut to whole pixels: 2693 is 10.52 and becomes 10.
// The surface and position are stored before ShowPointer, which asks for the shape by that
// surface.
void SeatInput::Enter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<SeatInput*>(data);
  self->pointer_surface_ = surface;
  self->pointer_x_ = wl_fixed_to_int(x);
  self->pointer_y_ = wl_fixed_to_int(y);
  self->ShowPointer(serial);
  if (self->sink_.moved) self->sink_.moved(surface, self->pointer_x_, self->pointer_y_);
}

// Must run at every entry, since the protocol leaves the pointer's picture undefined after one,
// and with that entry's serial. The theme is loaded once, when a shape is first wanted. No shape,
// an unknown name or a failed load all end in a null surface, which hides the pointer.
void SeatInput::ShowPointer(uint32_t serial) {
  const char* shape = sink_.pointerShape ? sink_.pointerShape(pointer_surface_) : nullptr;
  // The theme's picture, else libwayland-cursor's own.
  if (shape != nullptr && cursor_theme_ == nullptr) cursor_theme_ = wl_cursor_theme_load(nullptr, kCursorSize, shm_);
  wl_cursor* cursor =
      shape != nullptr && cursor_theme_ != nullptr ? wl_cursor_theme_get_cursor(cursor_theme_, shape) : nullptr;
  if (cursor == nullptr || cursor->image_count == 0) {
    wl_pointer_set_cursor(pointer_, serial, nullptr, 0, 0);
    return;
  }
  // Only the first image is used, so an animated cursor stands still.
  wl_cursor_image* image = cursor->images[0];
  if (cursor_surface_ == nullptr) cursor_surface_ = wl_compositor_create_surface(compositor_);
  wl_surface_attach(cursor_surface_, wl_cursor_image_get_buffer(image), 0, 0);
  wl_surface_damage_buffer(cursor_surface_, 0, 0, static_cast<int32_t>(image->width),
                           static_cast<int32_t>(image->height));
  wl_surface_commit(cursor_surface_);
  wl_pointer_set_cursor(pointer_, serial, cursor_surface_, static_cast<int32_t>(image->hotspot_x),
                        static_cast<int32_t>(image->hotspot_y));
}

// Motion and Button do nothing while this is null, so no event is reported for a surface the
// pointer has left.
void SeatInput::Leave(void* data, wl_pointer*, uint32_t, wl_surface*) {
  static_cast<SeatInput*>(data)->pointer_surface_ = nullptr;
}

void SeatInput::Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<SeatInput*>(data);
  self->pointer_x_ = wl_fixed_to_int(x);
  self->pointer_y_ = wl_fixed_to_int(y);
  if (self->pointer_surface_ != nullptr && self->sink_.moved) {
    self->sink_.moved(self->pointer_surface_, self->pointer_x_, self->pointer_y_);
  }
}

// The event carries no position, so the one stored by the last Enter or Motion is passed on. Press
// and release both reach the sink.
void SeatInput::Button(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
  auto* self = static_cast<SeatInput*>(data);
  if (button != BTN_LEFT || self->pointer_surface_ == nullptr || !self->sink_.leftButton) return;
  self->sink_.leftButton(self->pointer_surface_, state == WL_POINTER_BUTTON_STATE_PRESSED, self->pointer_x_,
                         self->pointer_y_, serial);
}

// The text is compiled before it is unmapped. A keymap that fails to map or compile leaves the
// former one in use; a good one replaces both keymap and state, as a state belongs to the keymap
// it was made from.
void SeatInput::Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  auto* self = static_cast<SeatInput*>(data);
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      xkb_keymap* keymap = xkb_keymap_new_from_string(self->context_, static_cast<const char*>(text),
                                                      XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
      munmap(text, size);
      if (keymap != nullptr) {
        xkb_state_unref(self->state_);
        xkb_keymap_unref(self->keymap_);
        self->keymap_ = keymap;
        self->state_ = xkb_state_new(keymap);
      }
    }
  }
  // The descriptor is this client's to close, whatever the format and whether or not the mapping
  // worked.
  close(fd);
}

// Presses before the first usable keymap are dropped, having no state to read them with. Evdev
// code 30, for one, is looked up as 38.
void SeatInput::Key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  auto* self = static_cast<SeatInput*>(data);
  if (state != WL_KEYBOARD_KEY_STATE_PRESSED || self->state_ == nullptr || !self->sink_.key) return;
  const KeyEvent event = ReadKey(self->state_, key + kXkbKeycodeOffset);
  self->sink_.key(event);
}

// The compositor tracks the modifiers and sends the result, so the state takes these masks and is
// never fed single keys. The group goes in as the locked layout, with the other two layouts zero.
void SeatInput::Modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                          uint32_t group) {
  auto* self = static_cast<SeatInput*>(data);
  if (self->state_ != nullptr) xkb_state_update_mask(self->state_, depressed, latched, locked, 0, 0, group);
}

}  // namespace calyx::wayland
