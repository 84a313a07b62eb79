// Pictures for the compositor in wl_shm buffers (XRGB8888, the core's Bgrx32): the scene draws into
// a picture of its own that stays at one address, so it goes on drawing only what changed, and
// each frame the changed rectangles go into whichever of two buffers the compositor has released.
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/rect.h"
#include "gfx/bitmap.h"

namespace calyx::wayland {

// Copies a picture (24 or 32 bits) to the top left of a screen's 32-bit view, as much as fits.
void CopyToScreen(const BitmapView& picture, const BitmapView& screen);

// A memfd mapped once; wl_shm pools and buffers are cut from it.
class SharedMemory {
 public:
  explicit SharedMemory(size_t size);
  ~SharedMemory();
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  int fd() const { return fd_; }
  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  int fd_ = -1;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// One buffer drawn once, all zero to start with: black in XRGB8888 (the cover of another output),
// transparent in ARGB8888 (the shaped setup window).
class StillBuffer {
 public:
  StillBuffer(wl_shm* shm, Size size, wl_shm_format format);
  ~StillBuffer();
  StillBuffer(const StillBuffer&) = delete;
  StillBuffer& operator=(const StillBuffer&) = delete;
  wl_buffer* buffer() const { return buffer_; }
  Size size() const { return size_; }
  // Its pixels, 4 bytes each, blue, green, red and the fourth.
  BitmapView view() const { return {memory_.data(), size_.width, size_.height, size_.width * 4, PixelFormat::Bgrx32}; }

 private:
  Size size_;
  SharedMemory memory_;
  wl_buffer* buffer_ = nullptr;
};

class ScreenBuffers {
 public:
  ScreenBuffers(wl_shm* shm, Size size);
  ~ScreenBuffers();
  ScreenBuffers(const ScreenBuffers&) = delete;
  ScreenBuffers& operator=(const ScreenBuffers&) = delete;

  Size size() const { return size_; }
  // The picture to draw on; it keeps what was drawn on it.
  BitmapView View() { return {picture_.data(), size_.width, size_.height, stride_, PixelFormat::Bgrx32}; }
  // The picture changed there: a released buffer brought up to it, to attach, and the rectangles to
  // damage; no buffer while the compositor holds both (the changes wait for the next call).
  wl_buffer* Drawn(std::span<const Rect> changed);
  std::span<const Rect> damage() const { return damage_; }
  // The whole picture in one colour.
  wl_buffer* Fill(uint32_t xrgb);

 private:
  struct Slot {
    wl_buffer* buffer = nullptr;
    uint8_t* data = nullptr;
    bool busy = false;
    bool whole_missing = true;
    std::vector<Rect> missing;  // what changed on the picture since this buffer took it
  };
  static void Released(void* data, wl_buffer* buffer);
  void CopyMissing(Slot& slot);

  Size size_;
  int32_t stride_ = 0;
  size_t buffer_bytes_ = 0;
  std::vector<uint8_t> picture_;
  SharedMemory memory_;
  std::array<Slot, 2> slots_;
  size_t current_ = 0;  // the buffer attached last
  std::vector<Rect> damage_;
};

}  // namespace calyx::wayland
