/*
 * Wraps strerror; the view borrows its text, which a later call may overwrite.
 */
#include "support/os_error.h"

#include <cstring>

namespace dc {

std::string_view os_error(int error) { return std::strerror(error); }

}  // namespace dc
