// Fuzzes the settings file store over a settings file of any content: the password check and the
// speed setting's write and read succeed or throw RegistryError, a write keeps every other value,
// and a file that could not be read is left byte for byte as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/error.h"
#include "common/file_value_store.h"
#include "fuzz_check.h"
#include "settings/password.h"
#include "settings/registry.h"

using namespace calyx;
using calyx::fuzz::Require;

namespace {

struct TypingPrompt : PasswordPrompt {
  PromptAnswer Ask(std::string_view) override { return {PromptResult::Ok, "calyx"}; }
};

struct SilentMessages : AppMessageBox {
  void AppMessage(std::string_view) override {}
};

std::filesystem::path SettingsFile() {
  static const std::filesystem::path file = [] {
    const std::filesystem::path shm("/dev/shm");
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    const std::filesystem::path folder = base / ("calyx-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "settings.reg";
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(file.parent_path(), ignored);
    });
    return true;
  }();
  (void)cleaned;
  return file;
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = SettingsFile();
  const std::string original(calyx::fuzz::AsText(data, size));
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(original.data(), static_cast<std::streamsize>(size));

  bool parses = true;
  try {
    ParseRegedit(original);
  } catch (const RegeditFormatError&) {
    parses = false;
  }

  FileValueStore store(file);
  TypingPrompt prompt;
  SilentMessages messages;
  try {
    // As on a system that leaves the lock to the saver, so the stored password is read and asked for.
    SaverPassword(store, prompt, messages, /*systemLocksScreen=*/false).CheckPassword();
  } catch (const RegistryError&) {
  }
  try {
    RegWriteString(store, SettingsKey, kPriorityValue, "7");
  } catch (const RegistryError&) {
    Require(parses || Contents(file) == original, "a settings file that cannot be read is not rewritten");
    return 0;
  }
  Require(parses, "a settings file that cannot be read cannot be written either");
  Require(RegReadInteger(store, SettingsKey, kPriorityValue, 0) == 7, "a written value reads back");
  RegDocument before = ParseRegedit(original);
  before.SetValue(RootedKey(SettingsKey.substr(1)), kPriorityValue, {ValueType::String, std::string("7\0\0", 3)});
  const RegDocument after = ParseRegedit(Contents(file));
  Require(after.sections().size() == before.sections().size(), "a write keeps every key");
  for (size_t s = 0; s < before.sections().size(); ++s) {
    for (const RegEntry& entry : before.sections()[s].values) {
      const StoredValue* kept = after.FindValue(before.sections()[s].key, entry.name);
      Require(kept != nullptr && *kept == entry.value, "a write keeps every other value");
    }
  }
  return 0;
}
