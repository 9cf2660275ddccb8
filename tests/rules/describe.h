#pragma once

#include <optional>
#include <string>
#include <variant>

#include "commands.h"

namespace dc::testing {

// A compact form of a command for tables: click(s) remove(s) raw(j) pause(n) pause()
// debug(warning, m); "none" for no command.
inline std::string describe(const QuteCommand& command) {
  if (const auto* eval = std::get_if<command::JsEval>(&command)) {
    if (const auto* js = std::get_if<js::Click>(&eval->js)) return "click(" + js->selector + ")";
    if (const auto* js = std::get_if<js::Remove>(&eval->js)) return "remove(" + js->selector + ")";
    if (const auto* js = std::get_if<js::Raw>(&eval->js)) return "raw(" + js->string + ")";
    return "other js";
  }
  if (const auto* pause = std::get_if<command::Timeout>(&command)) {
    return "pause(" + (pause->milliseconds ? std::to_string(*pause->milliseconds) : std::string()) +
           ")";
  }
  const auto& debug = std::get<command::Debug>(command);
  return "debug(" + std::string(to_text(debug.type)) + ", " + debug.message + ")";
}

inline std::string describe(const std::optional<QuteCommand>& command) {
  return command ? describe(*command) : "none";
}

}  // namespace dc::testing
