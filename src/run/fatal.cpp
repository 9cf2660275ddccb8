/*
 * Sends one line to standard error, resuming after partial or interrupted writes, and then exits.
 */
#include "run/fatal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace dc {
namespace {

void write_stderr(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // Gives up quietly, so that a closed standard error cannot keep fatal from exiting.
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void fatal(std::string_view message) {
  std::string line(message);
  line += '\n';
  write_stderr(line);
  std::exit(kFatalStatus);
}

}  // namespace dc
