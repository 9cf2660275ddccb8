/*
 * Builds the list of blockers in order of precedence and walks it until one takes the page or
 * stops the run. The list is handed over by value, so the walk may free blockers as it goes.
 */
#include "blocker.h"

#include <utility>

#include "blockers/recogniser_blocker.h"
#include "blocklist_blocker.h"
#include "file_blocker.h"
#include "heuristic/heuristic_blocker.h"

namespace dc {

Answer SimpleBlocker::decide(std::string_view url, const html::Document& html) const {
  return {find(url, html), std::nullopt, {}};
}

Blockers get_blockers(const std::string& data_dir) {
  FileBlocker::Listed listed = FileBlocker::list(data_dir);
  // Must come before the dereference below: on a stop there may be no file blocker to take.
  if (listed.stop) return {{}, std::move(listed.stop)};
  Blockers blockers;
  blockers.list.push_back(std::make_unique<FileBlocker>(std::move(*listed.blocker)));
  blockers::add_recognisers(blockers.list);
  blockers.list.push_back(std::make_unique<BlocklistBlocker>(data_dir));
  blockers.list.push_back(std::make_unique<heuristic::HeuristicBlocker>(data_dir));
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
    Answer answer = blocker->decide(url, html);
    // Tested before the commands, so a stop wins if an answer holds both.
    if (answer.stop) {
      Selection stopped;
      stopped.stop = std::move(answer.stop);
      return stopped;
    }
    // Tests presence, not size: an empty command list still takes the page and ends the search.
    if (answer.commands) {
      Selection selection{std::string(blocker->name()),
                          std::move(answer.source),
                          std::move(answer.commands),
                          std::nullopt,
                          {}};
      if (explain) add_explanation(*blocker, url, html, selection.explanation);
      return selection;
    }
    // Leaves a null pointer in the list, so the loop after this one may run only when explain is
    // set.
    if (!explain) blocker.reset();
  }
  Selection none;
  if (explain) {
    for (const auto& blocker : blockers) add_explanation(*blocker, url, html, none.explanation);
  }
  return none;
}

}  // namespace dc
