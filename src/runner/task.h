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

// Names one run, so that the outcome shown is that run's own: sixteen hex digits drawn from the
// system's random source, which no other run has, in this tab or in another one on the same
// page; a tab reloaded, left or switched since the run started has no run of that name.
std::string new_run_id();

// The task that makes the runner look for a consent dialog in the live page and refuse it:
// {"plan":"guess","run":ID,"budget":MS}.
std::string guess_task(const std::string& run, uint64_t budget_ms = kGuessBudgetMs);

// The commands that carry a task out: load the runner, start the task, wait for its budget,
// and show the outcome of run `run`.
std::vector<QuteCommand> runner_commands(const std::string& data_dir, std::string task,
                                         const std::string& run, uint64_t budget_ms);

}  // namespace dc::runner
