// The userscript: qutebrowser starts it with the page described in QUTE_* variables, and it
// answers with commands on the FIFO.

#include <signal.h>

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
#include "run_variables.h"

namespace {

int run() {
  dc::RunVariables variables = dc::read_run_variables();
  dc::Start start = dc::start_of(variables);
  if (start == dc::Start::NotFromBrowser) {
    std::cout << dc::kNotRunMessage << std::flush;
    return 0;
  }

  dc::Fifo fifo_file = dc::Fifo::open(*variables.fifo);
  dc::InputFile html_file = dc::open_page_dump(*variables.html);

  if (start == dc::Start::HintMode) {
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
      dc::plan_commands(*variables.data_dir, *variables.url, *html).steps;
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
