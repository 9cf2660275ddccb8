/*
 * Builds one JSON object with a key for each kind of control, gathering that kind's labels from
 * all the control tables into a single array. A label found in two tables is written twice, since
 * nothing here compares them.
 */
#include "runner/control_phrases.h"

#include <span>
#include <string_view>

#include "heuristic/phrases.h"
#include "runner/json.h"

namespace dc::runner {

std::string control_phrases_json() {
  using heuristic::ControlTable;
  struct Kind {
    const char* name;
    std::span<const std::string_view> ControlTable::*labels;
  };
  constexpr Kind kKinds[] = {{"settings", &ControlTable::settings},
                             {"accept", &ControlTable::accepts},
                             {"dismiss", &ControlTable::dismissals},
                             {"save", &ControlTable::saves}};
  std::string out = "{";
  for (const Kind& kind : kKinds) {
    // Before the first kind `out` is just "{", so a size of 1 means no comma.
    if (out.size() > 1) out += ',';
    out += std::string("\"") + kind.name + "\":[";
    bool first = true;
    for (const ControlTable& table : heuristic::control_tables()) {
      for (std::string_view label : table.*kind.labels) {
        if (!first) out += ",\n";
        first = false;
        out += json_string(label);
      }
    }
    out += ']';
  }
  return out + "}";
}

}  // namespace dc::runner
