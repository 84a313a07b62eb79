// Hostile settings: every value type and size for the speed setting and the password, stored
// passwords of odd forms and sizes, and settings files that are truncated, huge, unreadable or in a
// folder that cannot be written. The saver's reads either work or fail with a clear error, and a
// file that cannot be read is never rewritten.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/error.h"
#include "support/registry_error_text.h"
#include "common/file_value_store.h"
#include "settings/memory_store.h"
#include "settings/password.h"
#include "settings/registry.h"
#include "text/scrambler.h"

namespace calyx {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ErrorText;

constexpr std::string_view kKeyPath = "Software\\Durnex\\Corvane Oriel Calyx";

// Answers every prompt with one text and counts the prompts.
class FixedPrompt : public PasswordPrompt {
 public:
  explicit FixedPrompt(std::string answer = {}) : answer_(std::move(answer)) {}
  PromptAnswer Ask(std::string_view) override {
    ++asked;
    return {PromptResult::Ok, answer_};
  }
  int asked = 0;

 private:
  std::string answer_;
};

class RecordingMessages : public AppMessageBox {
 public:
  void AppMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

// n symbols of the scrambler's alphabet, cycling.
std::string Symbols(size_t n) {
  std::string text(n, '\0');
  for (size_t i = 0; i < n; ++i) text[i] = ScrambleAlphabet[(i * 7 + 3) % ScrambleAlphabet.size()];
  return text;
}

std::string Decoded(std::string_view stored) { return DecodeText(stored, ScrambleKey, ScrambleAlphabet); }

class HostileSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    folder = fs::temp_directory_path() / ("calyx-hostile-test-" + std::to_string(device()));
    fs::create_directories(folder);
    file = folder / "settings.reg";
  }
  void TearDown() override {
    if (immutable_) SetImmutable(folder, false);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  // A folder in which nothing can be made: without write permission, or (as root, whom permission
  // bits do not stop) with the file system's immutable flag. False when neither can be had.
  bool MakeFolderReadOnly() {
    if (::geteuid() != 0) {
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
      return true;
    }
    immutable_ = SetImmutable(folder, true);
    return immutable_;
  }

  fs::path folder;
  fs::path file;

 private:
  static bool SetImmutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }

  bool immutable_ = false;
};

// Each type at each size, stored in memory and in the settings file: data of any type but a string
// fails with the registry's own text in the read, the check and the change alike; empty data of any
// type reads as the empty text; strings of any length read; nothing rewrites the stored values.
TEST_F(HostileSettings, EveryTypeAndSizeOfPriorityAndPassword) {
  const uint32_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x7FFFFFFF, 0xFFFFFFFF};
  const size_t sizes[] = {0, 1, 2, 3, 4, 5, 8, 10, 11, 12, 255, 256, 65535, 65536, 1 << 20};
  for (const bool in_file : {false, true}) {
    for (const size_t size : sizes) {
      if (in_file && size > 256) continue;  // HugeFiles has large values in the file
      for (const uint32_t code : types) {
        SCOPED_TRACE(std::string(in_file ? "file, " : "memory, ") + "type " + std::to_string(code) + ", " +
                     std::to_string(size) + " bytes");
        fs::remove(file);
        std::unique_ptr<ValueStore> store;
        if (in_file) {
          store = std::make_unique<FileValueStore>(file);
        } else {
          store = std::make_unique<MemoryValueStore>();
        }
        const auto type = static_cast<ValueType>(code);
        // Priority: size − 1 nines and a zero; password: size − 1 symbols and a zero.
        const StoredValue priority{type, size == 0 ? "" : std::string(size - 1, '9') + '\0'};
        const StoredValue password{type, size == 0 ? "" : Symbols(size - 1) + '\0'};
        ASSERT_TRUE(store->WriteValue(kKeyPath, "Priority", priority));
        ASSERT_TRUE(store->WriteValue(kKeyPath, "password", password));

        FixedPrompt prompt(Decoded(Symbols(size == 0 ? 0 : size - 1)));
        RecordingMessages messages;
        SaverPassword saver(*store, prompt, messages, false);
        const bool text = type == ValueType::String || type == ValueType::ExpandString;
        if (size > 0 && !text) {
          EXPECT_EQ(ErrorText([&] { RegReadInteger(*store, SettingsKey, kPriorityValue, 50); }),
                    "Invalid data type for 'Priority'");
          EXPECT_EQ(ErrorText([&] { saver.CheckPassword(); }), "Invalid data type for 'password'");
          EXPECT_EQ(ErrorText([&] { saver.ChangePassword(); }), "Invalid data type for 'password'");
          EXPECT_EQ(prompt.asked, 0);
        } else {
          const size_t digits = size == 0 ? 0 : size - 1;
          const int32_t expected = digits >= 1 && digits <= 9 ? std::stoi(std::string(digits, '9')) : 50;
          EXPECT_EQ(RegReadInteger(*store, SettingsKey, kPriorityValue, 50), expected);
          EXPECT_TRUE(saver.CheckPassword());
          EXPECT_EQ(prompt.asked, digits >= 2 ? 1 : 0);  // one symbol decodes to nothing
        }
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(store->ReadValue(kKeyPath, "Priority"), priority);
        EXPECT_EQ(store->ReadValue(kKeyPath, "password"), password);
      }
    }
  }
}

