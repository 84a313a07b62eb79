// The lookup every resource user goes through, with the not-found error the loaders report.
#include "gfx/resource_catalogue.h"

#include <string>

#include "base/error.h"

namespace calyx {

std::span<const uint8_t> RequireResource(const ResourceCatalogue& catalogue, std::string_view type,
                                         std::string_view name) {
  const auto bytes = catalogue.Find(type, name);
  if (!bytes) throw ResourceNotFound("Resource " + std::string(name) + " not found");
  return *bytes;
}

}  // namespace calyx
