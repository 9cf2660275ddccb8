#pragma once

#include "blocker.h"

namespace dc::heuristic {

// Refuses on consent dialogs that no rule file, recogniser or blocklist entry knows: finds the
// dialog by its marks and its text and clicks its refusal control (see finder.h), telling the
// user that it guessed. Asked last, so that it never overrides anything exact.
class HeuristicBlocker : public SimpleBlocker {
 public:
  std::string_view name() const override { return "heuristic"; }
  std::optional<std::vector<QuteCommand>> find(std::string_view url,
                                               const html::Document& html) const override;
  std::vector<std::string> explain(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::heuristic
