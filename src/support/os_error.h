#pragma once

#include <string_view>

namespace dc {

// The operating system's description of errno value `error`, for diagnostics.
std::string_view os_error(int error);

}  // namespace dc
