// The settings file: values kept across stores, atomic replacement, the folder made when missing,
// and files or folders that cannot be used giving errors that name them while nothing is lost; the
// file and the folders made for it private to their owner.
#include "common/file_value_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "base/error.h"
#include "support/registry_error_text.h"
#include "settings/registry.h"

namespace calyx {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::ErrorText;

class FileValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device device;
    folder = fs::temp_directory_path() / ("calyx-settings-test-" + std::to_string(device()));
    fs::create_directories(folder);
    file = folder / "nested" / "settings.reg";
  }
  void TearDown() override { fs::remove_all(folder); }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void Put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  size_t FilesInFolder() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()));
  }

  fs::path folder;
  fs::path file;
};

TEST_F(FileValueStoreTest, ValuesPersistAcrossStoresInAFolderMadeOnDemand) {
  {
    FileValueStore store(file);
    EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 50);
    // The first read leaves the key behind, empty, as the registry does.
    EXPECT_EQ(Contents(file), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\n");
    RegWriteString(store, SettingsKey, kPasswordValue, "hRkT");
  }
  FileValueStore again(file);
  EXPECT_EQ(RegReadString(again, SettingsKey, kPasswordValue, CancelMark), "hRkT");
  EXPECT_EQ(again.ReadValue("Software\\Durnex\\Corvane Oriel Calyx", "password")->data, "hRkT\0\0"s);
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left behind
}

TEST_F(FileValueStoreTest, SeesChangesMadeByAnotherStore) {
  FileValueStore reader(file);
  FileValueStore writer(file);
  EXPECT_EQ(RegReadString(reader, SettingsKey, kPasswordValue, CancelMark), CancelMark);
  RegWriteString(writer, SettingsKey, kPasswordValue, "new");
  EXPECT_EQ(RegReadString(reader, SettingsKey, kPasswordValue, CancelMark), "new");
}

TEST_F(FileValueStoreTest, HandWrittenValuesAndOtherKeysSurviveAWrite) {
  Put(file,
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Elsewhere]\r\n\"keep\"=hex:01,02\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\r\n\"Priority\"=\"75\"\r\n");
  FileValueStore store(file);
  RegWriteString(store, SettingsKey, kPasswordValue, "x");
  EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 75);
  EXPECT_EQ(store.ReadValue("", "keep"), std::nullopt);
  const RegDocument document = ParseRegedit(Contents(file));
  ASSERT_NE(document.FindValue("HKEY_LOCAL_MACHINE\\Elsewhere", "keep"), nullptr);
  EXPECT_EQ(document.FindValue("HKEY_LOCAL_MACHINE\\Elsewhere", "keep")->data, "\1\2"s);
}

TEST_F(FileValueStoreTest, ALinkedFileIsWrittenWhereItPointsAndTheLinkKept) {
  const fs::path kept = folder / "dotfiles" / "calyx.reg";
  Put(kept, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\n\"Priority\"=\"75\"\n");
  fs::create_directories(file.parent_path());
  fs::create_symlink(fs::relative(kept, file.parent_path()), file);
  FileValueStore store(file);
  RegWriteString(store, SettingsKey, kPasswordValue, "x");
  EXPECT_TRUE(fs::is_symlink(file));
  FileValueStore pointedTo(kept);
  EXPECT_EQ(RegReadInteger(pointedTo, SettingsKey, kPriorityValue, 50), 75);
  EXPECT_EQ(RegReadString(pointedTo, SettingsKey, kPasswordValue, CancelMark), "x");
  EXPECT_EQ(FilesInFolder(), 1u);
  EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(FileValueStoreTest, GarbageIsNamedWithItsLineAndNeverOverwritten) {
  const std::string garbage = "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n\"a\"=\"1\"\nthis is not a value\n";
  Put(file, garbage);
  FileValueStore store(file);
  const std::string read_error = ErrorText([&] { RegReadInteger(store, SettingsKey, kPriorityValue, 50); });
  EXPECT_NE(read_error.find(file.string()), std::string::npos) << read_error;
  EXPECT_NE(read_error.find("line 4"), std::string::npos) << read_error;
  const std::string write_error = ErrorText([&] { RegWriteString(store, SettingsKey, kPasswordValue, "x"); });
  EXPECT_EQ(write_error, read_error);
  EXPECT_EQ(Contents(file), garbage);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileValueStoreTest, BinaryJunkIsRefusedToo) {
  const std::string junk = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s;
  Put(file, junk);
  FileValueStore store(file);
  EXPECT_THROW(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), RegistryError);
  EXPECT_THROW(RegWriteString(store, SettingsKey, kPasswordValue, "x"), RegistryError);
  EXPECT_EQ(Contents(file), junk);
}

