#pragma once

#include <cstddef>
#include <memory>

namespace dc {

// Frees memory that holds a file's bytes: from the heap, a mapping of its own, which can be
// given huge pages (allocate_bytes), or a mapping of the file itself (map_file).
struct FreeBytes {
  // The mapping's length; 0 for memory from the heap.
  size_t mapped = 0;
  // Whether the mapping is of the file.
  bool file = false;
  void operator()(char* p) const;
};

// Bytes that their owner frees whichever way they were had.
using OwnedBytes = std::unique_ptr<char[], FreeBytes>;

// `capacity` bytes, not zero-filled: from the heap for a small file, else a mapping of their
// own with huge pages where the system gives them on request, since filling a 10 MB page dump
// takes a fault for every 4 KiB of it otherwise (12 ms of reading it, against 5).
OwnedBytes allocate_bytes(size_t capacity);

}  // namespace dc
