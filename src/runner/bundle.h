#pragma once

#include <string>
#include <string_view>

namespace dc::runner {

// The page runner as the browser runs it: one script that defines the runner in the world it
// runs in, under global_name(), and does nothing else. Built once per process from the
// embedded sources and the phrase data.
const std::string& script();

// The name the runner lives under in the browser's world for scripts run by the userscript,
// which the page cannot see. It holds a hash of the script, so that a runner that an older
// version of the program left in the page is never called with a newer task.
const std::string& global_name();

// The runner's definitions (PHRASES, CONTROLS, CANNOT_BLOCK and the files of the bundle), without
// the closure around them and the global that names RUNNER: for a script that holds the runner
// inside a closure of its own, as the automatic mode's does.
const std::string& definitions();

// A hash of script(), in hexadecimal: names the file the browser reads the runner from.
const std::string& script_hash();

// The data the bundle puts before the scripts: the phrase tables, the other controls' labels and
// the folding (PHRASES), and the cannot-block message (CANNOT_BLOCK), as `const` declarations. The
// runner's tests under node load text.js after exactly this.
std::string data_prelude();

// FNV-1a, 64 bits, in 16 hexadecimal digits.
std::string hash_hex(std::string_view bytes);

}  // namespace dc::runner
