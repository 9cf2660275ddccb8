/*
 * Carries out the stages of a run: opening the page dump, parsing it, choosing the commands and
 * checking that the dump stayed the same. Each stage reports failure as a Stop, which the caller
 * must look at before going on. The opened file is asked again by page_dump_changed, so it has to
 * live until then.
 */
#include "run/steps.h"

#include <utility>

#include "commands.h"
#include "support/os_error.h"
#include "support/utf8.h"

namespace dc {

OpenedPageDump open_page_dump(const std::string& path) {
  InputFile::OpenResult opened = InputFile::open(path);
  if (opened.error != 0) {
    return {InputFile(), Stop{"Could not open the HTML file \"" + path +
                                  "\": " + std::string(os_error(opened.error)),
                              {}}};
  }
  return {std::move(opened.file), std::nullopt};
}

ParsedPageDump parse_page_dump(InputFile& file) {
  // The browser writes a regular file; anything else (a FIFO held open, /dev/zero) could make
  // the run wait or grow for ever.
  if (!file.is_regular_file())
    return {std::nullopt, Stop{"Could not read HTML file: not a regular file", {}}};
  FileBytes bytes;
  if (int error = file.map_or_read_all(bytes); error != 0) {
    return {std::nullopt, Stop{"Could not read HTML file: " + std::string(os_error(error)), {}}};
  }
  if (!is_valid_utf8(std::string_view(bytes))) {
    return {std::nullopt, Stop{"Could not read HTML file: not valid UTF-8", {}}};
  }
  // Taken before the call, since release gives the bytes away and the order in which arguments are
  // evaluated is unspecified.
  size_t size = bytes.size();
  return {html::Document::parse(bytes.release(), size), std::nullopt};
}

std::optional<Stop> page_dump_changed(const InputFile& file) {
  if (!file.changed_since_mapped()) return std::nullopt;
  return Stop{"Could not read HTML file: it changed while it was read", {}};
}

Selection plan_commands(const std::string& data_dir, std::string_view url,
                        const html::Document& html, bool explain) {
  Blockers blockers = get_blockers(data_dir);
  if (blockers.stop) {
    Selection stopped;
    stopped.stop = std::move(blockers.stop);
    return stopped;
  }
  Selection selection = select_blocker(std::move(blockers.list), url, html, explain);
  // Without steps there are no lines to measure; a stop set by the selection goes back unchanged.
  if (!selection.steps) return selection;
  if (std::optional<std::string> oversized = find_oversized_line(*selection.steps)) {
    // One oversized line drops the whole list, so that no part of it can be sent.
    selection.steps.reset();
    selection.stop = Stop{std::move(*oversized), {}};
  }
  return selection;
}

}  // namespace dc
