/*
 * Turns the text of the settings file into a Settings value, one line at a time. Each line is
 * trimmed, then passed over, taken as the heuristic switch or a host, or reported as a problem. A
 * bad line never ends the parse, so the entries after it still count.
 */
#include "auto/settings.h"

#include "support/utf8.h"

namespace dc::automatic {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Dropping "\r" here lets files with CRLF line ends parse like the rest.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A host as qutebrowser gives it: labels of lower-case letters, digits and "-", joined by single
// dots, at most 253 characters. A leading dot is allowed and means nothing more.
bool is_host(std::string_view text) {
  if (text.starts_with('.')) text.remove_prefix(1);
  if (text.empty() || text.size() > 253 || text.ends_with('.')) return false;
  // Starting as if after a dot rejects a second leading dot: "..a.b" loses one dot above and fails
  // on the next.
  char previous = '.';
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain && c != '.') return false;
    if (c == '.' && previous == '.') return false;
    previous = c;
  }
  return true;
}

}  // namespace

Settings parse_settings(std::string_view text) {
  Settings settings;
  size_t number = 0;
  while (!text.empty() || number == 0) {
    // Skipped lines count too, so a bad entry below two comment lines is reported as
    // "automatic.txt:3: ".
    ++number;
    size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.starts_with('#')) {
      if (text.empty()) break;
      continue;
    }
    std::string where = std::string(kSettingsFileName) + ":" + std::to_string(number) + ": ";
    if (line == "heuristic off") {
      settings.heuristic = false;
    } else if (is_host(line)) {
      settings.excluded_hosts.emplace_back(line.starts_with('.') ? line.substr(1) : line);
    } else if (!is_valid_utf8(line)) {
      // The bytes are not quoted, which keeps the message itself valid UTF-8.
      settings.problems.push_back(where + "not UTF-8; left out");
    } else {
      settings.problems.push_back(where + "\"" + std::string(line) +
                                  "\" is neither a host in lower case nor \"heuristic off\"; "
                                  "left out");
    }
    if (text.empty()) break;
  }
  return settings;
}

}  // namespace dc::automatic
