// The resource catalogue of the Windows saver: the resources of its own executable.
#pragma once

#include "gfx/resource_catalogue.h"

namespace calyx::win32 {

class ModuleCatalogue : public ResourceCatalogue {
 public:
  std::optional<std::span<const uint8_t>> Find(std::string_view type, std::string_view name) const override;
};

}  // namespace calyx::win32
