#include "blocker.h"

#include "blockers/recogniser_blocker.h"
#include "blocklist_blocker.h"
#include "file_blocker.h"
#include "heuristic/heuristic_blocker.h"

namespace dc {

BlockerList get_blockers(const std::string& data_dir) {
  BlockerList blockers;
  blockers.push_back(std::make_unique<FileBlocker>(data_dir));
  blockers::add_recognisers(blockers);
  blockers.push_back(std::make_unique<BlocklistBlocker>(data_dir));
  blockers.push_back(std::make_unique<heuristic::HeuristicBlocker>());
  return blockers;
}

namespace {

void add_explanation(const Blocker& blocker, std::string_view url, const html::Document& html,
                     std::vector<std::string>& lines) {
  for (std::string& line : blocker.explain(url, html)) {
    lines.push_back(std::string(blocker.name()) + ": " + line);
  }
}

}  // namespace

Selection select_blocker(BlockerList blockers, std::string_view url, const html::Document& html,
                         bool explain) {
  for (auto& blocker : blockers) {
    if (blocker->matches(url, html)) {
      Selection selection{std::string(blocker->name()), blocker->block(url, html), {}};
      if (explain) add_explanation(*blocker, url, html, selection.explanation);
      return selection;
    }
    if (!explain) blocker.reset();
  }
  Selection none;
  if (explain) {
    for (const auto& blocker : blockers) add_explanation(*blocker, url, html, none.explanation);
  }
  return none;
}

std::optional<std::vector<QuteCommand>> get_blocking_steps(BlockerList blockers,
                                                           std::string_view url,
                                                           const html::Document& html) {
  return select_blocker(std::move(blockers), url, html).steps;
}

}  // namespace dc
