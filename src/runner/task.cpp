#include "runner/task.h"

#include <utility>

#include "runner/bundle.h"
#include "runner/json.h"

namespace dc::runner {

std::string run_id(std::string_view url, size_t page_elements) {
  return hash_hex(std::string(url) + "\n" + std::to_string(page_elements)).substr(0, 12);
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
  commands.push_back(command::Timeout{budget_ms + kReportMarginMs});
  commands.push_back(command::ReportRunner{run});
  return commands;
}

}  // namespace dc::runner
