#include "check/dry_run.h"

#include <utility>
#include <variant>

#include "check/rule_check.h"
#include "commands.h"
#include "html/document.h"
#include "run/messages.h"
#include "run/steps.h"
#include "run/stop.h"
#include "run/variables.h"
#include "support/file_io.h"
#include "xml/printable.h"

namespace dc::check {
namespace {

// Reports the stop the userscript would make: its message, then the place in the rule file
// when the message names only the file.
int report_stop(const Stop& stop, std::ostream& out) {
  out << "The run would stop: " << stop.message << "\n";
  if (stop.place) out << *stop.place << "\n";
  out.flush();
  return kFoundProblems;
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
  out << xml::without_controls(to_text(command)) << "\n";
}

}  // namespace

namespace {

struct PlatformName {
  std::string_view recogniser;
  std::string_view platform;
};

constexpr PlatformName kPlatformNames[] = {
    {"CookieNotice", "Cookie Notice (WordPress)"},
    {"Truste", "TrustArc (Truste)"},
    {"Fc", "Google Funding Choices"},
    {"Fandom", "Fandom wikis"},
    {"InMobiChoice", "InMobi Choice (Quantcast)"},
    {"Borlabs", "Borlabs Cookie"},
    {"EuCookieCompliance", "EU Cookie Compliance (Drupal)"},
    {"CookieLawInfo", "Cookie Law Info (WordPress)"},
    {"CookieConsentV3", "vanilla-cookieconsent 3"},
    {"CookieConsentV2", "vanilla-cookieconsent 2"},
    {"GoogleCookieBar", "Google's notification bar"},
    {"GoogleConsent", "Google's consent pages"},
    {"TermsFeed3", "TermsFeed Cookie Consent 3"},
};

}  // namespace

std::string_view platform_of(std::string_view blocker) {
  for (const PlatformName& row : kPlatformNames) {
    if (row.recogniser == blocker) return row.platform;
  }
  return {};
}

int dry_run(const DryRunOptions& options, std::ostream& out, std::ostream& err) {
  std::ostream& stops = options.raw ? err : out;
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
    stops << "The run would not start: " << not_utf8
          << " is not valid UTF-8, and the userscript only prints its not-run message\n";
    return kFoundProblems;
  }

  // Kept open to the end: the page's file is asked at the end whether it changed meanwhile.
  OpenedPageDump opened;
  std::optional<html::Document> parsed;
  if (options.page) {
    opened = open_page_dump(*options.page);
    if (opened.stop) return report_stop(*opened.stop, stops);
    ParsedPageDump dump = parse_page_dump(opened.file);
    if (dump.stop) return report_stop(*dump.stop, stops);
    parsed = std::move(dump.document);
  } else {
    parsed = html::Document::parse("");
  }
  const html::Document& html = *parsed;

  Selection selection = plan_commands(options.data_dir, options.url, html, !options.raw);
  if (std::optional<Stop> changed = page_dump_changed(opened.file)) {
    return report_stop(*changed, stops);
  }
  // A stop before any blocker took the page leaves nothing to show but the stop.
  if (!options.raw && (selection.blocker || !selection.stop)) {
    out << "Taken by: ";
    if (!selection.blocker) {
      out << "no blocker";
    } else {
      out << *selection.blocker;
      std::string_view platform = platform_of(*selection.blocker);
      if (!platform.empty()) out << " (" << platform << ")";
      if (!selection.source.empty()) out << " " << xml::printable(selection.source);
    }
    out << "\n";
    for (const std::string& line : selection.explanation) {
      out << "Found: " << shown_line(line) << "\n";
    }
  }
  if (selection.stop) return report_stop(*selection.stop, stops);
  if (!selection.steps) {
    if (!options.raw) out << "The userscript would write:\n";
    out << kCannotBlockWarning;
    return kAllUsable;
  }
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
