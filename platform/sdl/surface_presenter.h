// Showing frames in SDL windows through the window surface: only the rectangles asked for are
// brought into the surface's format and sent to the screen. The surface is the one path that also
// works for windows SDL did not create.
#pragma once

#include <SDL.h>

#include <optional>
#include <span>

#include "base/rect.h"
#include "gfx/bitmap.h"

namespace calyx::sdl {

// Copies the rectangles of source (both corners included) to the same places of the window and
// shows them; rectangles are clipped to both. False when the window has no surface.
bool PresentRects(SDL_Window* window, BitmapView source, std::span<const Rect> rects);

// The window surface's pixels as a 32-bit view, when the surface has that layout and needs no
// locking; a frame drawn there is shown by ShowRects.
std::optional<BitmapView> SurfacePixels(SDL_Window* window);

// Shows the rectangles of what the window surface holds, clipped to it.
bool ShowRects(SDL_Window* window, std::span<const Rect> rects);

// The whole view at the window's top-left corner.
bool PresentWhole(SDL_Window* window, BitmapView source);

// Fills the whole window with one colour and shows it.
bool FillWindow(SDL_Window* window, Colour colour);

}  // namespace calyx::sdl
