// The value store of systems without a registry: one REGEDIT4 settings file, read anew for every
// operation and replaced as a whole through a temporary file, so that it is never left half written.
#pragma once

#include <filesystem>
#include <optional>

#include "settings/regedit_document.h"
#include "settings/value_store.h"

namespace calyx {

// Failures throw RegistryError naming the file: a file that is not a REGEDIT4 text (with its line;
// such a file is never overwritten), a file that cannot be read (a folder, pipe or device, or a file
// over 64 MiB, is not read at all), a folder that cannot be made or written. A missing file reads as
// an empty store.
class FileValueStore : public ValueStore {
 public:
  explicit FileValueStore(std::filesystem::path file) : file_(std::move(file)) {}

  // Adding a missing key writes the file; when that fails the key is reported as not created.
  bool CreateKey(std::string_view key) override;
  std::optional<StoredValue> ReadValue(std::string_view key, std::string_view name) const override;
  bool WriteValue(std::string_view key, std::string_view name, const StoredValue& value) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  RegDocument Load() const;
  void Save(const RegDocument& document) const;

  std::filesystem::path file_;
};

// $XDG_CONFIG_HOME/corvane-oriel-calyx/settings.reg, else $HOME/.config/…; nothing when neither
// names an absolute folder. The arguments are the environment's values (null when unset).
std::optional<std::filesystem::path> DefaultSettingsFile(const char* xdgConfigHome, const char* home);

}  // namespace calyx
