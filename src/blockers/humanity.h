#pragma once

#include "blocker.h"

namespace dc::blockers {

// The HuManity banner: click its reject button.
class HuManity : public Blocker {
 public:
  std::string_view name() const override { return "HuManity"; }
  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::blockers
