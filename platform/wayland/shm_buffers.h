// The scene's two wl_shm buffers (XRGB8888, the core's Bgrx32) behind one fixed view: the scene
// draws straight into whichever buffer the compositor has released, and the view stays at one
// address, so the scene goes on drawing only what changed instead of a whole frame per buffer.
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
  // The view the next frame is drawn on, brought up to the frame shown last: a released buffer
  // mapped under it. None while the compositor holds both.
  std::optional<BitmapView> Acquire();
  // The buffer under the view, now drawn: attach it, and the other buffer lacks these rectangles.
  wl_buffer* Drawn(std::span<const Rect> changed);
  // The whole view in one colour, as a frame of its own.
  wl_buffer* Fill(uint32_t xrgb);

 private:
  struct Slot {
    wl_buffer* buffer = nullptr;
    size_t offset = 0;
    bool busy = false;
    bool whole_missing = false;
    std::vector<Rect> missing;  // what the frames drawn into the other buffer changed since
  };
  static void Released(void* data, wl_buffer* buffer);
  void MapUnderView(size_t slot);
  void Repair(Slot& slot, const Slot& from);
  BitmapView View() const;

  Size size_;
  int32_t stride_ = 0;
  size_t buffer_bytes_ = 0;
  SharedMemory memory_;
  uint8_t* view_ = nullptr;  // the fixed address the scene draws at
  std::array<Slot, 2> slots_;
  size_t current_ = 0;
};

}  // namespace calyx::wayland
