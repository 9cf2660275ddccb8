/*
 * Turns commands into the text lines the browser understands and carries them out in order.
 * to_text visits a command, a js_text overload builds the script, and the payload is escaped on
 * the way into its quotes. execute either sleeps or builds the same text, adds a line feed and
 * hands it to Fifo::write_all. find_oversized_line measures that very text, so it has to see the
 * whole list before the first execute: a line already sent cannot be taken back.
 */
#include "commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "support/os_error.h"

namespace dc {

std::optional<DebugType> DebugType::try_from(std::string text) {
  if (text == "error") return DebugType::Error;
  if (text == "info") return DebugType::Info;
  if (text == "warning") return DebugType::Warning;
  return std::nullopt;
}

std::string_view to_text(DebugType type) {
  switch (type.value()) {
    case DebugType::Value::kError:
      return "error";
    case DebugType::Value::kInfo:
      return "info";
    case DebugType::Value::kWarning:
      return "warning";
  }
  // The cases above return for each enumerator; this keeps any other value from running off the
  // end of the function.
  return "info";
}

namespace {

// The variables the browser expands in every command line (qutebrowser's {url} family).
constexpr std::array<std::string_view, 14> kVariables = {
    "url",          "url:pretty",   "url:domain", "url:auth", "url:scheme",
    "url:username", "url:password", "url:host",   "url:port", "url:path",
    "url:query",    "title",        "clipboard",  "primary",
};

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";       // U+2028
constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";  // U+2029
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";      // U+200B

bool has_line_break(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// The browser parses the start of a command's argument for options ("-f PATH" makes jseval run
// a local file), after skipping what Python counts as white space: ASCII controls up to the
// blank included (U+001C..U+001F among them) and non-ASCII spaces.
bool could_read_as_option(std::string_view text) {
  if (text.empty()) return false;
  // Where char is signed, a byte such as 0xE2 would be negative and the range tests below would
  // not mean what they say.
  auto first = static_cast<unsigned char>(text[0]);
  // Taking every non-ASCII byte is wider than the non-ASCII spaces need: a script starting with
  // "é" is wrapped in eval too, which does not change what it does.
  return first == '-' || first <= 0x20 || first >= 0x80;
}

// Two layers read a selector, so it is escaped for both: the browser reduces the doubled braces,
// then the JavaScript engine undoes the backslashes. a[href="{url}"] becomes a[href=\"{{url}}\"].
std::string select_text(std::string_view selector) {
  return escape_variables(escape_js_string(selector));
}

// querySelector gives null when nothing matches, so the script then throws in the page and clicks
// nothing.
std::string js_text(const js::Click& js) {
  return "document.querySelector(\"" + select_text(js.selector) + "\").click()";
}
std::string js_text(const js::ClickAny& js) {
  // The matches are copied into a true array before the loop, so forEach does not depend on the
  // node list having one. No match means an empty loop, not an exception.
  return "Array.prototype.slice.call(document.querySelectorAll(\"" + select_text(js.selector) +
         "\")).forEach(function(e, idx) {e.click()})";
}
std::string js_text(const js::Remove& js) {
  return "document.querySelector(\"" + select_text(js.selector) + "\").remove()";
}
std::string js_text(const js::RemoveAny& js) {
  return "Array.prototype.slice.call(document.querySelectorAll(\"" + select_text(js.selector) +
         "\")).forEach(function(e, idx) {e.remove()})";
}
std::string js_text(const js::ShadowClick& js) {
  // A query on the document does not look into shadow trees, so the host is found first and the
  // second query starts from its shadowRoot.
  return "document.querySelector(\"" + select_text(js.host) + "\").shadowRoot.querySelector(\"" +
         select_text(js.selector) + "\").click()";
}
std::string js_text(const js::ShadowRemove& js) {
  return "document.querySelector(\"" + select_text(js.host) + "\").shadowRoot.querySelector(\"" +
         select_text(js.selector) + "\").remove()";
}
// The wrapped form needs the string escapes as well: a() and b() on two lines become
// eval("a()\nb()") with a backslash and an n, and eval sees the line break again. Variables are
// doubled in both forms, since the browser expands them either way.
std::string js_text(const js::Raw& js) {
  if (!has_line_break(js.string) && !could_read_as_option(js.string)) {
    return escape_variables(js.string);
  }
  return "eval(\"" + escape_variables(escape_js_string(js.string)) + "\")";
}

std::string command_text(const command::JsEval& command) {
  std::string text = command.world == JsWorld::kMain ? "jseval -q -w main " : "jseval -q ";
  return text + to_text(command.js);
}
// The visitor needs an overload for every alternative. execute and find_oversized_line both deal
// with a pause before they ask for its text.
std::string command_text(const command::Timeout&) { return {}; }
std::string command_text(const command::Debug& command) {
  std::string text = "message-";
  text += to_text(command.type);
  // "--" ends the options, so that a message such as "-h" is shown rather than read as one.
  text += command.message.starts_with('-') ? " -- \"" : " \"";
  text += escape_variables(escape_message(command.message));
  text += '"';
  return text;
}

}  // namespace

// Works byte by byte, which is sound for UTF-8 because no byte of a multi-byte character equals a
// quote, backslash or line break.
std::string escape_js_string(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        // JavaScript before ES2019 ends a string literal at a raw U+2028 or U+2029. Near the end
        // substr gives fewer than three bytes, which cannot match.
        if (text.substr(i, 3) == kLineSeparator) {
          out += "\\u2028";
          // With the loop's own step this passes the three bytes of the separator.
          i += 2;
        } else if (text.substr(i, 3) == kParagraphSeparator) {
          out += "\\u2029";
          i += 2;
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string escape_message(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        // A CR LF pair counts as one line break, so it gives one blank rather than two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += ' ';
        break;
      case '\n':
        out += ' ';
        break;
      case ';':
        out += ';';
        // Only the gap is filled; the next semicolon is handled on its own turn, so ";;;" gets two
        // separators.
        if (i + 1 < text.size() && text[i + 1] == ';') out += kZeroWidthSpace;
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Copies the text up to each "{", then looks at what stands before the next "}". "see {url}" gives
// "see {{url}}", while "{URL}" is not a known name and stays as it is.
std::string escape_variables(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    size_t close = text.find('}', open + 1);
    bool variable = false;
    if (close != std::string_view::npos) {
      std::string_view name = text.substr(open + 1, close - open - 1);
      for (std::string_view known : kVariables) variable = variable || name == known;
    }
    if (variable) {
      out += '{';
      out.append(text.substr(open, close - open + 1));
      out += '}';
      i = close + 1;
    } else {
      out += '{';
      // Moves past this one brace only, as a variable may start further in: in "{a{url}" the first
      // name read is "a{url", and the second try finds "url".
      i = open + 1;
    }
  }
  out.append(text.substr(i));
  return out;
}

std::string to_text(const Js& js) {
  // The overload is picked at compile time, so a new alternative without its js_text does not
  // build.
  return std::visit([](const auto& action) { return js_text(action); }, js);
}

std::string to_text(const QuteCommand& command) {
  return std::visit([](const auto& variant) { return command_text(variant); }, command);
}

std::optional<std::string> find_oversized_line(const std::vector<QuteCommand>& commands) {
  for (const QuteCommand& command : commands) {
    if (std::holds_alternative<command::Timeout>(command)) continue;
    // The extra byte is the line feed execute adds: a text of 4095 bytes still fits, one of 4096
    // does not.
    size_t bytes = to_text(command).size() + 1;
    if (bytes > kMaxLineBytes) {
      return "A command is too long for qutebrowser to receive in one piece (" +
             std::to_string(bytes) + " bytes, at most " + std::to_string(kMaxLineBytes) +
             "); nothing was sent";
    }
  }
  return std::nullopt;
}

std::optional<Stop> execute(const QuteCommand& command, Fifo& fifo) {
  if (const auto* timeout = std::get_if<command::Timeout>(&command)) {
    uint64_t ms = timeout->milliseconds.value_or(kDefaultPauseMs);
    // Sleep in slices: a pause near 2^64 ms would overflow chrono's signed count.
    constexpr uint64_t kSlice = 24ULL * 60 * 60 * 1000;
    while (ms > 0) {
      // A pause of 100,000,000 ms is slept as 86,400,000 and then 13,600,000. A pause of 0 skips
      // the loop.
      uint64_t slice = ms < kSlice ? ms : kSlice;
      std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int64_t>(slice)));
      ms -= slice;
    }
    return std::nullopt;
  }
  std::string line = to_text(command);
  line += '\n';
  return fifo.write_all(line);
}

Fifo::Opened Fifo::open(const std::string& path) {
  int fd;
  // Opening a FIFO for writing waits for a reader, and a signal may interrupt that wait.
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // Kept at once, because building the message may change errno.
    int error = errno;
    return {Fifo(-1),
            Stop{"Could not open the FIFO \"" + path + "\": " + std::string(os_error(error)), {}}};
  }
  return {Fifo(fd), std::nullopt};
}

Fifo::~Fifo() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<Stop> Fifo::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    // An interrupted write has sent nothing, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      return Stop{"Could not write to the FIFO: " + std::string(os_error(error)), {}};
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return std::nullopt;
}

}  // namespace dc
