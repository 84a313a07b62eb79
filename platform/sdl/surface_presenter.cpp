// Rectangles of a frame widened or copied into the window surface, then one update of just those.
#include "surface_presenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/pixel_ops.h"

namespace calyx::sdl {
namespace {

// The 32-bit formats whose low three bytes are blue, green and red, the layout of Bgrx32 pixels,
// which WidenRow writes; any other goes through SDL's converter.
bool Widens(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF;
}

// The rectangles clipped to a width × height area, as SDL's.
std::vector<SDL_Rect> Clipped(std::span<const Rect> rects, int32_t width, int32_t height) {
  std::vector<SDL_Rect> areas;
  areas.reserve(rects.size());
  const Rect shared = RectOf({0, 0, width, height});
  for (const Rect& r : rects) {
    const Rect clipped = Intersect(r, shared);
    if (clipped.right < clipped.left || clipped.bottom < clipped.top) continue;
    const Box part = BoxOf(clipped);
    areas.push_back({part.left, part.top, part.width, part.height});
  }
  return areas;
}

bool Show(SDL_Window* window, const std::vector<SDL_Rect>& areas) {
  if (areas.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size())) == 0;
}

}  // namespace

bool PresentRects(SDL_Window* window, BitmapView source, std::span<const Rect> rects) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  const int32_t pixel_bytes = source.pixel_bytes();
  if (surface == nullptr || pixel_bytes == 0) return false;
  const std::vector<SDL_Rect> areas =
      Clipped(rects, std::min(source.width, surface->w), std::min(source.height, surface->h));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const bool same_layout = Widens(*surface->format);
  for (const SDL_Rect& area : areas) {
    const uint8_t* from = source.Row(area.y) + std::ptrdiff_t{pixel_bytes} * area.x;
    auto* to = static_cast<uint8_t*>(surface->pixels) + area.y * surface->pitch + area.x * surface->format->BytesPerPixel;
    if (same_layout) {
      for (int y = 0; y < area.h; ++y, from += source.stride, to += surface->pitch) {
        if (pixel_bytes == 4) {
          std::memcpy(to, from, 4 * static_cast<std::size_t>(area.w));
        } else {
          WidenRow(to, from, static_cast<std::size_t>(area.w), surface->format->Amask);
        }
      }
    } else {
      // The fourth byte of 32-bit pixels is 0xFF: opaque, where the surface has alpha.
      SDL_ConvertPixels(area.w, area.h, pixel_bytes == 4 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_BGR24, from,
                        static_cast<int>(source.stride), surface->format->format, to, surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return Show(window, areas);
}

std::optional<BitmapView> SurfacePixels(SDL_Window* window) {
  SDL_Surface* surface = window == nullptr ? nullptr : SDL_GetWindowSurface(window);
  if (surface == nullptr || SDL_MUSTLOCK(surface) || !Widens(*surface->format)) return std::nullopt;
  return BitmapView{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
                    PixelFormat::Bgrx32};
}

bool ShowRects(SDL_Window* window, std::span<const Rect> rects) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  return Show(window, Clipped(rects, surface->w, surface->h));
}

bool PresentWhole(SDL_Window* window, BitmapView source) {
  const Rect all = RectOf({0, 0, source.width, source.height});
  return PresentRects(window, source, {&all, 1});
}

bool FillWindow(SDL_Window* window, Colour colour) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
  return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace calyx::sdl
