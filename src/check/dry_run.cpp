#include "check/dry_run.h"

#include <cstdlib>
#include <utility>
#include <variant>

#include "blocker.h"
#include "check/rule_check.h"
#include "commands.h"
#include "driver.h"
#include "fatal.h"
#include "file_blocker.h"
#include "file_io.h"
#include "html/document.h"
#include "messages.h"
#include "rule_file.h"
#include "run_variables.h"
#include "xml/printable.h"

namespace dc::check {
namespace {

// Where a fatal stop during the dry run is reported. A fatal handler is a plain function, so
// what it needs lives here for the length of the run.
struct StopReport {
  std::ostream* out = nullptr;
  // "PATH:LINE:COLUMN: message" for the rule file the page would get, when it is unusable:
  // the userscript's own message names only the file.
  std::string rule_file_error;
};
StopReport stop_report;

[[noreturn]] void report_stop(std::string_view message) {
  std::ostream& out = *stop_report.out;
  out << "The run would stop: " << message << "\n";
  if (!stop_report.rule_file_error.empty()) out << stop_report.rule_file_error << "\n";
  out.flush();
  std::exit(kFoundProblems);
}

std::string rule_file_error(const std::string& path) {
  RuleFileResult result = read_rule_file(path);
  if (result.ok()) return {};
  const RuleFileError& error = *result.error;
  // These stops have messages of their own that already say what is wrong.
  if (error.kind == RuleFileError::Kind::Open || error.kind == RuleFileError::Kind::TooLarge ||
      error.kind == RuleFileError::Kind::AttributeText) {
    return {};
  }
  return xml::printable(path) + ":" + std::to_string(error.position.line) + ":" +
         std::to_string(error.position.column) + ": " + error.message;
}

// An explanation line as printed: as it is when it is plain printable ASCII, else escaped like
// every other text from a page or a file, so that it stays one line and shows what it holds.
std::string shown_line(std::string_view line) {
  for (char c : line) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) return xml::printable(line);
  }
  return std::string(line);
}

// A command as the report shows it: the exact line, or the pause that stands for a Timeout.
void show(const QuteCommand& command, std::ostream& out) {
  if (const auto* pause = std::get_if<command::Timeout>(&command)) {
    out << "(pause " << pause->milliseconds.value_or(kDefaultPauseMs) << " ms)\n";
    return;
  }
  out << to_text(command) << "\n";
}

}  // namespace

int dry_run(const DryRunOptions& options, std::ostream& out, std::ostream& err) {
  stop_report.out = options.raw ? &err : &out;
  set_fatal_handler(report_stop);
  if (!options.raw) {
    out << "URL: " << xml::printable(options.url) << "\n";
    out << "Page: " << (options.page ? xml::printable(*options.page) : "(empty)") << "\n";
    out.flush();
  }
  // The userscript takes a variable that is not UTF-8 as missing and does not run.
  const char* not_utf8 = !is_usable_value(options.url)                     ? "the URL"
                         : !is_usable_value(options.data_dir)              ? "the data directory"
                         : options.page && !is_usable_value(*options.page) ? "the page's path"
                                                                           : nullptr;
  if (not_utf8 != nullptr) {
    *stop_report.out << "The run would not start: " << not_utf8
                     << " is not valid UTF-8, and the userscript only prints its not-run "
                        "message\n";
    return kFoundProblems;
  }

  std::string page;
  if (options.page) {
    InputFile file = open_page_dump(*options.page);
    page = read_page_dump(file);
  }
  html::Document html = html::Document::parse(std::move(page));

  // The rule file the page would get, found by the same code the selection runs first (and
  // stopping the same way on a missing rule directory or a URL without a host), so that an
  // unusable one can be explained.
  std::optional<std::string> rule_file =
      FileBlocker(options.data_dir).find_matching_file(options.url);
  if (rule_file) stop_report.rule_file_error = rule_file_error(*rule_file);

  Selection selection = choose_commands(options.data_dir, options.url, html, !options.raw);
  if (!options.raw) {
    out << "Taken by: ";
    if (!selection.blocker) {
      out << "no blocker";
    } else {
      out << *selection.blocker;
      if (rule_file) out << " " << xml::printable(*rule_file);
    }
    out << "\n";
    for (const std::string& line : selection.explanation) {
      out << "Found: " << shown_line(line) << "\n";
    }
  }
  if (!selection.steps) {
    if (!options.raw) out << "The userscript would write:\n";
    out << kCannotBlockWarning;
    return kAllUsable;
  }
  check_commands_fit(selection);
  if (options.raw) {
    for (const QuteCommand& command : *selection.steps) {
      if (!std::holds_alternative<command::Timeout>(command)) out << to_text(command) << "\n";
    }
    return kAllUsable;
  }
  if (selection.steps->empty()) {
    out << "The userscript would write nothing: the page counts as handled.\n";
    return kAllUsable;
  }
  out << "The userscript would write:\n";
  for (const QuteCommand& command : *selection.steps) show(command, out);
  return kAllUsable;
}

}  // namespace dc::check
