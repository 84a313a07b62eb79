// Resources by type and name, as a program carries its pictures and texts: the Windows module's
// resources or, in the portable builds, the files embedded at build time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace calyx {

// Type names: "JPEG", "BITMAP", "TEXT", "SETUP" (the setup window's picture and mask), "ICON".
class ResourceCatalogue {
 public:
  virtual ~ResourceCatalogue() = default;
  virtual std::optional<std::span<const uint8_t>> Find(std::string_view type, std::string_view name) const = 0;
};

// The bytes of a resource; a missing one raises ResourceNotFound with "Resource NAME not found".
std::span<const uint8_t> RequireResource(const ResourceCatalogue& catalogue, std::string_view type,
                                         std::string_view name);

}  // namespace calyx
