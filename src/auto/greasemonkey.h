#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dc::automatic {

// The line by which ./install.sh --auto knows a greasemonkey script as ours, and never
// overwrites a file without it.
inline constexpr std::string_view kOwnLine =
    "// Written by decline-cookies-check --greasemonkey; ./install.sh --auto rewrites it.";

// The most blocklist names one script carries: every page and every frame loads the script, so
// a list of a million entries would cost each of them its parse.
inline constexpr size_t kMaxNames = 20000;

struct Script {
  std::string text;
  // What was left out, one line each: unusable rule files, blocklist, settings lines.
  std::vector<std::string> problems;
};

// The automatic mode's greasemonkey script for the rule directory under `data_dir`: the runner,
// the catalogue, and the rule files, blocklist and settings found there, all as data.
Script greasemonkey_script(std::string_view data_dir);

}  // namespace dc::automatic
