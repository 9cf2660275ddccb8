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
#include "html/document.h"
#include "run/fatal.h"
#include "run/messages.h"
#include "run/steps.h"
#include "run/variables.h"

namespace {

// Ends the run with `stop`'s message and status 101: the one place the userscript stops early
// for what the library found (outside it, only a broken invariant or an exception stops it).
void stop_if(const std::optional<dc::Stop>& stop) {
  if (stop) dc::fatal(stop->message);
}

int run() {
  dc::RunVariables variables = dc::read_run_variables();
  dc::Start start = dc::start_of(variables);
  if (start == dc::Start::kNotFromBrowser) {
    std::cout << dc::kNotRunMessage << std::flush;
    return 0;
  }

  dc::Fifo::Opened fifo = dc::Fifo::open(*variables.fifo);
  stop_if(fifo.stop);
  dc::Fifo& fifo_file = fifo.fifo;
  dc::OpenedPageDump opened = dc::open_page_dump(*variables.html);
  stop_if(opened.stop);

  if (start == dc::Start::kHintMode) {
    stop_if(fifo_file.write_all(dc::kHintModeWarning));
    return 0;
  }

  dc::ParsedPageDump parsed = dc::parse_page_dump(opened.file);
  stop_if(parsed.stop);
  // The document is not freed: the process ends right after the commands are written, and
  // handing a page's worth of memory back block by block would only delay that. Sanitizer
  // builds free it, so that a leak check still sees everything else.
  auto* html = new dc::html::Document(std::move(*parsed.document));
#ifdef DC_SANITIZED
  std::unique_ptr<dc::html::Document> freed_at_exit(html);
#endif
  dc::Selection selection = dc::plan_commands(*variables.data_dir, *variables.url, *html);
  stop_if(dc::page_dump_changed(opened.file));
  stop_if(selection.stop);
  if (!selection.steps) {
    stop_if(fifo_file.write_all(dc::kCannotBlockWarning));
    return 0;
  }
  for (dc::QuteCommand& planned : *selection.steps) {
    dc::QuteCommand step = std::move(planned);
    stop_if(dc::execute(step, fifo_file));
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
