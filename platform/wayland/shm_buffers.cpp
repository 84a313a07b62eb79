// Two buffers in one memfd, each taking from the picture what changed since it last took it. The
// picture is memory of the process's own: handing the scene the buffers themselves, one view moved
// with MAP_FIXED onto the released one, cost a core's 8 % at 1920 x 1080 in unmapped and refaulted
// pages, against the 0.5 % of copying the changed rectangles.
#include "shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace calyx::wayland {
namespace {

// Past this many rectangles a repair copies the whole buffer instead.
constexpr size_t kMostMissingRects = 4096;

// Rounds up to whole pages; exact multiples stay as they are. With 4096-byte pages, a 1366 x 768
// picture of 4196352 bytes takes 4198400.
size_t PageAligned(size_t bytes) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page * page;
}

// Rows are packed at four bytes a pixel, with no padding between them. The pool can go at once,
// because the protocol keeps its memory alive for as long as a buffer made from it exists.
wl_buffer* CutBuffer(wl_shm* shm, const SharedMemory& memory, size_t offset, Size size,
                     wl_shm_format format = WL_SHM_FORMAT_XRGB8888) {
  wl_shm_pool* pool = wl_shm_create_pool(shm, memory.fd(), static_cast<int32_t>(memory.size()));
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, static_cast<int32_t>(offset), size.width, size.height, size.width * 4, format);
  wl_shm_pool_destroy(pool);
  return buffer;
}

}  // namespace

// Copies the part both have in common, from the top left corner. Formats other than Bgrx32 are
// read as three bytes a pixel: pixel 5 goes from byte 15 to byte 20, its fourth byte set to zero.
void CopyToScreen(const BitmapView& picture, const BitmapView& screen) {
  const int32_t width = std::min(screen.width, picture.width);
  const int32_t height = std::min(screen.height, picture.height);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* to = screen.Row(y);
    const uint8_t* from = picture.Row(y);
    if (picture.format == PixelFormat::Bgrx32) {
      std::memcpy(to, from, static_cast<size_t>(width) * 4);
      continue;
    }
    for (int32_t x = 0; x < width; ++x, to += 4, from += 3) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
      to[3] = 0;
    }
  }
}

// MAP_SHARED makes what is drawn here visible to the compositor through the same descriptor.
// MFD_CLOEXEC keeps that descriptor out of programs started later.
SharedMemory::SharedMemory(size_t size) : size_(size) {
  fd_ = memfd_create("calyx-screen", MFD_CLOEXEC);
  if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(size)) != 0)
    throw std::runtime_error("no shared memory for the screen");
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (data == MAP_FAILED) throw std::runtime_error("no shared memory for the screen");
  data_ = static_cast<uint8_t*>(data);
}

SharedMemory::~SharedMemory() {
  if (data_ != nullptr) munmap(data_, size_);
  if (fd_ >= 0) close(fd_);
}

// One buffer without a release listener: nothing here tells when the compositor has finished
// reading it.
StillBuffer::StillBuffer(wl_shm* shm, Size size, wl_shm_format format)
    : size_(size), memory_(PageAligned(static_cast<size_t>(size.width) * 4 * static_cast<size_t>(size.height))) {
  buffer_ = CutBuffer(shm, memory_, 0, size, format);
}

StillBuffer::~StillBuffer() { wl_buffer_destroy(buffer_); }

// Both buffers lie in one mapping, the second starting at buffer_bytes_. The picture has no page
// padding, so it can be shorter than a buffer's share. Each listener holds its slot's address, so
// the slots must not move while the buffers live.
ScreenBuffers::ScreenBuffers(wl_shm* shm, Size size)
    : size_(size),
      stride_(size.width * 4),
      buffer_bytes_(PageAligned(static_cast<size_t>(stride_) * static_cast<size_t>(size.height))),
      picture_(static_cast<size_t>(stride_) * static_cast<size_t>(size.height)),
      memory_(2 * buffer_bytes_) {
  static const wl_buffer_listener listener = {Released};
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].data = memory_.data() + i * buffer_bytes_;
    slots_[i].buffer = CutBuffer(shm, memory_, i * buffer_bytes_, size);
    wl_buffer_add_listener(slots_[i].buffer, &listener, &slots_[i]);
  }
}

ScreenBuffers::~ScreenBuffers() {
  for (const Slot& slot : slots_) wl_buffer_destroy(slot.buffer);
}

void ScreenBuffers::Released(void* data, wl_buffer*) { static_cast<Slot*>(data)->busy = false; }

// Each buffer keeps its own list of what it lacks, as it may miss several frames. If both are up
// to date and A is drawn into the first, the second owes A; when B follows with the first still
// busy, the second takes A and B and the first owes B.
wl_buffer* ScreenBuffers::Drawn(std::span<const Rect> changed) {
  for (Slot& slot : slots_) {
    if (slot.whole_missing) continue;
    slot.missing.insert(slot.missing.end(), changed.begin(), changed.end());
    if (slot.missing.size() > kMostMissingRects) slot.whole_missing = true;
  }
  // The buffer attached last, where the compositor has let it go, else the other.
  if (slots_[current_].busy) current_ = 1 - current_;
  Slot& slot = slots_[current_];
  // Both are still held by the compositor. The changes stay listed, so a later call copies them
  // along with its own.
  if (slot.busy) return nullptr;
  CopyMissing(slot);
  // Set until Released clears it, so the buffer is not written while the compositor may be reading
  // it.
  slot.busy = true;
  return slot.buffer;
}

wl_buffer* ScreenBuffers::Fill(uint32_t xrgb) {
  const BitmapView view = View();
  for (int32_t y = 0; y < view.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(view.Row(y));
    std::fill(row, row + view.width, xrgb);
  }
  // Takes the place of a changed list, hence the empty one passed on. The mark outlasts a null
  // result, so the colour is not lost when both buffers are busy.
  for (Slot& slot : slots_) slot.whole_missing = true;
  return Drawn({});
}

void ScreenBuffers::CopyMissing(Slot& slot) {
  damage_.clear();
  // Rect's right and bottom are the last pixel inside, hence the minus one here and the plus one
  // in the byte count.
  const Rect bounds{0, 0, size_.width - 1, size_.height - 1};
  if (slot.whole_missing) {
    std::memcpy(slot.data, picture_.data(), picture_.size());
    damage_.push_back(bounds);
  } else {
    for (const Rect& missing : slot.missing) {
      const Rect rect = Intersect(missing, bounds);
      // Nothing is left inside the picture. Equal edges are kept, being one pixel wide or high.
      if (rect.right < rect.left || rect.bottom < rect.top) continue;
      damage_.push_back(rect);
      // Buffer and picture share one stride, so one offset serves both. At 1920 wide, columns 10
      // to 19 of row 2 are 40 bytes from 2 * 7680 + 40 = 15400.
      const size_t offset = static_cast<size_t>(rect.left) * 4;
      const size_t bytes = static_cast<size_t>(rect.right - rect.left + 1) * 4;
      for (int32_t y = rect.top; y <= rect.bottom; ++y) {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(stride_) + offset;
        std::memcpy(slot.data + row, picture_.data() + row, bytes);
      }
    }
  }
  slot.whole_missing = false;
  slot.missing.clear();
}

}  // namespace calyx::wayland
