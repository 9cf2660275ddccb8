#pragma once

#include "blocker.h"

namespace dc::blockers {

// The TrustArc (Truste) overlay: remove its elements from the page.
class Truste : public Blocker {
 public:
  std::string_view name() const override { return "Truste"; }
  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::blockers
