/*
 * Reads the environment into optional values and derives from them what the run does.
 */
#include "run/variables.h"

#include <cstdlib>

#include "support/utf8.h"

namespace dc {
namespace {

std::optional<std::string> read_variable(const char* name) {
  const char* value = std::getenv(name);
  // Null is tested first, because a string_view must not be built from a null pointer.
  if (value == nullptr || !is_usable_value(value)) return std::nullopt;
  return std::string(value);
}

}  // namespace

bool is_usable_value(std::string_view value) { return is_valid_utf8(value); }

RunVariables read_run_variables() {
  return RunVariables{read_variable("QUTE_MODE"), read_variable("QUTE_FIFO"),
                      read_variable("QUTE_DATA_DIR"), read_variable("QUTE_URL"),
                      read_variable("QUTE_HTML")};
}

Start start_of(const RunVariables& variables) {
  if (!variables.mode || !variables.fifo || !variables.data_dir || !variables.html) {
    return Start::kNotFromBrowser;
  }
  // Has to come before the URL test, or a hint without a URL would end as kNotFromBrowser.
  if (*variables.mode == "hints") return Start::kHintMode;
  if (!variables.url) return Start::kNotFromBrowser;
  return *variables.mode == "command" ? Start::kCommand : Start::kHintMode;
}

}  // namespace dc
