#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace dc {

// A block of bytes that read as zero, taken from the system without being written first: for
// a table of one entry per element of the page of which a run touches few, the memory pages
// it never touches cost nothing (a vector would write every byte of it once).
class ZeroedBytes {
 public:
  ZeroedBytes() = default;
  explicit ZeroedBytes(size_t size)
      : bytes_(static_cast<uint8_t*>(std::calloc(size == 0 ? 1 : size, 1))) {
    if (bytes_ == nullptr) throw std::bad_alloc();
  }

  uint8_t* data() { return bytes_.get(); }
  const uint8_t* data() const { return bytes_.get(); }
  uint8_t& operator[](size_t at) { return bytes_.get()[at]; }
  uint8_t operator[](size_t at) const { return bytes_.get()[at]; }

 private:
  struct Free {
    void operator()(uint8_t* bytes) const { std::free(bytes); }
  };
  std::unique_ptr<uint8_t, Free> bytes_;
};

}  // namespace dc
