// Names compare exactly: the tests put and look up the same spelling.
#include "support/memory_catalogue.h"

namespace calyx::test {

void MemoryCatalogue::Put(std::string type, std::string name, std::vector<uint8_t> bytes) {
  entries_[{std::move(type), std::move(name)}] = std::move(bytes);
}

void MemoryCatalogue::Remove(const std::string& type, const std::string& name) { entries_.erase({type, name}); }

std::optional<std::span<const uint8_t>> MemoryCatalogue::Find(std::string_view type, std::string_view name) const {
  const auto it = entries_.find(std::pair<std::string, std::string>(type, name));
  if (it == entries_.end()) return std::nullopt;
  return std::span<const uint8_t>(it->second);
}

}  // namespace calyx::test
