// Looks resources up in the table generated from the embedded files.
#include "resources/embedded_catalogue.h"

#include "base/ascii.h"
#include "resources/embedded_table.h"

namespace calyx {
namespace {

class EmbeddedResources final : public ResourceCatalogue {
 public:
  std::optional<std::span<const uint8_t>> Find(std::string_view type, std::string_view name) const override {
    for (size_t i = 0; i < kEmbeddedResourceCount; ++i) {
      const EmbeddedResource& entry = kEmbeddedResources[i];
      if (SameIgnoringCase(entry.type, type) && SameIgnoringCase(entry.name, name)) {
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
