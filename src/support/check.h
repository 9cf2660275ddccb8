#pragma once

// DC_ASSERT(condition): a condition the code relies on, such as an offset that must land
// inside the arena it was taken from. In a checked build (DC_CHECKED defined: the sanitizer
// build and the fuzzers, cmake/sanitize.cmake) a condition that fails is reported with its
// place and ends the process at once, so that a wrong link gives a report where it is
// followed rather than garbage further on; in other builds the condition is not compiled at
// all, and costs nothing.
#ifdef DC_CHECKED
#define DC_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::dc::assertion_failed(#condition, __FILE__, __LINE__))
#else
#define DC_ASSERT(condition) static_cast<void>(0)
#endif

// DC_ASAN: built with AddressSanitizer, whose interface then lets the arena mark the memory it
// has not handed out (<sanitizer/asan_interface.h>).
#if defined(__SANITIZE_ADDRESS__)
#define DC_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DC_ASAN 1
#endif
#endif

namespace dc {

#ifdef DC_CHECKED
// Writes "file:line: assertion failed: condition" and aborts: only checked builds call it, and
// there the abort is the finding (the sanitizers and the fuzzer report it with its stack).
[[noreturn]] void assertion_failed(const char* condition, const char* file, int line);
#endif

}  // namespace dc
