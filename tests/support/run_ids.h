#pragma once

#include <string>

namespace dc::testing {

// The run whose outcome the page runner's commands in `text` ask for ("" where they ask for
// none): it is drawn afresh for every run, so a test reads it from what was written.
inline std::string runner_run_id(const std::string& text) {
  const std::string marker = ".outcome(\"";
  size_t at = text.find(marker);
  if (at == std::string::npos) return "";
  at += marker.size();
  size_t end = text.find('"', at);
  return end == std::string::npos ? "" : text.substr(at, end - at);
}

}  // namespace dc::testing
