#pragma once

#include "blocker.h"

namespace dc::blockers {

// Google's Funding Choices dialog: open its options, untick the legitimate-interest boxes, save.
class Fc : public Blocker {
 public:
  std::string_view name() const override { return "Fc"; }
  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::blockers
