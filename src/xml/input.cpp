#include "xml/input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dc::xml {

FileInput::OpenResult FileInput::open(const std::string& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  OpenResult result;
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  // Reads block as usual once the file is open.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  result.input = FileInput(fd);
  return result;
}

FileInput::~FileInput() {
  if (fd_ >= 0) ::close(fd_);
}

FileInput& FileInput::operator=(FileInput&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Chunk FileInput::read(char* buffer, size_t capacity) {
  if (fd_ < 0) return {0, EBADF};
  for (;;) {
    ssize_t n = ::read(fd_, buffer, capacity);
    if (n >= 0) return {static_cast<size_t>(n), 0};
    if (errno != EINTR) return {0, errno};
  }
}

Chunk StringInput::read(char* buffer, size_t capacity) {
  size_t n = std::min({capacity, chunk_size_, text_.size() - offset_});
  std::memcpy(buffer, text_.data() + offset_, n);
  offset_ += n;
  return {n, 0};
}

}  // namespace dc::xml
