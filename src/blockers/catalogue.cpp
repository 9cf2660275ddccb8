#include "blockers/recogniser.h"

namespace dc::blockers {

// Every entry of catalogue/, declared, and kEntries in the order of src/blockers/CMakeLists.txt.
#include "catalogue_entries.inc"

std::span<const Recogniser* const> catalogue() { return kEntries; }

}  // namespace dc::blockers
