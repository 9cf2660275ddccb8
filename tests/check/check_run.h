#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/userscript_run.h"

namespace dc::testing {

// Runs decline-cookies-check with `arguments` and exactly `environment`, capturing standard
// output and error through files in `scratch_dir`.
inline RunResult run_check(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment,
                           const std::string& scratch_dir) {
  return run_program(DC_CHECK_TOOL, environment, scratch_dir, std::nullopt, arguments);
}

}  // namespace dc::testing
