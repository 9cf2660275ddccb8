#include "support/owned_bytes.h"

#include <sys/mman.h>

#include <new>

#include "support/mapped_file.h"

namespace dc {

namespace {

// Below two huge pages, a mapping of its own saves less than it costs.
constexpr size_t kMappedFrom = size_t{4} << 20;

}  // namespace

void FreeBytes::operator()(char* p) const {
  if (file) {
    unmap_file(p, mapped);
  } else if (mapped != 0) {
    munmap(p, mapped);
  } else {
    delete[] p;
  }
}

OwnedBytes allocate_bytes(size_t capacity) {
  if (capacity < kMappedFrom) {
    return OwnedBytes(new char[capacity], FreeBytes{});
  }
  void* p = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // A hint only: without huge pages the memory works as before.
  madvise(p, capacity, MADV_HUGEPAGE);
  return OwnedBytes(static_cast<char*>(p), FreeBytes{capacity});
}

}  // namespace dc
