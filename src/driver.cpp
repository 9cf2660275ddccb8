#include "driver.h"

#include <utility>

#include "commands.h"
#include "fatal.h"
#include "utf8.h"

namespace dc {

InputFile open_page_dump(const std::string& path) {
  InputFile::OpenResult opened = InputFile::open(path);
  if (opened.error != 0) {
    fatal("Could not open the HTML file \"" + path + "\": " + std::string(os_error(opened.error)));
  }
  return std::move(opened.file);
}

namespace {

// Reads the page dump into `text` (a std::string or FileBytes), stopping the run where
// read_page_dump says.
template <typename Text>
void read_checked(InputFile& file, Text& text) {
  // The browser writes a regular file; anything else (a FIFO held open, /dev/zero) could make
  // the run wait or grow for ever.
  if (!file.is_regular_file()) fatal("Could not read HTML file: not a regular file");
  if (int error = file.read_all(text); error != 0) {
    fatal("Could not read HTML file: " + std::string(os_error(error)));
  }
  if (!is_valid_utf8(std::string_view(text))) fatal("Could not read HTML file: not valid UTF-8");
}

}  // namespace

std::string read_page_dump(InputFile& file) {
  std::string text;
  read_checked(file, text);
  return text;
}

html::Document parse_page_dump(InputFile& file) {
  FileBytes bytes;
  read_checked(file, bytes);
  size_t size = bytes.size();
  return html::Document::parse(bytes.release(), size);
}

Selection choose_commands(const std::string& data_dir, std::string_view url,
                          const html::Document& html, bool explain) {
  return select_blocker(get_blockers(data_dir), url, html, explain);
}

void check_commands_fit(const Selection& selection) {
  if (!selection.steps) return;
  if (std::optional<std::string> oversized = find_oversized_line(*selection.steps)) {
    fatal(*oversized);
  }
}

Selection plan_commands(const std::string& data_dir, std::string_view url,
                        const html::Document& html) {
  Selection selection = choose_commands(data_dir, url, html);
  check_commands_fit(selection);
  return selection;
}

}  // namespace dc
