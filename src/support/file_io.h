#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "support/owned_bytes.h"

namespace dc {

// A file's bytes, in memory that is not zero-filled before the file is read into it: for a
// page dump of megabytes that saves writing every byte twice (allocate_bytes).
class FileBytes {
 public:
  std::string_view view() const { return {data_.get(), size_}; }
  explicit operator std::string_view() const { return view(); }
  size_t size() const { return size_; }
  // Hands the bytes over (to a Document, say); this is left empty.
  OwnedBytes release() {
    size_ = 0;
    return std::move(data_);
  }

 private:
  friend class InputFile;
  OwnedBytes data_;
  size_t size_ = 0;
};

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
  InputFile(InputFile&& other) noexcept : fd_(other.fd_), snapshot_(other.snapshot_) {
    other.fd_ = -1;
  }
  InputFile& operator=(InputFile&& other) noexcept;

  bool is_regular_file() const;

  // Reads up to `capacity` bytes into `buffer`, setting `got` (0 at the end of the file);
  // returns 0 or an errno value.
  int read_some(char* buffer, size_t capacity, size_t& got);

  // Reads everything from the current position to the end into `out`, memory that is not
  // zero-filled first, but never more than `limit` bytes; returns 0 or an errno value (a
  // directory gives EISDIR).
  int read_all(FileBytes& out, size_t limit = SIZE_MAX);

  // The same for a whole file without a limit, but a regular file of 64 KiB or more is mapped
  // (map_file) rather than read, where the system allows it.
  int map_or_read_all(FileBytes& out);
  // Whether the file changed after map_or_read_all mapped it: it lost pages under the mapping
  // (mapped_pages_lost), or its size or times are not those it had when it was mapped, as
  // after a write. Then what was parsed from the mapping may be neither the old file nor the
  // new one. False for a file that was read: its bytes are a copy.
  bool changed_since_mapped() const;

 private:
  explicit InputFile(int fd) : fd_(fd) {}
  int fd_ = -1;
  // The file's state when it was mapped; `mapped` false when it was not.
  struct Snapshot {
    bool mapped = false;
    const char* data = nullptr;
    int64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
  };
  Snapshot snapshot_;
  Snapshot take_snapshot() const;
};

struct InputFile::OpenResult {
  int error = 0;  // errno value when the file could not be opened
  InputFile file;
};

}  // namespace dc
