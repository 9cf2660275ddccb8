#pragma once

// The work the tree builder may do on an input of n bytes, as fixed multiples of n. Checked by
// the HTML fuzz target and by the hostile-markup fault tests: a shape of markup whose work grows
// faster than the page breaks one of these on inputs of a few kilobytes already, long before it
// would take seconds or gigabytes.

#include <cstddef>
#include <string>

#include "html/document.h"

namespace dc::fuzz {

struct WorkLimit {
  const char* what;
  size_t (*count)(const html::dom::ParseStats&);
  size_t per_byte;
  size_t constant;
};

// A start tag is at least three bytes and makes at most three elements (a cell in a table
// makes its tbody and tr), an end tag may make one (</p>, </br>); copies of <option> content
// into <selectedcontent> copy elements made once each. Attributes take two bytes at least. The
// adoption agency runs at most eight rounds per end tag, each moving a handful of entries and
// nodes besides those it takes off the stack for good.
inline constexpr WorkLimit kWorkLimits[] = {
    {"elements created other than by reconstruction and the adoption agency",
     [](const html::dom::ParseStats& s) { return s.elements_created - s.elements_cloned; }, 4, 16},
    {"attributes copied", [](const html::dom::ParseStats& s) { return s.attributes_copied; }, 2,
     16},
    {"stack entries moved", [](const html::dom::ParseStats& s) { return s.stack_entries_moved; },
     32, 64},
    {"nodes moved", [](const html::dom::ParseStats& s) { return s.nodes_moved; }, 16, 64},
};

// Empty when the work is within bounds, else what exceeded them.
inline std::string excess_work(const html::dom::ParseStats& stats, size_t input_bytes) {
  std::string out;
  auto over = [&](const char* what, size_t count, size_t limit) {
    out += std::string(what) + ": " + std::to_string(count) + " for " +
           std::to_string(input_bytes) + " bytes, limit " + std::to_string(limit) + "; ";
  };
  for (const WorkLimit& limit : kWorkLimits) {
    size_t count = limit.count(stats);
    size_t most = limit.per_byte * input_bytes + limit.constant;
    if (count > most) over(limit.what, count, most);
  }
  if (stats.clone_weight > stats.clone_budget) {
    over("weight of copies", stats.clone_weight, stats.clone_budget);
  }
  return out;
}

}  // namespace dc::fuzz
