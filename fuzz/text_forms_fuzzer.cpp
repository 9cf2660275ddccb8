// The text forms of commands: whatever a selector, a JavaScript text or a message holds, its line
// is one line that the browser reads back as exactly that command and payload.
#include <cstddef>
#include <cstdint>
#include <string>

#include "command_check.h"
#include "commands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string payload(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The shadow forms take two selectors: the payload up to its first NUL, and the rest.
  size_t nul = payload.find('\0');
  std::string host = payload.substr(0, nul);
  std::string inner = nul == std::string::npos ? std::string() : payload.substr(nul + 1);
  // The top bit runs the script forms in the page's own world.
  dc::JsWorld world = (data[0] & 0x80) != 0 ? dc::JsWorld::kMain : dc::JsWorld::kOwn;
  dc::QuteCommand command;
  switch ((data[0] & 0x7f) % 10) {
    case 0:
      command = dc::command::JsEval{dc::js::Click{payload}};
      break;
    case 1:
      command = dc::command::JsEval{dc::js::ClickAny{payload}};
      break;
    case 2:
      command = dc::command::JsEval{dc::js::Remove{payload}};
      break;
    case 3:
      command = dc::command::JsEval{dc::js::RemoveAny{payload}};
      break;
    case 4:
      command = dc::command::JsEval{dc::js::Raw{payload}, world};
      break;
    case 5:
      command = dc::command::Debug{dc::DebugType::Error, payload};
      break;
    case 6:
      command = dc::command::Debug{dc::DebugType::Info, payload};
      break;
    case 7:
      command = dc::command::JsEval{dc::js::ShadowClick{host, inner}, world};
      break;
    case 8:
      command = dc::command::JsEval{dc::js::ShadowRemove{host, inner}, world};
      break;
    default:
      command = dc::command::Debug{dc::DebugType::Warning, payload};
  }
  dc::fuzz::check_command(command);
  return 0;
}
