// A resource catalogue held in memory, standing in for the program's embedded one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/resource_catalogue.h"

namespace calyx::test {

class MemoryCatalogue : public ResourceCatalogue {
 public:
  void Put(std::string type, std::string name, std::vector<uint8_t> bytes);
  void Remove(const std::string& type, const std::string& name);
  std::optional<std::span<const uint8_t>> Find(std::string_view type, std::string_view name) const override;

 private:
  std::map<std::pair<std::string, std::string>, std::vector<uint8_t>, std::less<>> entries_;
};

}  // namespace calyx::test
