// Only a stored line's length shows: its digits are drawn afresh every frame.
#include "scene/data_column.h"

#include "text/text_utils.h"

namespace calyx {

namespace {
constexpr int kSeedLines = 201;
constexpr std::string_view kDigits = "01";
}  // namespace

void SeedDataLines(std::deque<std::string>& DataLines, Random& random, uint8_t DataLineMax) {
  for (int i = 0; i < kSeedLines; ++i) {
    DataLines.push_back(RandomString(random, static_cast<uint16_t>(random(DataLineMax)), kDigits));
  }
}

Colour DataLineColour(uint32_t d) {
  return {static_cast<uint8_t>(d / 3), static_cast<uint8_t>(d / 2), static_cast<uint8_t>(d)};
}

// Every line is visited: the list only grows until one line lies below the scene, so it stays
// bounded at any height (an 8-bit index would stop visiting lines from a height of 2550).
void DataColumnPass(std::deque<std::string>& DataLines, bool& DataOverflow, Random& random,
                    const SceneLayout& layout, TextPainter& painter, BitmapView frame, DirtyRects& dirty) {
  DataLines.push_back(RandomString(random, static_cast<uint16_t>(random(layout.DataLineMax)), kDigits));
  if (DataOverflow) DataLines.pop_front();
  painter.SetFontSize(kDataFontSize);
  const std::size_t count = DataLines.size();
  for (std::size_t i = 0; i < count; ++i) {
    painter.SetColour(DataLineColour(random(120) + 110));
    const auto row = static_cast<int32_t>(kDataLinePitch * i);
    const std::string digits = RandomString(random, static_cast<uint16_t>(DataLines[i].size()), kDigits);
    if (const auto changed = painter.DrawText(frame, 0, row, digits)) dirty.Add(*changed);
    DataOverflow = row > layout.SceneH;
  }
}

}  // namespace calyx
