// The caption of the password messages.
#include "settings/app_message.h"

namespace calyx {

std::string AppMessageCaption(std::string_view programPath) {
  const size_t cut = programPath.find_last_of("\\:");
  return std::string(cut == std::string_view::npos ? programPath : programPath.substr(cut + 1));
}

}  // namespace calyx
