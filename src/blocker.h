#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "html/document.h"

namespace dc {

// One strategy for one kind of consent banner. Neither operation changes the blocker or the
// document.
class Blocker {
 public:
  virtual ~Blocker() = default;
  // True when this blocker recognises the page. `url` is the page URL exactly as the browser
  // gave it.
  virtual bool matches(std::string_view url, const html::Document& html) const = 0;
  // The commands that get rid of the banner, in the order to execute them.
  virtual std::vector<QuteCommand> block(std::string_view url,
                                         const html::Document& html) const = 0;
};

using BlockerList = std::vector<std::unique_ptr<Blocker>>;

// All blockers in their order of precedence: the user's rule files, the six built-in
// recognisers, then the blocklist. Stops the run when the rule directory is missing.
BlockerList get_blockers(const std::string& data_dir);

// Asks the blockers in order; the first that matches gives the commands and the rest are not
// asked. nullopt when none matched; a matching blocker may give an empty list.
std::optional<std::vector<QuteCommand>> get_blocking_steps(BlockerList blockers,
                                                           std::string_view url,
                                                           const html::Document& html);

}  // namespace dc
