#pragma once

#include "blocker.h"

namespace dc::blockers {

// The Cookie Notice banner: click its refuse button.
class CookieNotice : public Blocker {
 public:
  std::string_view name() const override { return "CookieNotice"; }
  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::blockers
