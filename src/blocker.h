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
  // A short name for reports (the check tool's dry run), e.g. "OneTrust".
  virtual std::string_view name() const = 0;
  // True when this blocker recognises the page. `url` is the page URL exactly as the browser
  // gave it.
  virtual bool matches(std::string_view url, const html::Document& html) const = 0;
  // The commands that get rid of the banner, in the order to execute them.
  virtual std::vector<QuteCommand> block(std::string_view url,
                                         const html::Document& html) const = 0;
  // For the check tool's dry run: what the blocker found on the page or why it found nothing,
  // one line each (which plan a recogniser chose, which control a guess would click). Asked of
  // the blocker that matched, and of every blocker when none did. Empty by default.
  virtual std::vector<std::string> explain(std::string_view url, const html::Document& html) const {
    (void)url, (void)html;
    return {};
  }
};

using BlockerList = std::vector<std::unique_ptr<Blocker>>;

// All blockers in their order of precedence: the user's rule files, the built-in recognisers
// in the catalogue's order, the blocklist, then the heuristic's guess. Stops the run when the rule
// directory is missing.
BlockerList get_blockers(const std::string& data_dir);

// The outcome of asking the blockers: which one took the page, and its commands.
struct Selection {
  std::optional<std::string> blocker;  // the name of the blocker that matched
  std::optional<std::vector<QuteCommand>> steps;
  // Filled only when asked for: the explain() lines of the blocker that matched, or of every
  // blocker when none did, each after the blocker's name and ": ".
  std::vector<std::string> explanation;
};

// Asks the blockers in order, as get_blocking_steps does, and also tells which one matched (and,
// with `explain`, what it found).
Selection select_blocker(BlockerList blockers, std::string_view url, const html::Document& html,
                         bool explain = false);

// Asks the blockers in order; the first that matches gives the commands and the rest are not
// asked. nullopt when none matched; a matching blocker may give an empty list.
std::optional<std::vector<QuteCommand>> get_blocking_steps(BlockerList blockers,
                                                           std::string_view url,
                                                           const html::Document& html);

}  // namespace dc
