#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commands.h"

namespace dc {

// The most names of the blocklist one run removes. A page that carries more of a long list's
// names is built to flood the browser with commands; the first ones, in the order given, are
// removed and the rest are left.
inline constexpr size_t kMaxRemovedNames = 2000;

// Commands that remove every element matching one of `selectors` (each given once), as few
// as the browser's line limit allows: each is one selector list, in the order given. A
// selector too long to share a line gets one of its own (which the run then refuses as too
// long, as it would any such line). At most kMaxRemovedNames selectors are used.
std::vector<QuteCommand> removal_commands(const std::vector<std::string>& selectors);

}  // namespace dc
