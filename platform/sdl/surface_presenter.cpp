// Rectangles of a BGR view widened into the window surface, then one update of just those.
#include "surface_presenter.h"

#include <algorithm>
#include <vector>

#include "gfx/pixel_ops.h"

namespace calyx::sdl {
namespace {

// The 32-bit formats whose low three bytes are blue, green and red, which WidenRow writes; any
// other goes through SDL's converter.
bool Widens(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 && format.Gmask == 0xFF00 && format.Bmask == 0xFF;
}

}  // namespace

bool PresentRects(SDL_Window* window, BitmapView source, std::span<const Rect> rects) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  std::vector<SDL_Rect> shown;
  shown.reserve(rects.size());
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const bool widen = Widens(*surface->format);
  const Rect shared = RectOf({0, 0, std::min(source.width, surface->w), std::min(source.height, surface->h)});
  for (const Rect& r : rects) {
    const Rect clipped = Intersect(r, shared);
    if (clipped.right < clipped.left || clipped.bottom < clipped.top) continue;
    const Box part = BoxOf(clipped);
    const SDL_Rect area{part.left, part.top, part.width, part.height};
    const uint8_t* from = source.Row(area.y) + 3 * area.x;
    auto* to = static_cast<uint8_t*>(surface->pixels) + area.y * surface->pitch + area.x * surface->format->BytesPerPixel;
    if (widen) {
      for (int y = 0; y < area.h; ++y, from += source.stride, to += surface->pitch) {
        WidenRow(reinterpret_cast<uint32_t*>(to), from, static_cast<std::size_t>(area.w), surface->format->Amask);
      }
    } else {
      SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_BGR24, from, static_cast<int>(source.stride),
                        surface->format->format, to, surface->pitch);
    }
    shown.push_back(area);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (shown.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size())) == 0;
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
