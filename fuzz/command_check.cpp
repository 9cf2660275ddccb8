/*
 * Turns a command into its line with to_text, has the browser model read that line back, and
 * compares the result with what the command was built from. command_fault picks the expectation by
 * the kind of command: no line for a pause, the rewritten text for a message, a fixed option list
 * and argument for the page runner, and framed or raw JavaScript for the rest. The line's own form
 * is checked before the model sees it, and the first difference found is returned as a
 * description. check_command turns that description into an abort.
 */
#include "command_check.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "browser_line.h"
#include "check.h"
#include "runner/bundle.h"
#include "runner/delivery.h"
#include "runner/json.h"
#include "support/utf8.h"

namespace dc::fuzz {
namespace {

struct Payload {
  std::string text;
  // An empty prefix is also what makes js_means treat the payload as raw JavaScript.
  std::string_view prefix;  // the fixed JavaScript around a selector; empty for others
  std::string_view suffix;
  // A second selector, after `middle`: the selector inside a shadow host's root.
  std::optional<std::string> inner = std::nullopt;
  std::string_view middle = {};
};

Payload payload_of(const js::Click& js) {
  return {js.selector, "document.querySelector(\"", "\").click()"};
}
Payload payload_of(const js::Remove& js) {
  return {js.selector, "document.querySelector(\"", "\").remove()"};
}
Payload payload_of(const js::ClickAny& js) {
  return {js.selector, "Array.prototype.slice.call(document.querySelectorAll(\"",
          "\")).forEach(function(e, idx) {e.click()})"};
}
Payload payload_of(const js::RemoveAny& js) {
  return {js.selector, "Array.prototype.slice.call(document.querySelectorAll(\"",
          "\")).forEach(function(e, idx) {e.remove()})"};
}
Payload payload_of(const js::Raw& js) { return {js.string, {}, {}}; }
constexpr std::string_view kShadowMiddle = "\").shadowRoot.querySelector(\"";
// The host goes into text and the selector into inner, in the order they stand in the code:
// document.querySelector("HOST").shadowRoot.querySelector("SELECTOR").click().
Payload payload_of(const js::ShadowClick& js) {
  return {js.host, "document.querySelector(\"", "\").click()", js.selector, kShadowMiddle};
}
Payload payload_of(const js::ShadowRemove& js) {
  return {js.host, "document.querySelector(\"", "\").remove()", js.selector, kShadowMiddle};
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
bool ends_with(std::string_view text, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap around on a text shorter than the
  // suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string describe(std::string_view payload, std::string_view line, std::string_view extra) {
  return "payload: \"" + c_escaped(payload) + "\"\nline:    \"" + c_escaped(line) + "\"\n" +
         std::string(extra);
}

// A JavaScript text the browser ran, `code`, is the intended one: the selector inside its fixed
// frame, or for raw JavaScript the text itself (the browser strips trailing white space off the
// line, which JavaScript does not see) or the text as a string literal inside eval("...").
bool js_means(std::string_view code, const Payload& payload) {
  if (!payload.prefix.empty()) {
    if (!starts_with(code, payload.prefix) || !ends_with(code, payload.suffix)) return false;
    // Prefix and suffix can both match while sharing one quote: document.querySelector(").click()
    // has 33 characters, but the two parts need 24 + 10. Without this test the length computed
    // below would wrap around.
    if (code.size() < payload.prefix.size() + payload.suffix.size()) return false;
    std::string_view body = code.substr(
        payload.prefix.size(), code.size() - payload.prefix.size() - payload.suffix.size());
    if (payload.inner) {
      // Each selector is one complete string literal, so the first unescaped quote ends the
      // host's: the middle must follow right there.
      for (size_t at = body.find(payload.middle); at != std::string_view::npos;
           at = body.find(payload.middle, at + 1)) {
        if (parse_js_string_body(body.substr(0, at)) == payload.text &&
            parse_js_string_body(body.substr(at + payload.middle.size())) == *payload.inner) {
          return true;
        }
      }
      return false;
    }
    return parse_js_string_body(body) == payload.text;
  }
  if (code == payload.text || code == python_rstrip(payload.text)) return true;
  constexpr std::string_view kEvalOpen = "eval(\"";
  constexpr std::string_view kEvalClose = "\")";
  // The size test keeps the quote of eval(") from serving as both the opening and the closing one:
  // that text has 7 characters, the two parts need 8.
  if (starts_with(code, kEvalOpen) && ends_with(code, kEvalClose) &&
      code.size() >= kEvalOpen.size() + kEvalClose.size()) {
    std::string_view body =
        code.substr(kEvalOpen.size(), code.size() - kEvalOpen.size() - kEvalClose.size());
    return parse_js_string_body(body) == payload.text;
  }
  return false;
}

std::string fault(std::string_view property, std::string_view detail) {
  return std::string(property) + "\n" + std::string(detail);
}

// `payload_is_text`: every payload of the line is valid UTF-8 on its own.
std::optional<std::string> line_fault(std::string_view line, std::string_view payload,
                                      bool payload_is_text) {
  // A line break would end the command early and make the browser read the remainder as another
  // command, so it is a fault even when the payload is not valid UTF-8.
  if (line.find_first_of("\r\n") != std::string_view::npos)
    return fault("the line holds a line break", describe(payload, line, ""));
  if (payload_is_text && !is_valid_utf8(line))
    return fault("the line is not valid UTF-8", describe(payload, line, ""));
  return std::nullopt;
}

}  // namespace

std::string expected_message(std::string_view message) {
  std::string out;
  for (size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '\r' || c == '\n') {
      // Skipping the LF of a CRLF makes the pair one blank: "a\r\nb" becomes "a b", while "a\n\rb"
      // gets two blanks.
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += c;
      // Looks at overlapping pairs too: ";;;" gets a U+200B after its first and its second
      // semicolon, so no two stay adjacent.
      if (c == ';' && i + 1 < message.size() && message[i + 1] == ';') out += "\xE2\x80\x8B";
    }
  }
  return out;
}

// A line that hands the page runner its script, its task or asks for its outcome: the outside
// text it carries, the options the browser must read, and the argument it must run.
struct RunnerLine {
  std::string payload;
  std::vector<std::string> options;
  std::string argument;
};

std::optional<RunnerLine> runner_line(const QuteCommand& command) {
  const std::string& name = runner::global_name();
  if (const auto* load = std::get_if<command::LoadRunner>(&command)) {
    return RunnerLine{load->data_dir, {"-q", "--file"}, runner::script_path(load->data_dir)};
  }
  // typeof on an undeclared name gives "undefined" instead of throwing, so the expression is just
  // false on a page where the runner was never loaded.
  if (const auto* start = std::get_if<command::StartRunner>(&command)) {
    return RunnerLine{start->task,
                      {"-q"},
                      "typeof " + name + " === \"object\" && " + name + ".start(" +
                          runner::json_string(start->task) + ")"};
  }
  if (const auto* report = std::get_if<command::ReportRunner>(&command)) {
    // The expected argument is cut from the line itself, after the command name. The comparison
    // therefore shows that the browser takes no option from it and changes nothing in it, not that
    // the script has a certain text.
    std::string line = to_text(command);
    return RunnerLine{report->run, {}, line.substr(line.find(' ') + 1)};
  }
  return std::nullopt;
}

std::optional<std::string> command_fault(const QuteCommand& command) {
  std::string line = to_text(command);
  if (std::holds_alternative<command::Timeout>(command)) {
    if (!line.empty()) return fault("a pause has a line", describe("", line, ""));
    return std::nullopt;
  }
  if (const auto* debug = std::get_if<command::Debug>(&command)) {
    if (auto f = line_fault(line, debug->message, is_valid_utf8(debug->message))) return f;
    // The browser cannot decode such a line, so there is no reading to compare; the line break
    // check above has still been made.
    if (!is_valid_utf8(debug->message)) return std::nullopt;
    BrowserReading reading = read_browser_line(line);
    if (!reading.command)
      return fault("the browser does not run the message line",
                   describe(debug->message, line, "browser: " + reading.error));
    std::string name = "message-" + std::string(to_text(debug->type));
    std::string expected = expected_message(debug->message);
    // Options must be empty because a message that starts like an option could otherwise lose its
    // first word to argparse.
    if (reading.command->name != name || !reading.command->options.empty() ||
        reading.command->argument != expected)
      return fault("the browser shows another message",
                   describe(debug->message, line,
                            "browser: " + reading.command->name + " \"" +
                                c_escaped(reading.command->argument) + "\"\nexpected: \"" +
                                c_escaped(expected) + "\""));
    return std::nullopt;
  }
  if (std::optional<RunnerLine> runner = runner_line(command)) {
    if (auto f = line_fault(line, runner->payload, is_valid_utf8(runner->payload))) return f;
    if (!is_valid_utf8(runner->payload)) return std::nullopt;
    BrowserReading reading = read_browser_line(line);
    if (!reading.command)
      return fault("the browser does not run the runner's line",
                   describe(runner->payload, line, "browser: " + reading.error));
    if (reading.command->name != "jseval" || reading.command->options != runner->options ||
        reading.command->argument != runner->argument)
      return fault("the browser runs another command than the runner's",
                   describe(runner->payload, line,
                            "browser: " + reading.command->name + " \"" +
                                c_escaped(reading.command->argument) + "\""));
    return std::nullopt;
  }
  // Pauses, messages and runner commands have returned by now. A new kind of command needs its own
  // branch above, or std::get throws here.
  const auto& eval = std::get<command::JsEval>(command);
  Payload payload = std::visit([](const auto& action) { return payload_of(action); }, eval.js);
  // Each part is tested alone, since joining can hide a fault: a text ending in 0xC3 and an inner
  // starting with 0xA9 are both invalid, but together they form a valid character.
  bool is_text = is_valid_utf8(payload.text) && is_valid_utf8(payload.inner.value_or(""));
  if (auto f = line_fault(line, payload.text + payload.inner.value_or(""), is_text)) return f;
  if (!is_text) return std::nullopt;
  const std::vector<std::string> options = eval.world == JsWorld::kMain
                                               ? std::vector<std::string>{"-q", "-w", "main"}
                                               : std::vector<std::string>{"-q"};
  // Ends with a blank, as in "jseval -q -w main ", so that start plus a raw text is the complete
  // line.
  const std::string start = "jseval " + [&options] {
    std::string joined;
    for (const std::string& option : options) joined += option + " ";
    return joined;
  }();
  // An empty JavaScript text is written as the bare "jseval -q " on purpose, which the browser
  // answers with a missing-argument error and nothing runs; the same holds for blanks only.
  if (python_rstrip(payload.text).empty() && line == start + payload.text) return std::nullopt;
  BrowserReading reading = read_browser_line(line);
  if (!reading.command)
    return fault("the browser does not run the jseval line",
                 describe(payload.text, line, "browser: " + reading.error));
  if (reading.command->name != "jseval" || reading.command->options != options)
    return fault("the browser runs another command",
                 describe(payload.text, line, "browser: " + reading.command->name));
  // The argument has its variables already expanded, so a {url} that the line left open to
  // expansion shows up here as a difference.
  if (!js_means(reading.command->argument, payload))
    return fault("the browser runs other JavaScript",
                 describe(payload.text, line,
                          "browser runs: \"" + c_escaped(reading.command->argument) + "\""));
  return std::nullopt;
}

void check_command(const QuteCommand& command) {
  if (std::optional<std::string> f = command_fault(command)) fail("text form", *f);
}

}  // namespace dc::fuzz
