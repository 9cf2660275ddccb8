/*
 * Prepares a run of the page runner: its id, its task as JSON, and the commands in the order they
 * are to be carried out. The id put in the task must also be the one given to runner_commands,
 * because the report asks for the outcome by it.
 */
#include "runner/task.h"

#include <utility>

#include "runner/bundle.h"
#include "runner/json.h"
#include "support/name_hash.h"

namespace dc::runner {

std::string new_run_id() {
  uint64_t drawn = draw_name_hash_key();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, drawn >>= 4) out[static_cast<size_t>(i)] = kHex[drawn & 0xf];
  return out;
}

std::string guess_task(const std::string& run, uint64_t budget_ms) {
  return "{\"plan\":\"guess\",\"run\":" + json_string(run) +
         ",\"budget\":" + std::to_string(budget_ms) + "}";
}

std::vector<QuteCommand> runner_commands(const std::string& data_dir, std::string task,
                                         const std::string& run, uint64_t budget_ms) {
  std::vector<QuteCommand> commands;
  commands.push_back(command::LoadRunner{data_dir});
  commands.push_back(command::StartRunner{std::move(task)});
  // With the default budget this waits 2000 + 250 = 2250 ms.
  commands.push_back(command::Timeout{budget_ms + kReportMarginMs});
  commands.push_back(command::ReportRunner{run});
  return commands;
}

}  // namespace dc::runner
