// Caption blocks: a line's fields are separated by "|" and stand one font height apart.
#include "scene/captions.h"

#include "base/interpolate.h"
#include "text/text_utils.h"

namespace calyx {

namespace {

constexpr char kFieldSeparator = '|';
constexpr uint8_t kPeriodA = 40;
constexpr uint8_t kPeriodB = 50;

void DrawBlock(const std::string& line, int32_t base_row, const SceneLayout& layout, TextPainter& painter,
               BitmapView frame, DirtyRects& dirty) {
  const int32_t height = painter.FontHeight();
  const auto fields = static_cast<uint8_t>(CountTokens(line, kFieldSeparator));
  for (int k = 1; k <= fields; ++k) {
    const std::string field = GetToken(line, kFieldSeparator, static_cast<uint16_t>(k));
    if (const auto changed = painter.DrawText(frame, layout.CaptionX, base_row + k * height + 2, field)) {
      dirty.Add(*changed);
    }
  }
}

// Counts on modulo the period; a new line is picked whenever the count comes back to 0.
void Tick(uint8_t& tick, uint8_t period, std::string& line, const std::vector<std::string>& InfoLines,
          Random& random) {
  tick = static_cast<uint8_t>((tick + 1) % period);
  if (tick == 0) line = InfoLines[random(static_cast<uint32_t>(InfoLines.size()))];
}

}  // namespace

uint8_t FoldTick(uint8_t tick, uint8_t period) {
  return tick < period / 2 ? tick : static_cast<uint8_t>(period - tick);
}

Colour CaptionColourA(uint8_t fade) {
  return {static_cast<uint8_t>(Interpolate(16, 255, fade, 20)), static_cast<uint8_t>(Interpolate(113, 85, fade, 20)),
          static_cast<uint8_t>(Interpolate(182, 65, fade, 20))};
}

Colour CaptionColourB(uint8_t fade) {
  return {static_cast<uint8_t>(Interpolate(16, 20, fade, 25)), static_cast<uint8_t>(Interpolate(113, 20, fade, 25)),
          static_cast<uint8_t>(Interpolate(182, 20, fade, 25))};
}

void CaptionPass(CaptionState& state, const std::vector<std::string>& InfoLines, Random& random,
                 const SceneLayout& layout, TextPainter& painter, BitmapView frame, DirtyRects& dirty) {
  if (InfoLines.empty()) return;
  painter.SetFontSize(layout.CaptionFontSize);

  Tick(state.CaptionTickA, kPeriodA, state.CaptionLineA, InfoLines, random);
  state.FadeA = FoldTick(state.CaptionTickA, kPeriodA);
  painter.SetColour(CaptionColourA(state.FadeA));
  DrawBlock(state.CaptionLineA, layout.CaptionTopY, layout, painter, frame, dirty);

  Tick(state.CaptionTickB, kPeriodB, state.CaptionLineB, InfoLines, random);
  state.FadeB = FoldTick(state.CaptionTickB, kPeriodB);
  painter.SetColour(CaptionColourB(state.FadeB));
  DrawBlock(state.CaptionLineB, layout.CaptionLowY, layout, painter, frame, dirty);
}

}  // namespace calyx
