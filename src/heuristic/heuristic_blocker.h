#pragma once

#include <string>
#include <utility>

#include "blocker.h"

namespace dc::heuristic {

// Takes every page that no rule file, recogniser or blocklist entry knows, and hands it to the
// page runner's live guess (src/runner/guess.js): only the live page shows which dialog the user
// sees, in shadow roots and frames too, and which control is on top. Asked last, so that it
// never overrides anything exact. The static finder (finder.h) stays for the check tool's dry
// run, which says what the runner will look for.
class HeuristicBlocker : public SimpleBlocker {
 public:
  explicit HeuristicBlocker(std::string data_dir) : data_dir_(std::move(data_dir)) {}
  std::string_view name() const override { return "heuristic"; }
  std::optional<std::vector<QuteCommand>> find(std::string_view url,
                                               const html::Document& html) const override;
  std::vector<std::string> explain(std::string_view url, const html::Document& html) const override;

 private:
  std::string data_dir_;
};

}  // namespace dc::heuristic
