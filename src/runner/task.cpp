#include "runner/task.h"

#include <utility>

namespace dc::runner {

std::string guess_task(uint64_t budget_ms) {
  return "{\"plan\":\"guess\",\"budget\":" + std::to_string(budget_ms) + "}";
}

std::vector<QuteCommand> runner_commands(const std::string& data_dir, std::string task,
                                         uint64_t budget_ms) {
  std::vector<QuteCommand> commands;
  commands.push_back(command::LoadRunner{data_dir});
  commands.push_back(command::StartRunner{std::move(task)});
  commands.push_back(command::Timeout{budget_ms + kReportMarginMs});
  commands.push_back(command::ReportRunner{});
  return commands;
}

}  // namespace dc::runner
