#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace dc::check {

struct DryRunOptions {
  std::string data_dir;
  std::string url;
  std::optional<std::string> page;  // the page dump; none is the empty page
  // Only the bytes the userscript would write to the FIFO, on `out`; a stop goes to `err`.
  bool raw = false;
};

// The consent platform a built-in recogniser answers, as the README's platform list names it,
// for the recognisers whose own short names say less ("Fc": "Google Funding Choices"); empty
// for the others and for every other blocker. The dry run shows it after the name.
std::string_view platform_of(std::string_view blocker);

// Runs the userscript's own steps on a page without a browser: the page read and parsed, the
// blockers built and asked, and the lines it would write shown instead of written, pauses as
// "(pause N ms)". Returns kAllUsable, or kFoundProblems after reporting the stop when the run
// would stop (with the place in the rule file when the userscript's message names only the
// file) or would not start.
int dry_run(const DryRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace dc::check
