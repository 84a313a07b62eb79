// The template front end's steps, each the simplest that runs.
#include "template_host.h"

#include <chrono>
#include <cstdio>

namespace calyx::templated {

// Since midnight UTC; a front end takes its system's local time.
uint32_t TemplateHost::MillisecondsSinceMidnight() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 86'400'000);
}

uint32_t TemplateHost::Milliseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::optional<BitmapView> TemplateHost::ScreenPixels() {
  if (screen_.width() != kScreen.width) screen_ = Image(kScreen.width, kScreen.height, PixelFormat::Bgrx32);
  return screen_.view();
}

void TemplateHost::ReportFailure(std::string_view caption, std::string_view text) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

void TemplateHost::AppMessage(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace calyx::templated
