// A value store held in memory, for tests and for front ends that keep nothing: the same document
// the settings file holds, with switches that make key creation or writes fail as a registry can.
#pragma once

#include "settings/regedit_document.h"
#include "settings/value_store.h"

namespace calyx {

class MemoryValueStore : public ValueStore {
 public:
  bool CreateKey(std::string_view key) override;
  std::optional<StoredValue> ReadValue(std::string_view key, std::string_view name) const override;
  bool WriteValue(std::string_view key, std::string_view name, const StoredValue& value) override;

  RegDocument& document() { return document_; }
  const RegDocument& document() const { return document_; }

  // Every key but the root can be neither opened nor created.
  bool refuse_keys = false;
  // Every write is refused.
  bool refuse_writes = false;

 private:
  RegDocument document_;
};

}  // namespace calyx
