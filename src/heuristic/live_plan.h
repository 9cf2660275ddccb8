#pragma once

#include <string>
#include <vector>

#include "heuristic/finder.h"
#include "html/document.h"

namespace dc::heuristic {

// What the page runner's live guess will look for on a page that nothing else takes, for the
// check tool's dry run: what it looks for in general, and what the dump says of the dialog it
// would meet. The runner decides in the live page, which shows what a dump cannot (style
// sheets, shadow roots, a dialog that a script adds later), so these lines say "would".
// `finding` is the static walk's, made with `explain`; `started` whether the userscript starts
// the runner on the page at all.
std::vector<std::string> live_plan(const Finding& finding, bool started);

}  // namespace dc::heuristic