// Stored texts the scrambler never writes: each decodes as the scrambler says, the check asks for
// and accepts exactly that text, and knowing it lets the change replace it.
TEST_F(HostileSettings, StoredPasswordsOfOddForms) {
  std::string every_byte;
  for (int c = 1; c < 256; ++c) every_byte.push_back(static_cast<char>(c));
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"odd length", Symbols(3)},
      {"odd length, 64 KiB less one", Symbols(65535)},
      {"64 KiB", Symbols(65536)},
      {"every byte but zero", every_byte},
      {"outside the alphabet, 64 KiB", std::string(65536, 'z')},
      {"high bytes", "\xFF\xFE\x80\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string decoded = Decoded(c.stored);
    ASSERT_EQ(decoded.size(), c.stored.size() / 2);
    MemoryValueStore store;
    store.document().SetValue(RootedKey(kKeyPath), "password", {ValueType::String, c.stored + '\0'});
    RecordingMessages messages;

    FixedPrompt right(decoded);
    EXPECT_TRUE(SaverPassword(store, right, messages, false).CheckPassword());
    EXPECT_EQ(right.asked, 1);
    FixedPrompt typed(decoded.substr(0, kPasswordMaxLength));  // all that the prompt's edit box takes
    EXPECT_EQ(SaverPassword(store, typed, messages, false).CheckPassword(),
              decoded.size() <= kPasswordMaxLength);

    FixedPrompt change(decoded);
    SaverPassword(store, change, messages, false).ChangePassword();
    EXPECT_EQ(change.asked, 3);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark),
              EncodeText(decoded, ScrambleKey, ScrambleAlphabet));
  }
}

