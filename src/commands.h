#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/stop.h"

namespace dc {

// The severity of a message in the browser's message area.
class DebugType {
 public:
  enum class Value { kError, kInfo, kWarning };

  static const DebugType Error;
  static const DebugType Info;
  static const DebugType Warning;

  // Reads back exactly the word that to_text writes ("error", "info", "warning");
  // anything else, blanks and capitals included, is nullopt.
  static std::optional<DebugType> try_from(std::string text);

  constexpr Value value() const { return value_; }
  friend constexpr bool operator==(DebugType, DebugType) = default;

 private:
  constexpr explicit DebugType(Value value) : value_(value) {}
  Value value_;
};

inline constexpr DebugType DebugType::Error{DebugType::Value::kError};
inline constexpr DebugType DebugType::Info{DebugType::Value::kInfo};
inline constexpr DebugType DebugType::Warning{DebugType::Value::kWarning};

// JavaScript run in the page. Selectors are evaluated by the page's own engine.
namespace js {
struct Click {
  std::string selector;
  friend bool operator==(const Click&, const Click&) = default;
};
struct ClickAny {
  std::string selector;
  friend bool operator==(const ClickAny&, const ClickAny&) = default;
};
struct Remove {
  std::string selector;
  friend bool operator==(const Remove&, const Remove&) = default;
};
struct RemoveAny {
  std::string selector;
  friend bool operator==(const RemoveAny&, const RemoveAny&) = default;
};
struct Raw {
  std::string string;
  friend bool operator==(const Raw&, const Raw&) = default;
};
// Acts inside the open shadow root of the first element matching `host`: the page dump shows
// only the host of such a dialog, and a closed root is out of reach.
struct ShadowClick {
  std::string host;
  std::string selector;
  friend bool operator==(const ShadowClick&, const ShadowClick&) = default;
};
struct ShadowRemove {
  std::string host;
  std::string selector;
  friend bool operator==(const ShadowRemove&, const ShadowRemove&) = default;
};
}  // namespace js
using Js = std::variant<js::Click, js::ClickAny, js::Remove, js::RemoveAny, js::Raw,
                        js::ShadowClick, js::ShadowRemove>;

// Where the browser runs a script. Its own world shares the page's DOM but not its globals;
// the main world is the page's, where a consent platform's functions live.
enum class JsWorld { kOwn, kMain };

// One command for the browser.
namespace command {
struct JsEval {
  Js js;
  JsWorld world = JsWorld::kOwn;
  friend bool operator==(const JsEval&, const JsEval&) = default;
};
// A pause before the next command; nothing is sent. No number means the default pause.
struct Timeout {
  std::optional<uint64_t> milliseconds;
  friend bool operator==(const Timeout&, const Timeout&) = default;
};
struct Debug {
  DebugType type;
  std::string message;
  friend bool operator==(const Debug&, const Debug&) = default;
};
}  // namespace command
using QuteCommand = std::variant<command::JsEval, command::Timeout, command::Debug>;

inline constexpr uint64_t kDefaultPauseMs = 500;

// Text forms: the exact line the browser receives, without its line feed.
//
// Payloads (selectors, JavaScript, messages) come from rule files and blocklists that users
// share, so each is written such that the browser interprets none of it:
// - a selector is the content of a double-quoted JavaScript string;
// - JavaScript holding a line break, or starting with what the browser would read as an
//   option ("-f PATH" runs a local file), is wrapped in eval("...") so that it stays one line
//   and only runs;
// - a message keeps within its double-quoted argument: its line breaks become blanks, a ";;"
//   is split by U+200B so that it cannot start another command, and one starting with "-"
//   follows a "--" so that it is not read as an option;
// - every {url}-like variable the browser would expand is doubled to {{url}}.
// A payload with none of these characters is inserted byte for byte.
std::string_view to_text(DebugType type);
std::string to_text(const Js& js);
std::string to_text(const QuteCommand& command);

// The longest line, line feed included, that the browser is sure to receive whole. It reads
// the FIFO without blocking and runs whatever it has read as a line, so a longer line can
// arrive in two pieces and its second piece run as a command of its own; a pipe write of up
// to PIPE_BUF (4096) bytes is never split.
inline constexpr size_t kMaxLineBytes = 4096;

// A diagnostic when some command's line is longer than kMaxLineBytes, else nullopt. The driver
// checks the whole list before it sends anything.
std::optional<std::string> find_oversized_line(const std::vector<QuteCommand>& commands);

// Escaping steps of the text forms, exposed for tests and the check tool.
std::string escape_js_string(std::string_view text);
std::string escape_message(std::string_view text);
std::string escape_variables(std::string_view text);

class Fifo;

// Carries out one command: a line on the FIFO, written and complete before returning, or a
// pause. A failed write gives the run's stop.
[[nodiscard]] std::optional<Stop> execute(const QuteCommand& command, Fifo& fifo);

// The browser's FIFO, opened for appending. Each line goes out in a single write() (repeated
// only for a partial write): the browser reads non-blocking and would run a line that arrives
// in two pieces as two commands.
class Fifo {
 public:
  // The FIFO opened, or the stop when it cannot be (`fifo` then has no descriptor).
  struct Opened;
  // Opens `path` for appending, without creating or truncating it.
  static Opened open(const std::string& path);
  explicit Fifo(int fd) : fd_(fd) {}
  ~Fifo();
  // Owns the descriptor: a copy would close it twice.
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;
  Fifo(Fifo&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

  // Writes `bytes` completely; the run's stop when a write fails.
  [[nodiscard]] std::optional<Stop> write_all(std::string_view bytes);

 private:
  int fd_;
};

struct Fifo::Opened {
  Fifo fifo;
  std::optional<Stop> stop;
};

}  // namespace dc
