// Fuzzes the settings file store over a settings file of any content: the password check, the
// speed setting's write and read, and a password change succeed or throw RegistryError, a write
// keeps every other value, and a file that could not be read is left byte for byte as it was.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/ascii.h"
#include "base/error.h"
#include "common/file_value_store.h"
#include "fuzz_check.h"
#include "settings/password.h"
#include "settings/registry.h"
#include "text/scrambler.h"

using namespace calyx;
using calyx::fuzz::Require;

namespace {

// Each answer a user can give, chosen by the input's length so that the file's bytes stay free.
struct TypingPrompt : PasswordPrompt {
  explicit TypingPrompt(PromptResult result) : result(result) {}
  PromptAnswer Ask(std::string_view) override { return {result, result == PromptResult::Ok ? "calyx" : ""}; }
  PromptResult result;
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

// Every key and value of before is in after as it was, but for the one value skipped.
void RequireKept(const RegDocument& before, const RegDocument& after, std::string_view skipped, const char* property) {
  Require(after.sections().size() == before.sections().size(), property);
  const std::string settings = RootedKey(SettingsKey.substr(1));
  for (const RegSection& section : before.sections()) {
    for (const RegEntry& entry : section.values) {
      if (!skipped.empty() && SameIgnoringCase(entry.name, skipped) && SameIgnoringCase(section.key, settings)) continue;
      const StoredValue* kept = after.FindValue(section.key, entry.name);
      Require(kept != nullptr && *kept == entry.value, property);
    }
  }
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
  TypingPrompt prompt(static_cast<PromptResult>(size % 3));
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
  const RegDocument written = ParseRegedit(Contents(file));
  RequireKept(before, written, {}, "a write keeps every other key and value");

  const auto storedPassword = [&] {
    return DecodeText(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), ScrambleKey, ScrambleAlphabet);
  };
  SaverPassword changer(store, prompt, messages, false);
  std::string current;
  try {
    current = storedPassword();
    changer.ChangePassword();
  } catch (const RegistryError&) {
    Require(ParseRegedit(Contents(file)).sections().size() == written.sections().size(), "a failed change writes nothing");
    return 0;
  }
  RequireKept(written, ParseRegedit(Contents(file)), kPasswordValue, "a password change keeps every other value");
  // Cancel leaves CancelMark as the answer, closing the prompt the empty text it started with.
  const std::string answer(prompt.result == PromptResult::Ok       ? "calyx"
                           : prompt.result == PromptResult::Cancel ? CancelMark
                                                                   : "");
  const std::string now = storedPassword();
  Require(now == current || now == answer, "a password changes only to the answered text");
  return 0;
}
