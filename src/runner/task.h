#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace dc::runner {

// How long the runner may wait, in all, for the layers of a guessed plan (the settings a first
// layer opens). The userscript asks for the outcome a little after that, when the runner has
// finished or given up; a task that is still running then is stopped and says so.
inline constexpr uint64_t kGuessBudgetMs = 2000;
inline constexpr uint64_t kReportMarginMs = 250;

// Names one run, so that its outcome is read from the page it ran in: a hash of the page's URL
// and size, which another tab or the next page differs in.
std::string run_id(std::string_view url, size_t page_elements);

// The task that makes the runner look for a consent dialog in the live page and refuse it:
// {"plan":"guess","run":ID,"budget":MS}.
std::string guess_task(const std::string& run, uint64_t budget_ms = kGuessBudgetMs);

// The commands that carry a task out: load the runner, start the task, wait for its budget,
// and show the outcome of run `run`.
std::vector<QuteCommand> runner_commands(const std::string& data_dir, std::string task,
                                         const std::string& run, uint64_t budget_ms);

}  // namespace dc::runner
