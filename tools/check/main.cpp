// decline-cookies-check: tells a rule author what the userscript makes of their files, and what
// it would send the browser on a page, with the userscript's own code.

#include <signal.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "auto/greasemonkey.h"
#include "check/dry_run.h"
#include "check/rule_check.h"
#include "support/paths.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: decline-cookies-check [--data-dir DIR]\n"
    "       decline-cookies-check --url URL [--page FILE] [--data-dir DIR] [--raw]\n"
    "       decline-cookies-check --greasemonkey [--data-dir DIR]\n"
    "\n"
    "Without --url, checks the rule directory DIR/cookie-blockers: whether each rule file is\n"
    "usable (or PATH:LINE:COLUMN: what is wrong), entries passed over that look meant as rule\n"
    "files, rule files shadowed by earlier ones, and what blocklist.txt adds and ignores.\n"
    "\n"
    "With --url, a dry run of the userscript on that page: which blocker takes it and the exact\n"
    "lines it would send qutebrowser, pauses shown as \"(pause N ms)\".\n"
    "\n"
    "With --greasemonkey, prints the automatic mode's greasemonkey script, built from the\n"
    "catalogue and DIR/cookie-blockers (rule files, blocklist.txt, automatic.txt); what it\n"
    "leaves out as unusable is said on standard error.\n"
    "\n"
    "  --data-dir DIR  qutebrowser's data directory (default: $QUTE_DATA_DIR when qutebrowser\n"
    "                  started the tool, else $XDG_DATA_HOME/qutebrowser or\n"
    "                  ~/.local/share/qutebrowser)\n"
    "  --url URL       the page's URL, as qutebrowser passes it\n"
    "  --page FILE     the page's HTML (default: an empty page)\n"
    "  --greasemonkey  print the automatic mode's script\n"
    "  --raw           print only the bytes the userscript would write, nothing else\n"
    "  --help          show this text\n"
    "\n"
    "Exit status: 0 when everything checked is usable, 1 when a file is unusable or the run\n"
    "would stop, 2 for wrong usage, 3 when the report could not be written.\n";

struct Arguments {
  std::optional<std::string> data_dir;
  std::optional<std::string> url;
  std::optional<std::string> page;
  bool raw = false;
  bool greasemonkey = false;
  bool help = false;
};

// Parses the arguments; on wrong usage returns nullopt after saying what is wrong.
std::optional<Arguments> parse_arguments(int argc, char** argv) {
  Arguments arguments;
  auto wrong = [](const std::string& what) {
    std::cerr << "decline-cookies-check: " << what << "\nTry 'decline-cookies-check --help'.\n";
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
      continue;
    }
    if (argument == "--raw") {
      arguments.raw = true;
      continue;
    }
    if (argument == "--greasemonkey") {
      arguments.greasemonkey = true;
      continue;
    }
    std::optional<std::string>* target = nullptr;
    std::string_view option = argument.substr(0, argument.find('='));
    if (option == "--data-dir") target = &arguments.data_dir;
    if (option == "--url") target = &arguments.url;
    if (option == "--page") target = &arguments.page;
    if (target == nullptr) return wrong("unknown argument '" + std::string(argument) + "'");
    if (target->has_value()) return wrong(std::string(option) + " is given twice");
    if (option.size() < argument.size()) {
      *target = std::string(argument.substr(option.size() + 1));
    } else if (i + 1 < argc) {
      *target = std::string(argv[++i]);
    } else {
      return wrong(std::string(option) + " needs a value");
    }
  }
  if (!arguments.url && arguments.page) return wrong("--page needs --url");
  if (!arguments.url && arguments.raw) return wrong("--raw needs --url");
  if (arguments.greasemonkey && arguments.url) return wrong("--greasemonkey takes no --url");
  return arguments;
}

// qutebrowser's data directory: the one it passes a userscript, when it started this one
// (:spawn --userscript -o decline-cookies-check shows the report in a tab), else its default
// on Linux.
std::optional<std::string> default_data_dir() {
  if (const char* qute = std::getenv("QUTE_DATA_DIR"); qute != nullptr && qute[0] != '\0') {
    return std::string(qute);
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative or empty XDG_DATA_HOME is passed over and HOME is tried instead.
  if (xdg != nullptr && xdg[0] == '/') return dc::join_path(xdg, "qutebrowser");
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  return dc::join_path(dc::join_path(home, ".local/share"), "qutebrowser");
}

int run(int argc, char** argv) {
  std::optional<Arguments> arguments = parse_arguments(argc, argv);
  if (!arguments) return dc::check::kWrongUsage;
  if (arguments->help) {
    std::cout << kUsage;
    return 0;
  }
  if (!arguments->data_dir) arguments->data_dir = default_data_dir();
  if (!arguments->data_dir) {
    std::cerr << "decline-cookies-check: HOME is not set; give the data directory with "
                 "--data-dir\n";
    return dc::check::kWrongUsage;
  }
  if (arguments->greasemonkey) {
    dc::automatic::Script script = dc::automatic::greasemonkey_script(*arguments->data_dir);
    for (const std::string& problem : script.problems) {
      std::cerr << "decline-cookies-check: " << problem << "\n";
    }
    std::cout << script.text;
    return script.problems.empty() ? 0 : dc::check::kFoundProblems;
  }
  if (arguments->url) {
    dc::check::DryRunOptions options{*arguments->data_dir, *arguments->url, arguments->page,
                                     arguments->raw};
    return dc::check::dry_run(options, std::cout, std::cerr);
  }
  return dc::check::check_data_dir(*arguments->data_dir, std::cout);
}

}  // namespace

namespace {

// A report that did not reach its reader in full (a full disk, a reader that went away) must
// not pass for a clean one: a script that checks a rule collection would take it as such.
int written(int status) {
  std::cout.flush();
  if (std::cout) return status;
  std::cerr << "decline-cookies-check: the report could not be written\n";
  return dc::check::kNotWritten;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away early (| head) ends the output, not the process.
  ::signal(SIGPIPE, SIG_IGN);
  try {
    return written(run(argc, argv));
  } catch (const std::bad_alloc&) {
    std::cout.flush();
    std::cerr << "decline-cookies-check: Out of memory\n";
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "decline-cookies-check: Internal error: " << error.what() << "\n";
  }
  return dc::check::kFoundProblems;
}
