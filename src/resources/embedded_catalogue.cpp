// Looks resources up in the table generated from the embedded files.
#include "resources/embedded_catalogue.h"

#include <algorithm>
#include <cctype>

#include "resources/embedded_table.h"

namespace calyx {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

class EmbeddedResources final : public ResourceCatalogue {
 public:
  std::optional<std::span<const uint8_t>> Find(std::string_view type, std::string_view name) const override {
    for (size_t i = 0; i < kEmbeddedResourceCount; ++i) {
      const EmbeddedResource& entry = kEmbeddedResources[i];
      if (SameName(entry.type, type) && SameName(entry.name, name)) {
        return std::span<const uint8_t>(entry.bytes, entry.size);
      }
    }
    return std::nullopt;
  }
};

}  // namespace

const ResourceCatalogue& EmbeddedCatalogue() {
  static const EmbeddedResources catalogue;
  return catalogue;
}

}  // namespace calyx
