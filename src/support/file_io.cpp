/*
 * Opens a file and brings its bytes into a FileBytes, by mapping a large regular file or by
 * reading anything else into the heap. System errors come back as errno values, with 0 for
 * success. A successful mapping also records the file's size and times, which changed_since_mapped
 * later compares with the current ones through the same descriptor, so that must stay open until
 * then.
 */
#include "support/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "support/mapped_file.h"

namespace dc {

InputFile::OpenResult InputFile::open(const std::string& path) {
  int fd;
  do {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here.
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  OpenResult result;
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  // The flag was wanted for the open alone: left on, a read from an empty pipe would fail with
  // EAGAIN instead of waiting.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result.file = InputFile(fd);
  return result;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    snapshot_ = other.snapshot_;
    // Ownership has moved, so the other object's destructor must not close this descriptor.
    other.fd_ = -1;
  }
  return *this;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::is_regular_file() const {
  struct stat st {};
  return ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

int InputFile::read_some(char* buffer, size_t capacity, size_t& got) {
  got = 0;
  if (fd_ < 0) return EBADF;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) {
      got = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int InputFile::read_all(FileBytes& out, size_t limit) {
  struct stat st {};
  size_t expected = 0;
  if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    expected = static_cast<size_t>(st.st_size);
  }
  constexpr size_t kChunk = 1 << 16;
  // A regular file exactly, plus one byte to see its end; anything else grows as it comes.
  size_t capacity = std::min(expected > 0 ? expected + 1 : kChunk, limit);
  OwnedBytes data = allocate_bytes(capacity);
  size_t used = 0;
  for (;;) {
    if (used == capacity) {
      // Reaching the limit is no error: the first `limit` bytes are returned with 0, even if the
      // file holds more.
      if (capacity == limit) break;
      // At least 64 KiB is added each time, and larger buffers double. A 100-byte file starts at
      // 101 bytes; if it has grown meanwhile, the next size is 65637.
      size_t bigger = std::min(capacity + (capacity > kChunk ? capacity : kChunk), limit);
      OwnedBytes grown = allocate_bytes(bigger);
      std::memcpy(grown.get(), data.get(), used);
      data = std::move(grown);
      capacity = bigger;
    }
    size_t got = 0;
    int error = read_some(data.get() + used, capacity - used, got);
    if (error != 0) return error;
    if (got == 0) break;
    used += got;
  }
  // Set only on success, so a failed read leaves `out` as it was.
  out.data_ = std::move(data);
  out.size_ = used;
  return 0;
}

InputFile::Snapshot InputFile::take_snapshot() const {
  struct stat st {};
  Snapshot snapshot;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return snapshot;
  constexpr int64_t kNs = 1000000000;
  snapshot.mapped = true;
  snapshot.size = st.st_size;
  snapshot.modified_ns = int64_t{st.st_mtim.tv_sec} * kNs + st.st_mtim.tv_nsec;
  snapshot.changed_ns = int64_t{st.st_ctim.tv_sec} * kNs + st.st_ctim.tv_nsec;
  return snapshot;
}

int InputFile::map_or_read_all(FileBytes& out) {
  // Below this, reading into the heap costs no more than a mapping.
  constexpr int64_t kMapFrom = 64 * 1024;
  // Taken before the mapping, so that a write between the two shows up later as a change.
  Snapshot before = take_snapshot();
  if (before.mapped && before.size >= kMapFrom && static_cast<uint64_t>(before.size) <= SIZE_MAX) {
    auto size = static_cast<size_t>(before.size);
    if (char* data = map_file(fd_, size)) {
      out.data_ = OwnedBytes(data, FreeBytes{size, true});
      out.size_ = size;
      snapshot_ = before;
      snapshot_.data = data;
      return 0;
    }
  }
  return read_all(out);
}

bool InputFile::changed_since_mapped() const {
  // Bytes that were read into the heap are a copy, which later changes to the file cannot alter.
  if (!snapshot_.mapped) return false;
  if (mapped_pages_lost(snapshot_.data)) return true;
  Snapshot now = take_snapshot();
  return !now.mapped || now.size != snapshot_.size || now.modified_ns != snapshot_.modified_ns ||
         now.changed_ns != snapshot_.changed_ns;
}

}  // namespace dc
