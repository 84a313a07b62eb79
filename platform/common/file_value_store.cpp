// The settings file: load, change, write to a private temporary file beside it, rename over it.
#include "common/file_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

namespace calyx {

namespace {

// Far beyond any settings (a sparse file of a terabyte is made in an instant), within memory.
constexpr std::uintmax_t kLargestSettingsFile = 64u << 20;

// "<subject> '<path>' <problem><reason>", built by appending (GCC 12 warns falsely on literal + temporary).
RegistryError FileError(std::string_view subject, const std::filesystem::path& path, std::string_view problem,
                        std::string_view reason = {}) {
  std::string text(subject);
  text.append(" '").append(path.string()).append("' ").append(problem).append(reason);
  return RegistryError(text);
}

std::string LastSystemError() {
  return std::error_code(errno, std::generic_category()).message();
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  std::random_device device;
  std::ostringstream name;
  name << file.filename().string() << ".tmp-" << std::hex << device() << device();
  return file.parent_path() / name.str();
}

// A settings file kept as a link (among a user's dotfiles, say) is replaced where it points, so the
// link and the file it names stay one; a link to nothing is replaced itself.
std::filesystem::path WhereToWrite(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error))) {
    return file;
  }
  std::filesystem::path target = std::filesystem::canonical(file, error);
  return error ? file : target;
}

// Each missing folder on the way, made 0700; folders already there keep their modes. False, with
// errno set, when one cannot be made.
bool MakeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !MakeFolders(parent)) return false;
  if (::mkdir(folder.c_str(), 0700) == 0) return true;
  if (errno == EEXIST && !std::filesystem::is_directory(folder, error)) errno = ENOTDIR;
  return errno == EEXIST;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The rename is on the disk once the folder is; a folder that cannot be opened or synced (some
// network file systems) has done what it can.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

RegDocument FileValueStore::Load() const {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file_, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    return {};
  }
  if (error) {
    throw FileError("The settings file", file_, "cannot be read: ", error.message());
  }
  if (std::filesystem::is_directory(status)) {
    throw FileError("The settings file", file_, "cannot be read: it is a folder");
  }
  // A pipe would block the saver's start for good, a device such as /dev/zero fill its memory.
  if (!std::filesystem::is_regular_file(status)) {
    throw FileError("The settings file", file_, "cannot be read: it is not a plain file");
  }
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  if (!error && size > kLargestSettingsFile) {
    throw FileError("The settings file", file_, "cannot be read: it is larger than 64 MiB");
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    throw FileError("The settings file", file_, "cannot be read: ", LastSystemError());
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw FileError("The settings file", file_, "cannot be read: ", LastSystemError());
  }
  try {
    return ParseRegedit(text);
  } catch (const RegeditFormatError& format) {
    std::string problem = "is not a REGEDIT4 text (line ";
    problem.append(std::to_string(format.line())).append(": ").append(format.reason());
    throw FileError("The settings file", file_, problem, "); it is left as it is and nothing was saved");
  }
}

// The file holds the password in a form anyone can turn back, so it is kept as ssh and gpg keep
// their secrets: the file 0600, any folder made for it 0700. The new file reaches the disk before it
// replaces the old one, and the rename before Save returns, so a crash leaves one or the other whole.
void FileValueStore::Save(const RegDocument& document) const {
  const std::string text = SerializeRegedit(document);
  const std::filesystem::path target = WhereToWrite(file_);
  const std::filesystem::path folder = target.parent_path();
  if (!folder.empty() && !MakeFolders(folder)) {
    throw FileError("The settings folder", folder, "cannot be made: ", LastSystemError());
  }
  const std::filesystem::path temporary = TemporaryBeside(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw FileError("The settings file", file_, "cannot be written in its folder: ", LastSystemError());
  }
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    const std::string reason = LastSystemError();
    ::close(fd);
    ::unlink(temporary.c_str());
    throw FileError("The settings file", file_, "cannot be written: ", reason);
  }
  ::close(fd);
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const std::string reason = LastSystemError();
    ::unlink(temporary.c_str());
    throw FileError("The settings file", file_, "cannot be replaced: ", reason);
  }
  SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

bool FileValueStore::CreateKey(std::string_view key) {
  if (key.empty()) {
    return true;
  }
  RegDocument document = Load();
  const std::string rooted = RootedKey(key);
  if (document.HasKey(rooted)) {
    return true;
  }
  document.AddKey(rooted);
  try {
    Save(document);
  } catch (const RegistryError&) {
    return false;  // as a registry key that cannot be created: the operation goes on at the root
  }
  return true;
}

std::optional<StoredValue> FileValueStore::ReadValue(std::string_view key, std::string_view name) const {
  const RegDocument document = Load();
  const StoredValue* value = document.FindValue(RootedKey(key), name);
  return value != nullptr ? std::optional<StoredValue>(*value) : std::nullopt;
}

bool FileValueStore::WriteValue(std::string_view key, std::string_view name, const StoredValue& value) {
  RegDocument document = Load();
  document.SetValue(RootedKey(key), name, value);
  Save(document);
  return true;
}

std::optional<std::filesystem::path> DefaultSettingsFile(const char* xdgConfigHome, const char* home) {
  const std::filesystem::path leaf = std::filesystem::path("corvane-oriel-calyx") / "settings.reg";
  if (xdgConfigHome != nullptr && std::filesystem::path(xdgConfigHome).is_absolute()) {
    return std::filesystem::path(xdgConfigHome) / leaf;
  }
  if (home != nullptr && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / ".config" / leaf;
  }
  return std::nullopt;
}

}  // namespace calyx
