// The table that the build generates from resource_list.cmake: one row per embedded file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace calyx {

struct EmbeddedResource {
  const char* type;
  const char* name;
  const uint8_t* bytes;
  size_t size;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const size_t kEmbeddedResourceCount;

}  // namespace calyx
