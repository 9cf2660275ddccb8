// The userscript: qutebrowser starts it with the page described in QUTE_* variables, and it
// answers with commands on the FIFO.

#include <signal.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "commands.h"
#include "driver.h"
#include "fatal.h"
#include "html/document.h"
#include "messages.h"
#include "utf8.h"

namespace {

// A variable that is unset or not UTF-8 is missing; the empty text is present.
std::optional<std::string> read_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !dc::is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

int run() {
  std::optional<std::string> mode = read_variable("QUTE_MODE");
  std::optional<std::string> fifo_path = read_variable("QUTE_FIFO");
  std::optional<std::string> data_path = read_variable("QUTE_DATA_DIR");
  std::optional<std::string> url = read_variable("QUTE_URL");
  std::optional<std::string> html_path = read_variable("QUTE_HTML");
  if (!mode || !fifo_path || !data_path || !url || !html_path) {
    std::cout << dc::kNotRunMessage << std::flush;
    return 0;
  }

  dc::Fifo fifo_file = dc::Fifo::open(*fifo_path);
  dc::InputFile html_file = dc::open_page_dump(*html_path);

  if (*mode != "command") {
    fifo_file.write_all(dc::kHintModeWarning);
    return 0;
  }

  // The document is not freed: the process ends right after the commands are written, and
  // handing a page's worth of memory back block by block would only delay that. Sanitizer
  // builds free it, so that a leak check still sees everything else.
  auto* html = new dc::html::Document(dc::parse_page_dump(html_file));
#ifdef DC_SANITIZED
  std::unique_ptr<dc::html::Document> freed_at_exit(html);
#endif
  std::optional<std::vector<dc::QuteCommand>> steps_opt =
      dc::plan_commands(*data_path, *url, *html).steps;
  if (!steps_opt) {
    fifo_file.write_all(dc::kCannotBlockWarning);
    return 0;
  }
  for (dc::QuteCommand& planned : *steps_opt) {
    dc::QuteCommand step = std::move(planned);
    dc::execute(step, fifo_file);
  }
  return 0;
}

}  // namespace

int main() {
  // A write to a FIFO whose reader has gone must fail with EPIPE and stop the run cleanly,
  // not kill it.
  ::signal(SIGPIPE, SIG_IGN);
  try {
    return run();
  } catch (const std::bad_alloc&) {
    dc::fatal("Out of memory");
  } catch (const std::exception& error) {
    dc::fatal(std::string("Internal error: ") + error.what());
  }
}