// A settings file cut off at every byte: each prefix either reads (and a write keeps every value it
// holds) or is refused by every operation, naming the file, and left as it was.
TEST_F(HostileSettings, TruncatedFileReadsOrIsLeftAlone) {
  const std::string whole =
      "REGEDIT4\r\n\r\n; written by hand\r\n[HKEY_CURRENT_USER\\Software\\Durnex]\r\n\"Other\"=hex:01,02,\\\r\n"
      "  03,04\r\n\r\n[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\r\n\"Priority\"=\"75\"\r\n"
      "\"password\"=\"" +
      EncodeText("Calyx", ScrambleKey, ScrambleAlphabet) + "\"\r\n";
  for (size_t n = 0; n <= whole.size(); ++n) {
    const std::string prefix = whole.substr(0, n);
    SCOPED_TRACE(::testing::PrintToString(prefix));
    Put(file, prefix);
    FileValueStore store(file);
    FixedPrompt prompt;
    RecordingMessages messages;
    SaverPassword saver(store, prompt, messages, false);
    bool parses = true;
    try {
      ParseRegedit(prefix);
    } catch (const RegeditFormatError&) {
      parses = false;
    }
    if (!parses) {
      for (const std::string& error : {ErrorText([&] { RegReadInteger(store, SettingsKey, kPriorityValue, 50); }),
                                       ErrorText([&] { saver.CheckPassword(); }),
                                       ErrorText([&] { RegWriteString(store, SettingsKey, kPriorityValue, "60"); })}) {
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
      }
      EXPECT_EQ(Contents(file), prefix);
      continue;
    }
    RegReadInteger(store, SettingsKey, kPriorityValue, 50);
    saver.CheckPassword();
    RegWriteString(store, SettingsKey, kPriorityValue, "60");
    EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 60);
    const RegDocument before = ParseRegedit(prefix);
    const RegDocument after = ParseRegedit(Contents(file));
    for (const RegSection& section : before.sections()) {
      for (const RegEntry& entry : section.values) {
        if (entry.name == "Priority") continue;
        ASSERT_NE(after.FindValue(section.key, entry.name), nullptr) << entry.name;
        EXPECT_EQ(*after.FindValue(section.key, entry.name), entry.value) << entry.name;
      }
    }
    EXPECT_EQ(FilesInFolder(), 1u);
  }
}

// Files of many megabytes: a valid one reads and keeps its huge value through a write; junk after
// the header, or one endless line, is refused and left as it was.
TEST_F(HostileSettings, HugeFiles) {
  std::mt19937 random(12);
  std::string huge_value(1 << 20, '\0');
  for (char& c : huge_value) c = static_cast<char>(random());
  RegDocument document;
  document.SetValue("HKEY_CURRENT_USER\\Software\\Elsewhere", "blob", {ValueType::Binary, huge_value});
  document.SetValue(RootedKey(kKeyPath), "Priority", {ValueType::String, "75\0"s});
  const std::string valid = SerializeRegedit(document);
  ASSERT_GT(valid.size(), 3u << 20);
  Put(file, valid);
  {
    FileValueStore store(file);
    EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 75);
    RegWriteString(store, SettingsKey, kPasswordValue, "hRkT");
    EXPECT_EQ(store.ReadValue("Software\\Elsewhere", "blob")->data, huge_value);
  }

  std::string junk = "REGEDIT4\n";
  for (size_t i = 0; i < (2u << 20); ++i) junk.push_back(static_cast<char>(random()));
  const std::string endless(2u << 20, 'R');
  for (const std::string* text : std::vector<const std::string*>{&junk, &endless}) {
    Put(file, *text);
    FileValueStore store(file);
    EXPECT_THROW(RegReadInteger(store, SettingsKey, kPriorityValue, 50), RegistryError);
    EXPECT_THROW(RegWriteString(store, SettingsKey, kPasswordValue, "hRkT"), RegistryError);
    EXPECT_TRUE(Contents(file) == *text);
    EXPECT_EQ(FilesInFolder(), 1u);
  }
}

// Many thousand keys and values: each name is looked up among those before it, which once made
// reading such a file take time growing with the square of its length (minutes for a megabyte).
TEST_F(HostileSettings, ManyKeysAndValuesReadInLinearTime) {
  constexpr int kCount = 30000;
  std::string text = "REGEDIT4\n";
  for (int i = 0; i < kCount; ++i)
    text += "[HKEY_CURRENT_USER\\Software\\Many\\K" + std::to_string(i) + "]\n\"v\"=\"1\"\n";
  text += "[HKEY_CURRENT_USER\\" + std::string(kKeyPath) + "]\n";
  for (int i = 0; i < kCount; ++i) text += "\"V" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
  text += "\"priority\"=\"75\"\n";
  Put(file, text);

  const auto start = std::chrono::steady_clock::now();
  FileValueStore store(file);
  EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 75);
  EXPECT_EQ(store.ReadValue(kKeyPath, "v29999")->data, "29999\0"s);
  EXPECT_EQ(store.ReadValue("SOFTWARE\\MANY\\k4711", "V")->data, "1\0"s);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

