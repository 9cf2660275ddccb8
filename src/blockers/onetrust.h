#pragma once

#include "blocker.h"

namespace dc::blockers {

// The OneTrust banner: reject all when the banner offers it, else switch every toggle off in the
// preference centre and save.
class OneTrust : public Blocker {
 public:
  std::string_view name() const override { return "OneTrust"; }
  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::blockers
