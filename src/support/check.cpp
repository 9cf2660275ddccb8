/*
 * Prints a failed condition to stderr, which is unbuffered, so the message is out before abort.
 */
#include "support/check.h"

#include <cstdio>
#include <cstdlib>

namespace dc {

#ifdef DC_CHECKED
void assertion_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}
#endif

}  // namespace dc
