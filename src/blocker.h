#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "html/document.h"
#include "run/stop.h"

namespace dc {

// What one blocker says about a page: not its page (`commands` and `stop` empty, and the next
// blocker is asked), its page with these commands (possibly none), or its page but the run must
// stop (`stop`), so that nothing is sent.
struct Answer {
  std::optional<std::vector<QuteCommand>> commands;
  std::optional<Stop> stop;
  // Which of the blocker's sources took the page, for the check tool's report: the path of a
  // rule file; empty for the other blockers.
  std::string source;
};

// One strategy for one kind of consent banner. No operation changes the blocker or the
// document.
class Blocker {
 public:
  virtual ~Blocker() = default;
  // A short name for reports (the check tool's dry run), e.g. "OneTrust".
  virtual std::string_view name() const = 0;
  // Whether the page is this blocker's and what to do on it. `url` is the page URL exactly as
  // the browser gave it.
  virtual Answer decide(std::string_view url, const html::Document& html) const = 0;
  // For the check tool's dry run: what the blocker found on the page or why it found nothing,
  // one line each (which plan a recogniser chose, which control a guess would click). Asked of
  // the blocker that took the page, and of every blocker when none did. Empty by default.
  virtual std::vector<std::string> explain(std::string_view url, const html::Document& html) const {
    (void)url, (void)html;
    return {};
  }
};

// A blocker that never stops the run (the recognisers, the blocklist, the heuristic): it
// recognises the page or not, and then gives its commands.
class SimpleBlocker : public Blocker {
 public:
  // The commands that get rid of the banner, in the order to execute them, when this blocker
  // recognises the page; nullopt when it does not. One call answers both, so that what the
  // search of the page found (a plan, a control, the blocklist's names) makes the commands
  // without a second search.
  virtual std::optional<std::vector<QuteCommand>> find(std::string_view url,
                                                       const html::Document& html) const = 0;
  // True when this blocker recognises the page; its commands for it, none when it does not.
  // Each is a call of find, for a caller that wants one half of its answer.
  bool matches(std::string_view url, const html::Document& html) const {
    return find(url, html).has_value();
  }
  std::vector<QuteCommand> block(std::string_view url, const html::Document& html) const {
    return find(url, html).value_or(std::vector<QuteCommand>{});
  }
  // find()'s commands, or not this blocker's page.
  Answer decide(std::string_view url, const html::Document& html) const final;
};

using BlockerList = std::vector<std::unique_ptr<Blocker>>;

// All blockers in their order of precedence: the user's rule files, the built-in recognisers
// in the catalogue's order, the blocklist, then the heuristic's guess; or the stop for a rule
// directory that is missing or cannot be listed, with no blockers.
struct Blockers {
  BlockerList list;
  std::optional<Stop> stop;
};
Blockers get_blockers(const std::string& data_dir);

// The outcome of asking the blockers: which one took the page and its commands, or the stop.
struct Selection {
  std::optional<std::string> blocker;  // the name of the blocker that took the page
  std::string source;                  // its Answer's `source`
  // nullopt when no blocker took the page; a blocker that took it may give an empty list.
  std::optional<std::vector<QuteCommand>> steps;
  // Set when the run must stop before anything is sent; `steps` is then empty.
  std::optional<Stop> stop;
  // Filled only when asked for: the explain() lines of the blocker that took the page, or of
  // every blocker when none did, each after the blocker's name and ": ". Empty on a stop.
  std::vector<std::string> explanation;
};

// Asks the blockers in order; the first whose page it is answers and the rest are not asked.
// Each blocker is freed once it has passed, unless `explain` asks for the explanation.
Selection select_blocker(BlockerList blockers, std::string_view url, const html::Document& html,
                         bool explain = false);

}  // namespace dc
