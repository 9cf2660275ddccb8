#pragma once

#include "blocker.h"

namespace dc::blockers {

// The consent dialog of the Fandom wiki host, recognised by its domain in the URL.
class Fandom : public Blocker {
 public:
  std::string_view name() const override { return "Fandom"; }
  bool matches(std::string_view url, const html::Document& html) const override;
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const override;
};

}  // namespace dc::blockers
