#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "support/file_io.h"

namespace dc::xml {

// The outcome of one read: `size` bytes arrived (0 at the end of the input), or the read failed
// with the errno value `error`.
struct Chunk {
  size_t size = 0;
  int error = 0;
};

// Where the reader's bytes come from. The reader asks for one buffer's worth at a time, so a
// file is never held in memory as a whole.
class Input {
 public:
  virtual ~Input() = default;
  // Reads up to `capacity` bytes into `buffer`.
  virtual Chunk read(char* buffer, size_t capacity) = 0;
};

// A file read through its descriptor.
class FileInput : public Input {
 public:
  struct OpenResult;
  // Opens `path` for reading. The open does not block, so a FIFO put where a file was expected
  // cannot hang the run.
  static OpenResult open(const std::string& path);

  // No file: every read fails with EBADF.
  FileInput() = default;

  Chunk read(char* buffer, size_t capacity) override;

 private:
  explicit FileInput(InputFile file) : file_(std::move(file)) {}
  InputFile file_;
};

struct FileInput::OpenResult {
  int error = 0;  // errno value when the file could not be opened
  FileInput input;
};

// Bytes held in memory, handed out at most `chunk_size` at a time so that tests can put a
// buffer boundary anywhere. Only the tests and the fuzzers read from memory.
class StringInput : public Input {
 public:
  explicit StringInput(std::string_view text, size_t chunk_size = static_cast<size_t>(-1))
      : text_(text), chunk_size_(chunk_size == 0 ? 1 : chunk_size) {}

  Chunk read(char* buffer, size_t capacity) override;

 private:
  std::string text_;
  size_t chunk_size_;
  size_t offset_ = 0;
};

}  // namespace dc::xml
