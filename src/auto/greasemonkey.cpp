// The automatic mode's script. Its layout:
//
//   // ==UserScript== … // ==/UserScript==      qutebrowser's header: every page and frame
//   kOwnLine
//   (function () {
//   <runner::definitions()>                    the runner, as the key press's bundle holds it
//   const AUTO = <data JSON>;                  catalogue, rule files, blocklist, settings
//   const CATALOGUE_SCRIPTS = [function () {…}, …];   the catalogue's own isolated-world lines
//   <src/auto/auto.js>                         the driver: watches the page and acts
//   })();
//
// Everything read from the rule directory is data inside AUTO (JSON, with "<", U+2028 and
// U+2029 escaped), so no file can end the script or add code to it; a rule file's <js source>
// is data too, which the driver evaluates as the key press would run it.

#include "auto/greasemonkey.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "auto/frame_dialogs.h"
#include "auto/settings.h"
#include "blockers/recogniser.h"
#include "blocklist_blocker.h"
#include "rules/rule_directory.h"
#include "rules/rule_file.h"
#include "runner/bundle.h"
#include "runner/json.h"
#include "support/file_io.h"
#include "support/os_error.h"
#include "support/paths.h"

namespace dc::automatic {

// Builds the whole userscript as one string, turning the built-in catalogue, the frame dialogs and
// the files of the rule directory into fragments of a single JSON object. greasemonkey_script
// joins the fragments in a fixed order and wraps them, with the runner and the driver text
// declared here, in one function. Two lists are shared on the way: the script texts, which the
// catalogue and the frames fill and which become an array of functions afterwards, and the
// problems found in files. A file that cannot be used does not stop the build; its content is left
// out.
extern const std::string_view kDriverSource;

namespace {

// Has to stand at the very start of the output as line comments, where qutebrowser looks for the
// metadata. The jseval world is the one :jseval uses by default, apart from the page's own
// scripts.
constexpr std::string_view kHeader =
    "// ==UserScript==\n"
    "// @name         decline-cookies\n"
    "// @namespace    decline-cookies\n"
    "// @description  Refuses cookie consent on every page as it loads\n"
    "// @include      *\n"
    "// @run-at       document-end\n"
    "// @qute-js-world jseval\n"
    "// ==/UserScript==\n";

// A JSON string that is also safe wherever a script's text may be read as markup.
std::string json(std::string_view text) {
  std::string quoted = runner::json_string(text);
  std::string out;
  out.reserve(quoted.size());
  for (char c : quoted) {
    // In JSON text a "<" can only stand inside a string, so the escape decodes to the same
    // character and no value changes. The five bytes of "<a>" with its quotes become ten.
    if (c == '<') {
      out += "\\u003c";
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view kind_name(blockers::StepKind kind) {
  using blockers::StepKind;
  // There is no default case, so a compiler that checks switches over enums can point here when a
  // kind is added. The words end up in the data the driver reads, so changing one means changing
  // it there too.
  switch (kind) {
    case StepKind::kClick:
      return "click";
    case StepKind::kClickAll:
      return "clickAll";
    case StepKind::kRemove:
      return "remove";
    case StepKind::kRemoveAll:
      return "removeAll";
    case StepKind::kPause:
      return "pause";
    case StepKind::kScript:
      return "script";
    case StepKind::kPageScript:
      return "pageScript";
    case StepKind::kShadowClick:
      return "shadowClick";
    case StepKind::kShadowRemove:
      return "shadowRemove";
    case StepKind::kMessage:
      return "message";
  }
  return "";
}

std::string_view outcome_name(blockers::Outcome outcome) {
  switch (outcome) {
    case blockers::Outcome::kRefuses:
      return "refuses";
    case blockers::Outcome::kDismisses:
      return "dismisses";
    case blockers::Outcome::kRemoves:
      return "removes";
  }
  return "";
}

// The catalogue as data; the text of each isolated-world script step goes to `scripts`, and the
// step names it by its index there.
std::string entry_json(const blockers::Recogniser* entry, std::vector<std::string_view>& scripts) {
  std::string out;
  {
    out += "{\"name\":" + json(entry->name) + ",\"detect\":" + json(entry->detect) +
           ",\"url\":" + json(entry->url_text) + ",\"hidden\":" + json(entry->hidden_when) +
           ",\"outcome\":" + json(outcome_name(entry->outcome)) + ",\"plans\":[";
    bool first_plan = true;
    for (const blockers::Plan& plan : entry->plans) {
      if (!first_plan) out += ",";
      first_plan = false;
      out += "{\"name\":" + json(plan.name) + ",\"when\":" + json(plan.when) + ",\"steps\":[";
      bool first_step = true;
      for (const blockers::Step& step : plan.steps) {
        if (!first_step) out += ",";
        first_step = false;
        out += "{\"kind\":" + json(kind_name(step.kind));
        // A script step carries an index in place of its text, because the text is emitted as real
        // code in CATALOGUE_SCRIPTS. The index is the size before the push: with two texts already
        // collected, this step says 2 and its text lands at position 2. The list holds views, so
        // the step's text must outlive it.
        if (step.kind == blockers::StepKind::kScript) {
          out += ",\"script\":" + std::to_string(scripts.size());
          scripts.push_back(step.target);
        } else {
          out += ",\"target\":" + json(step.target);
        }
        if (!step.inner.empty()) out += ",\"inner\":" + json(step.inner);
        // A pause without a duration of its own is written out with the default, so the data
        // always states the milliseconds.
        if (step.kind == blockers::StepKind::kPause) {
          out += ",\"ms\":" + std::to_string(step.pause_ms.value_or(kDefaultPauseMs));
        }
        out += "}";
      }
      out += "]}";
    }
    out += "]}";
  }
  return out;
}

std::string catalogue_json(std::vector<std::string_view>& scripts) {
  std::string out = "[";
  for (const blockers::Recogniser* entry : blockers::catalogue()) {
    // The opening bracket alone has size 1, so a larger size means an entry was already written
    // and a comma is due.
    if (out.size() > 1) out += ",";
    out += entry_json(entry, scripts);
  }
  return out + "]";
}

// Takes the same list that catalogue_json filled, so numbering continues: after three catalogue
// scripts, the first script of a frame gets index 3. A fresh list here would make the indices
// point at the wrong functions.
std::string frames_json(std::vector<std::string_view>& scripts) {
  std::string out = "[";
  for (const FrameDialog& frame : frame_dialogs()) {
    if (out.size() > 1) out += ",";
    out += "{\"inside\":" + entry_json(frame.inside, scripts) + ",\"frame\":" + json(frame.frame) +
           ",\"top\":" + json(frame.top) + "}";
  }
  return out + "]";
}

// The result is put between quotes without going through json, so these words must stay free of
// characters that JSON escapes.
std::string_view debug_level(DebugType type) {
  if (type == DebugType::Error) return "error";
  if (type == DebugType::Warning) return "warning";
  return "info";
}

// One command of a rule file as a step of the driver's; empty for a command a rule file cannot
// hold.
std::string rule_step_json(const QuteCommand& command) {
  if (const auto* eval = std::get_if<command::JsEval>(&command)) {
    if (const auto* click = std::get_if<js::Click>(&eval->js)) {
      return "{\"kind\":\"click\",\"target\":" + json(click->selector) + "}";
    }
    if (const auto* remove = std::get_if<js::Remove>(&eval->js)) {
      return "{\"kind\":\"remove\",\"target\":" + json(remove->selector) + "}";
    }
    if (const auto* raw = std::get_if<js::Raw>(&eval->js)) {
      return "{\"kind\":\"js\",\"source\":" + json(raw->string) + "}";
    }
    // Other script forms, such as the shadow or "any" ones, give an empty string, which rules_json
    // takes as a sign to drop the command.
    return "";
  }
  if (const auto* pause = std::get_if<command::Timeout>(&command)) {
    return "{\"kind\":\"pause\",\"ms\":" +
           std::to_string(
               std::min<uint64_t>(pause->milliseconds.value_or(kDefaultPauseMs), 60000)) +
           "}";
  }
  if (const auto* debug = std::get_if<command::Debug>(&command)) {
    return "{\"kind\":\"debug\",\"level\":\"" + std::string(debug_level(debug->type)) +
           "\",\"text\":" + json(debug->message) + "}";
  }
  return "";
}

// The usable rule files, in the order of the listing (the order in which the userscript picks
// one for a host).
std::string rules_json(const std::string& directory, std::vector<std::string>& problems) {
  std::string out = "[";
  RuleDirectoryListing listing = list_rule_directory(directory);
  // A listing error is reported but does not end the work; whatever entries the listing still
  // holds are processed below.
  if (listing.status == RuleDirectoryListing::Status::kCannotList ||
      listing.status == RuleDirectoryListing::Status::kCannotReadEntry) {
    problems.push_back(directory +
                       ": cannot be listed: " + std::string(os_error(listing.os_error)));
  }
  for (const RuleDirectoryListing::Entry& entry : listing.entries) {
    if (entry.classification.kind != EntryKind::kRuleFile) continue;
    std::string_view name = file_name(entry.path);
    std::optional<std::string_view> stem = rule_file_stem(name);
    if (!stem) continue;
    RuleFileResult result = read_rule_file(entry.path);
    // One unreadable or malformed file costs only itself. The report uses the stop's place when it
    // has one, else its message.
    if (!result.ok()) {
      Stop stop = rule_file_stop(entry.path, *result.error);
      problems.push_back(stop.place.value_or(stop.message) + "; left out");
      continue;
    }
    std::string steps;
    for (const QuteCommand& command : result.commands) {
      std::string step = rule_step_json(command);
      // Skipped before the comma is added, so a dropped command leaves no gap in the array. A file
      // whose commands are all dropped still appears, with empty steps.
      if (step.empty()) continue;
      if (!steps.empty()) steps += ",";
      steps += step;
    }
    if (out.size() > 1) out += ",";
    out += "{\"stem\":" + json(*stem) + ",\"file\":" + json(name) + ",\"steps\":[" + steps + "]}";
  }
  return out + "]";
}

// Spends one unit of the caller's budget per name and stops at zero, leaving the remainder for the
// next call. Sorting first makes the output, and which names are cut, independent of the set's own
// order.
std::string names_json(const NameSet& names, size_t& budget) {
  std::vector<std::string> sorted = names.sorted();
  std::string out = "[";
  for (const std::string& name : sorted) {
    if (budget == 0) break;
    --budget;
    if (out.size() > 1) out += ",";
    out += json(name);
  }
  return out + "]";
}

std::string blocklist_json(const std::string& directory, std::vector<std::string>& problems) {
  std::string path = join_path(directory, "blocklist.txt");
  BlocklistFile file = read_blocklist(path);
  if (file.status == BlocklistFile::Status::kTooLarge) {
    problems.push_back(path + ": larger than 16 MiB; left out");
  } else if (file.status == BlocklistFile::Status::kNotUtf8) {
    problems.push_back(path + ": not UTF-8; left out");
  }
  // Both keys are written even without a usable file, since the caller has already placed a comma
  // before this fragment. Statuses other than the two above pass without a report.
  if (file.status != BlocklistFile::Status::kRead) return "\"ids\":[],\"classes\":[]";
  BlockedNames names = parse_blocklist(file.text);
  // One budget covers both lists, ids first. Were the limit 5, three ids and four classes would
  // give three ids and two classes, and the report below would say 2 of 7 left out.
  size_t budget = kMaxNames;
  std::string out = "\"ids\":" + names_json(names.blocked_ids, budget);
  out += ",\"classes\":" + names_json(names.blocked_classes, budget);
  size_t total = names.blocked_ids.size() + names.blocked_classes.size();
  if (total > kMaxNames) {
    problems.push_back(path + ": " + std::to_string(total - kMaxNames) + " of its " +
                       std::to_string(total) + " names left out (the automatic mode carries " +
                       std::to_string(kMaxNames) + " at most)");
  }
  return out;
}

// The text of a small file that is there and regular, else nullopt (a missing file is no
// problem; one that cannot be read is reported).
std::optional<std::string> read_settings_file(const std::string& path,
                                              std::vector<std::string>& problems) {
  InputFile::OpenResult opened = InputFile::open(path);
  // Tested before the general error check, so that an absent file stays silent while every other
  // failure to open is reported.
  if (opened.error == ENOENT) return std::nullopt;
  if (opened.error != 0 || !opened.file.is_regular_file()) {
    problems.push_back(path + ": cannot be read" +
                       (opened.error != 0 ? ": " + std::string(os_error(opened.error)) : "") +
                       "; left out");
    return std::nullopt;
  }
  FileBytes bytes;
  constexpr size_t kLimit = size_t{1} << 20;
  // Asks for one byte beyond the limit so that a file of exactly 1 MiB, which is accepted, can be
  // told from a larger one.
  int error = opened.file.read_all(bytes, kLimit + 1);
  if (error != 0 || bytes.size() > kLimit) {
    problems.push_back(path +
                       (error != 0 ? ": cannot be read: " + std::string(os_error(error))
                                   : std::string(": larger than 1 MiB")) +
                       "; left out");
    return std::nullopt;
  }
  return std::string(bytes.view());
}

std::string settings_json(const std::string& directory, std::vector<std::string>& problems) {
  std::string path = join_path(directory, kSettingsFileName);
  // Without a readable file these defaults are what the script carries.
  Settings settings;
  if (std::optional<std::string> text = read_settings_file(path, problems)) {
    settings = parse_settings(*text);
  }
  // Each problem is joined to the directory like a file name, so its text should begin with the
  // name of the file.
  for (const std::string& problem : settings.problems) {
    problems.push_back(join_path(directory, problem));
  }
  std::string hosts = "[";
  for (const std::string& host : settings.excluded_hosts) {
    if (hosts.size() > 1) hosts += ",";
    hosts += json(host);
  }
  // Closes the array opened in hosts and returns bare members without braces, which the caller
  // places inside the AUTO object.
  return "\"excluded\":" + hosts + "],\"heuristic\":" + (settings.heuristic ? "true" : "false");
}

}  // namespace

Script greasemonkey_script(std::string_view data_dir) {
  Script script;
  std::string directory = rule_directory(data_dir);
  std::vector<std::string_view> scripts;
  // The calls that fill scripts must all come before the loop that builds the functions, and in
  // this order, as the indices are already fixed in the JSON.
  std::string data = "{\"catalogue\":" + catalogue_json(scripts);
  data += ",\"frames\":" + frames_json(scripts);
  data += ",\"rules\":" + rules_json(directory, script.problems);
  data += "," + blocklist_json(directory, script.problems);
  data += "," + settings_json(directory, script.problems);
  data += "}";
  std::string functions = "[";
  for (std::string_view line : scripts) {
    if (functions.size() > 1) functions += ",\n";
    // The line break before the closing brace keeps a script that ends in a line comment from
    // swallowing it. Position in this array is what a step's index refers to.
    functions += "function () {\n" + std::string(line) + "\n}";
  }
  functions += "]";
  // The enclosing function keeps AUTO and the other constants out of the global scope. Nothing
  // separates the driver text from the closing "})();", so that text must not end inside a line
  // comment.
  script.text = std::string(kHeader) + std::string(kOwnLine) + "\n(function () {\n" +
                runner::definitions() + "\nconst AUTO = " + data +
                ";\nconst CATALOGUE_SCRIPTS = " + functions + ";\n" + std::string(kDriverSource) +
                "})();\n";
  return script;
}

}  // namespace dc::automatic
