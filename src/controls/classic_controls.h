// Drawing of the classic Windows controls that the drawn prompt and boxes are made of: bevelled
// edges, the sunken edit box, push buttons with their focus mark, captions with an underlined access
// key, in the system's classic colours.
#pragma once

#include <string_view>

#include "base/rect.h"
#include "gfx/bitmap.h"
#include "gfx/text_painter.h"

namespace calyx {

inline constexpr Colour kButtonFace{192, 192, 192};
inline constexpr Colour kButtonHighlight{255, 255, 255};
inline constexpr Colour kButtonLight{223, 223, 223};
inline constexpr Colour kButtonShadow{128, 128, 128};
inline constexpr Colour kDarkShadow{0, 0, 0};
inline constexpr Colour kWindowColour{255, 255, 255};
inline constexpr Colour kTextColour{0, 0, 0};
inline constexpr Colour kSelectionColour{0, 0, 128};
inline constexpr Colour kSelectedTextColour{255, 255, 255};

// Boxes here: left, top, right, bottom, both corners included.
void FrameRect(BitmapView target, Rect box, Colour topLeft, Colour bottomRight);
// Every other pixel of the rectangle's outline, as the keyboard focus is marked.
void DottedFrame(BitmapView target, Rect box, Colour colour);

void DrawSunkenEdit(BitmapView target, Rect box);
// pushed: the button held down; focused: it has the keyboard focus (thick frame and dotted mark).
void DrawPushButton(BitmapView target, TextPainter& painter, Rect box, std::string_view caption, bool pushed,
                    bool focused);

// The ink of a text drawn with the painter's current size: width and height from its cell's top-left.
Size MeasureText(TextPainter& painter, std::string_view text);

// A caption whose "&" marks the next character as its access key, drawn underlined; "&&" is one "&".
void DrawCaption(BitmapView target, TextPainter& painter, int32_t x, int32_t y, std::string_view caption);
std::string StripAccessMark(std::string_view caption);

}  // namespace calyx
