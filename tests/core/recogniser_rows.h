#pragma once

// Pages of each built-in recogniser: one it must take with each of its plans, with the exact
// lines it must send, and one it must pass over. Shared by the recognisers' own tests and the
// userscript's end-to-end test, which runs the catalogue through the built program.

#include <string>
#include <vector>

namespace dc::blockers::testing {

inline constexpr const char* kUrl = "https://news.example/";

// One page a recogniser must take, with the plan it must choose and the exact lines it must
// send (a pause as "(pause N ms)"), or, with no plan, a page it must pass over.
struct Row {
  const char* recogniser;
  const char* page;
  const char* plan = nullptr;
  std::vector<std::string> lines = {};
  const char* url = kUrl;
};

const std::vector<Row>& rows();

}  // namespace dc::blockers::testing
