#include "runner/delivery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "runner/bundle.h"
#include "support/os_error.h"
#include "support/paths.h"

namespace dc::runner {
namespace {

constexpr std::string_view kDirectory = "decline-cookies-runner";

std::string absolute(std::string_view path) {
  if (path.starts_with('/')) return std::string(path);
  std::string cwd(4096, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return std::string(path);
  cwd.resize(cwd.find('\0'));
  return join_path(cwd, path);
}

std::string file_name() { return "runner-" + script_hash() + ".js"; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

Stop failure(const std::string& what, const std::string& path, int error) {
  return Stop{"Could not " + what + " the page runner's file \"" + path +
                  "\": " + std::string(os_error(error)),
              {}};
}

// Whether the file `name` in `dir` is a regular file holding exactly `content`.
bool holds(int dir, const std::string& name, std::string_view content) {
  int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  Descriptor file(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<size_t>(info.st_size) != content.size()) {
    return false;
  }
  std::string read(content.size() + 1, '\0');
  size_t got = 0;
  while (got < read.size()) {
    ssize_t n = ::read(fd, read.data() + got, read.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got == content.size() && std::string_view(read.data(), got) == content;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Whether `name` is the name of a runner file of any version: "runner-", sixteen hex digits of
// its hash, ".js".
bool is_runner_file_name(std::string_view name) {
  constexpr std::string_view kPrefix = "runner-";
  constexpr std::string_view kSuffix = ".js";
  if (name.size() != kPrefix.size() + 16 + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return false;
  }
  for (char c : name.substr(kPrefix.size(), 16)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Entries looked at, and files removed, at most, when the current file is written: a directory
// that someone filled with other things costs no more than that.
constexpr int kMostEntriesLooked = 256;
constexpr int kMostRemoved = 32;

// Removes the runner files of other versions from `dir` (about 100 KB each, and the browser
// reads only the current one): regular files of this user with a runner file's name. A link
// is never followed nor removed, and a file that cannot be removed is left; the run goes on
// whatever happens here.
void remove_other_versions(int dir, const std::string& current) {
  int listed = ::dup(dir);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  int looked = 0;
  int removed = 0;
  while (looked < kMostEntriesLooked && removed < kMostRemoved) {
    const dirent* entry = ::readdir(entries);
    if (entry == nullptr) break;
    ++looked;
    std::string_view name = entry->d_name;
    if (name == current || !is_runner_file_name(name)) continue;
    struct stat info {};
    if (::fstatat(dir, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid()) {
      continue;
    }
    if (::unlinkat(dir, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(entries);
}

}  // namespace

std::string script_path(std::string_view data_dir) {
  return join_path(join_path(absolute(data_dir), kDirectory), file_name());
}

std::optional<Stop> deliver(std::string_view data_dir) {
  std::string directory = join_path(absolute(data_dir), kDirectory);
  std::string path = join_path(directory, file_name());
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    return failure("make the directory of", path, errno);
  }
  int dir_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir_fd < 0) return failure("open the directory of", path, errno);
  Descriptor dir(dir_fd);
  const std::string& content = script();
  std::string name = file_name();
  if (holds(dir.get(), name, content)) return std::nullopt;

  std::string temporary = "." + name + "." + std::to_string(::getpid()) + ".tmp";
  ::unlinkat(dir.get(), temporary.c_str(), 0);
  int fd = ::openat(dir.get(), temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return failure("write", path, errno);
  bool written;
  int error = 0;
  {
    Descriptor file(fd);
    written = write_all(file.get(), content);
    if (!written) error = errno;
  }
  if (written && ::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) == 0) {
    remove_other_versions(dir.get(), name);
    return std::nullopt;
  }
  if (written) error = errno;
  ::unlinkat(dir.get(), temporary.c_str(), 0);
  return failure("write", path, error == 0 ? EIO : error);
}

}  // namespace dc::runner
