#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dc::automatic {

// The file in the rule directory that tunes the automatic mode, and only it.
inline constexpr std::string_view kSettingsFileName = "automatic.txt";

// What automatic.txt says: hosts where the script does nothing (each with its subdomains), and
// whether the heuristic may guess. A missing file says neither.
struct Settings {
  std::vector<std::string> excluded_hosts;
  bool heuristic = true;
  // "automatic.txt:LINE: what is wrong" for each line that was left out.
  std::vector<std::string> problems;
};

// Reads the text of automatic.txt: one entry a line, "#" starts a comment line, blank lines are
// passed over. An entry is a host name in lower case (letters, digits, "-", "." and the "xn--"
// form of international names) or the line "heuristic off".
Settings parse_settings(std::string_view text);

}  // namespace dc::automatic
