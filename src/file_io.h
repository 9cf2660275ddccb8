#pragma once

#include <cstddef>
#include <string>

namespace dc {

// A file opened for reading. Opening never blocks, so a FIFO without a writer cannot hang the
// run; reading afterwards blocks as usual.
class InputFile {
 public:
  struct OpenResult;
  static OpenResult open(const std::string& path);

  // No file: reads fail with EBADF.
  InputFile() = default;

  ~InputFile();
  // Owns the descriptor: a copy would close it twice.
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  InputFile& operator=(InputFile&& other) noexcept;

  bool is_regular_file() const;

  // Reads up to `capacity` bytes into `buffer`, setting `got` (0 at the end of the file);
  // returns 0 or an errno value.
  int read_some(char* buffer, size_t capacity, size_t& got);

  // Reads everything from the current position to the end into `out`; returns 0 or an errno
  // value (a directory gives EISDIR).
  int read_all(std::string& out);

 private:
  explicit InputFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct InputFile::OpenResult {
  int error = 0;  // errno value when the file could not be opened
  InputFile file;
};

// Reads a whole regular file (symbolic links followed). Anything else — missing, unreadable,
// a directory, a FIFO or a device — gives false.
bool read_regular_file(const std::string& path, std::string& out);

}  // namespace dc
