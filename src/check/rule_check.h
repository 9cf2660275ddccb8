#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dc::check {

// The exit statuses of decline-cookies-check.
inline constexpr int kAllUsable = 0;
inline constexpr int kFoundProblems = 1;  // a file is unusable, or the run would stop
inline constexpr int kWrongUsage = 2;
inline constexpr int kNotWritten = 3;  // the report could not be written out in full

// How the rule files of one directory, in listing order, take hosts from one another. The
// userscript uses the first file whose stem ends the host, so a later stem S2 is shadowed by an
// earlier S1 when S1 is a suffix of S2 (every host ending in S2 ends in S1), and it loses part
// of its hosts when S2 is a suffix of an earlier, longer S1. Two stems share a host only in
// these two ways, since both would be suffixes of that host.
struct Overlap {
  std::optional<size_t> shadowed_by;    // the first earlier file that takes every host
  std::vector<size_t> partly_taken_by;  // earlier files that take some hosts; empty if shadowed
};

// One Overlap per stem, for stems given in listing order.
std::vector<Overlap> find_overlaps(const std::vector<std::string_view>& stems);

// A line of blocklist.txt that the check has something to say about.
struct BlocklistFinding {
  size_t line_number = 0;  // from 1
  std::string line;        // the line as read, without its line end
  std::string message;     // why it is ignored, or what it does that may surprise
};

// What the userscript makes of a blocklist's text.
struct BlocklistReview {
  size_t ids = 0;      // distinct ids it removes
  size_t classes = 0;  // distinct classes it removes
  // Lines that add nothing although they are neither comments nor blank, in file order.
  std::vector<BlocklistFinding> ignored;
  // Entries that work but probably not as meant (an empty id or class).
  std::vector<BlocklistFinding> notes;
};

// Reviews `text`, which must be valid UTF-8: the counts come from the blocklist parser, and
// each line is judged by the same line classification the userscript uses.
BlocklistReview review_blocklist(std::string_view text);

// How many ignored blocklist lines the report lists before it only counts the rest.
inline constexpr size_t kIgnoredLinesShown = 10;

// Checks the rule directory under `data_dir` as the userscript would read it: every entry in
// listing order (rule files parsed, other entries that look meant as rule files explained),
// overlapping rule files, and blocklist.txt. Writes the report to `out` and returns
// kAllUsable or kFoundProblems.
int check_data_dir(const std::string& data_dir, std::ostream& out);

}  // namespace dc::check