TEST_F(FileValueStoreTest, EmptyFileReadsAsEmptySettings) {
  Put(file, "");
  FileValueStore store(file);
  EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 50);
  RegWriteString(store, SettingsKey, kPasswordValue, "x");
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), "x");
}

// Tests run as root, which writes through any permission bits; a folder that cannot be made is
// made instead by putting the settings path under a regular file.
TEST_F(FileValueStoreTest, FolderThatCannotBeMadeReadsDefaultsAndRefusesWritesClearly) {
  Put(folder / "plain-file", "not a folder");
  const fs::path blocked = folder / "plain-file" / "calyx" / "settings.reg";
  FileValueStore store(blocked);
  EXPECT_EQ(RegReadInteger(store, SettingsKey, kPriorityValue, 50), 50);
  EXPECT_EQ(RegReadString(store, SettingsKey, kPasswordValue, CancelMark), CancelMark);
  const std::string error = ErrorText([&] { RegWriteString(store, SettingsKey, kPasswordValue, "x"); });
  EXPECT_NE(error.find((folder / "plain-file" / "calyx").string()), std::string::npos) << error;
  EXPECT_EQ(Contents(folder / "plain-file"), "not a folder");
}

TEST_F(FileValueStoreTest, FolderInPlaceOfTheFileIsNamed) {
  fs::create_directories(file);
  FileValueStore store(file);
  const std::string error = ErrorText([&] { RegReadString(store, SettingsKey, kPasswordValue, CancelMark); });
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(file));
}

fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

// The password can be turned back by anyone who reads the file: only its owner may.
TEST_F(FileValueStoreTest, TheFileIsTheOwnersAloneAndTheFoldersMadeForItToo) {
  const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
  const fs::perms ownerFolder = fs::perms::owner_all;
  const fs::perms open = owner | fs::perms::group_read | fs::perms::others_read;
  const fs::perms openFolder = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
  const fs::path deeper = folder / "config" / "calyx" / "settings.reg";
  FileValueStore fresh(deeper);
  RegWriteString(fresh, SettingsKey, kPasswordValue, "x");
  EXPECT_EQ(Mode(deeper), owner);
  EXPECT_EQ(Mode(deeper.parent_path()), ownerFolder);
  EXPECT_EQ(Mode(folder / "config"), ownerFolder);

  FileValueStore existing(file);
  RegWriteString(existing, SettingsKey, kPriorityValue, "60");
  fs::permissions(file, open);
  fs::permissions(file.parent_path(), openFolder);
  EXPECT_EQ(RegReadString(existing, SettingsKey, kPasswordValue, CancelMark), CancelMark);
  EXPECT_EQ(Mode(file), open) << "reading changes nothing";
  RegWriteString(existing, SettingsKey, kPasswordValue, "x");
  EXPECT_EQ(Mode(file), owner);
  EXPECT_EQ(Mode(file.parent_path()), openFolder) << "a folder the user made keeps its mode";
}

// A write cut short (here by a file size limit, as a full disk would) leaves the old file whole and
// no temporary file behind.
TEST_F(FileValueStoreTest, AWriteCutShortLeavesTheOldFileWhole) {
  FileValueStore store(file);
  RegWriteString(store, SettingsKey, kPasswordValue, "old");
  const std::string before = Contents(file);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      RegWriteString(store, SettingsKey, kPasswordValue, std::string(4096, 'n'));
    } catch (const RegistryError&) {
      _exit(0);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write was reported as failed";
  EXPECT_EQ(Contents(file), before);
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST(DefaultSettingsFile, FollowsTheConfigFolderConvention) {
  EXPECT_EQ(DefaultSettingsFile("/cfg", "/home/u"), fs::path("/cfg/corvane-oriel-calyx/settings.reg"));
  EXPECT_EQ(DefaultSettingsFile(nullptr, "/home/u"), fs::path("/home/u/.config/corvane-oriel-calyx/settings.reg"));
  EXPECT_EQ(DefaultSettingsFile("relative", "/home/u"),
            fs::path("/home/u/.config/corvane-oriel-calyx/settings.reg"));
  EXPECT_EQ(DefaultSettingsFile("", ""), std::nullopt);
  EXPECT_EQ(DefaultSettingsFile(nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace calyx