// A settings file that cannot be read: every operation fails naming it, and it is not replaced.
// A link to itself cannot be read by anyone.
TEST_F(HostileSettings, UnreadableFileIsNamedAndNotReplaced) {
  fs::create_symlink(file.filename(), file);
  FileValueStore store(file);
  const std::string error = ErrorText([&] { RegReadInteger(store, SettingsKey, kPriorityValue, 50); });
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(ErrorText([&] { RegWriteString(store, SettingsKey, kPasswordValue, "x"); }).find(file.string()),
            std::string::npos);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(fs::read_symlink(file), file.filename());
}

TEST_F(HostileSettings, FileWithoutReadPermissionIsNamedAndNotReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads through permission bits";
  Put(file, "REGEDIT4\n");
  fs::permissions(file, fs::perms::none);
  FileValueStore store(file);
  EXPECT_NE(ErrorText([&] { RegReadInteger(store, SettingsKey, kPriorityValue, 50); }).find(file.string()),
            std::string::npos);
  EXPECT_THROW(RegWriteString(store, SettingsKey, kPasswordValue, "x"), RegistryError);
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(Contents(file), "REGEDIT4\n");
}

// A pipe, a device or a file too large for memory in place of the settings file is refused before
// it is opened: a pipe without a writer once blocked the saver's start for good, a link to /dev/zero
// read until memory ran out. Each stays as it was. The reads run on a thread of their own so that a
// blocking one fails the test instead of hanging it.
TEST_F(HostileSettings, PipesDevicesAndOversizedFilesAreNotRead) {
  const fs::path pipe = folder / "pipe.reg", device = folder / "device.reg", sparse = folder / "sparse.reg";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/null", device);
  Put(sparse, "REGEDIT4\n");
  fs::resize_file(sparse, (64u << 20) + 1);
  const std::pair<fs::path, std::string> cases[] = {
      {pipe, "it is not a plain file"}, {device, "it is not a plain file"}, {sparse, "larger than 64 MiB"}};
  for (const auto& [path, reason] : cases) {
    SCOPED_TRACE(path.filename().string());
    auto read = std::make_shared<std::promise<std::string>>();
    std::thread([read, path] {
      FileValueStore store(path);
      read->set_value(ErrorText([&] { RegReadInteger(store, SettingsKey, kPriorityValue, 50); }));
    }).detach();
    std::future<std::string> error = read->get_future();
    if (error.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
      ADD_FAILURE() << "the read blocks";
      continue;
    }
    const std::string text = error.get();
    EXPECT_NE(text.find(path.string()), std::string::npos) << text;
    EXPECT_NE(text.find(reason), std::string::npos) << text;
    FileValueStore store(path);
    EXPECT_THROW(RegWriteString(store, SettingsKey, kPasswordValue, "x"), RegistryError);
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(fs::read_symlink(device), "/dev/null");
  EXPECT_EQ(fs::file_size(sparse), (64u << 20) + 1);
  EXPECT_EQ(FilesInFolder(), 3u);
}

// A read-only settings folder: what is stored still reads and the password still guards; a write
// fails naming the file and leaves it, and the folder, as they were.
TEST_F(HostileSettings, ReadOnlyFolderReadsAndRefusesWritesClearly) {
  const std::string stored =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\n"
      "\"Priority\"=\"75\"\n\"password\"=\"" +
      EncodeText("Calyx", ScrambleKey, ScrambleAlphabet) + "\"\n";
  Put(file, stored);
  if (!MakeFolderReadOnly()) GTEST_SKIP() << "no way to make a read-only folder here";
  FileValueStore store(file);
  EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 75);
  FixedPrompt prompt("Calyx");
  RecordingMessages messages;
  EXPECT_TRUE(SaverPassword(store, prompt, messages, false).CheckPassword());
  const std::string error = ErrorText([&] { RegWriteString(store, SettingsKey, kPriorityValue, "60"); });
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  FixedPrompt change("Calyx");
  EXPECT_THROW(SaverPassword(store, change, messages, false).ChangePassword(), RegistryError);
  EXPECT_EQ(Contents(file), stored);
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
}  // namespace calyx
