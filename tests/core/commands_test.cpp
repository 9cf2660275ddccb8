/*
 * Checks how commands become the lines qutebrowser reads and how those lines are sent. The tables
 * compare to_text with exact strings, first for harmless payloads and then for ones that would
 * break a line, end a command or be expanded by the browser. Lines beyond the length limit are
 * found by find_oversized_line, which looks at the whole list. The execute tests write to a pipe:
 * a command gives its text and a line feed, a pause gives only time, and a failed write comes back
 * as a stop.
 */
#include "commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace dc {
namespace {

// A command and its full text without the line feed, which execute adds.
struct TextCase {
  QuteCommand command;
  std::string text;
};

// The exact bytes of each form, for payloads without characters that need escaping.
TEST(TextForm, PlainPayloadsAreInsertedByteForByte) {
  // Selectors and messages are put in double quotes, so single quotes inside them stay as they
  // are. Raw script goes in unquoted, and when it is empty the space after -q remains. The -w main
  // option stands before the script. A pause has no text, whatever its length.
  const std::vector<TextCase> cases = {
      {command::JsEval{js::Click{"#a"}}, "jseval -q document.querySelector(\"#a\").click()"},
      {command::JsEval{js::ClickAny{".b input[type=checkbox]"}},
       "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".b "
       "input[type=checkbox]\")).forEach(function(e, idx) {e.click()})"},
      {command::JsEval{js::Remove{"#c"}}, "jseval -q document.querySelector(\"#c\").remove()"},
      {command::JsEval{js::RemoveAny{".truste_overlay"}},
       "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".truste_overlay\"))"
       ".forEach(function(e, idx) {e.remove()})"},
      {command::JsEval{js::Raw{"alert(1); x = {a: 1}"}}, "jseval -q alert(1); x = {a: 1}"},
      {command::JsEval{js::Raw{""}}, "jseval -q "},
      {command::JsEval{js::Click{"input[type='checkbox']"}},
       "jseval -q document.querySelector(\"input[type='checkbox']\").click()"},
      {command::Timeout{}, ""},
      {command::Timeout{250}, ""},
      {command::Debug{DebugType::Warning, "Hello"}, "message-warning \"Hello\""},
      {command::Debug{DebugType::Error, "x; y"}, "message-error \"x; y\""},
      {command::Debug{DebugType::Info, ""}, "message-info \"\""},
      {command::JsEval{js::ShadowClick{"#cmpwrapper", ".cmpboxbtnno"}},
       "jseval -q document.querySelector(\"#cmpwrapper\").shadowRoot.querySelector(\"."
       "cmpboxbtnno\").click()"},
      {command::JsEval{js::ShadowRemove{"#host", "[data-x='y'] > .z"}},
       "jseval -q document.querySelector(\"#host\").shadowRoot.querySelector(\"[data-x='y'] > "
       ".z\").remove()"},
      {command::JsEval{js::Raw{"window.UC_UI && UC_UI.denyAllConsents()"}, JsWorld::kMain},
       "jseval -q -w main window.UC_UI && UC_UI.denyAllConsents()"},
      {command::JsEval{js::Click{"#a"}, JsWorld::kMain},
       "jseval -q -w main document.querySelector(\"#a\").click()"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(to_text(c.command), c.text) << c.text;
}

// Payloads from shared rule files reach their target exactly and the browser runs nothing
// else: no line break, no command separator in a message, no variable it would expand.
TEST(TextForm, PayloadsCannotEscapeTheirCommand) {
  // Raw script is wrapped in eval when it has a line break or when its first character after any
  // space is "-", which would be read as an option; "a - b" stays as it is. In messages a line
  // break becomes one space, also for the pair "\r\n", and a leading "-" is preceded by "--". Two
  // semicolons would separate commands, so a zero-width space goes between them: ";;;" receives
  // two. Variables the browser knows have their braces doubled, while {titles} and {url:nope} are
  // left alone.
  const std::vector<TextCase> cases = {
      {command::JsEval{js::Click{"button[aria-label=\"Reject all\"]"}},
       R"(jseval -q document.querySelector("button[aria-label=\"Reject all\"]").click())"},
      {command::JsEval{js::Remove{"a\\b\nc\rd"}},
       R"(jseval -q document.querySelector("a\\b\nc\rd").remove())"},
      {command::JsEval{js::Click{"x\xE2\x80\xA8y\xE2\x80\xA9z"}},
       R"(jseval -q document.querySelector("x\u2028y\u2029z").click())"},
      {command::JsEval{js::Click{"[title='{url}']"}},
       "jseval -q document.querySelector(\"[title='{{url}}']\").click()"},
      {command::JsEval{js::Raw{"a = 1;\nspawn touch x"}},
       R"(jseval -q eval("a = 1;\nspawn touch x"))"},
      {command::JsEval{js::Raw{"s = \"q\"\r\nt = '\\'"}},
       R"(jseval -q eval("s = \"q\"\r\nt = '\\'"))"},
      {command::JsEval{js::Raw{"send({clipboard})"}}, "jseval -q send({{clipboard}})"},
      {command::JsEval{js::Raw{"f({primary}, {url:host})\n"}},
       R"(jseval -q eval("f({{primary}}, {{url:host}})\n"))"},
      {command::Debug{DebugType::Info, "say \"hi\" \\o/"}, R"(message-info "say \"hi\" \\o/")"},
      {command::Debug{DebugType::Info, "a\nb\r\nc\rd"}, "message-info \"a b c d\""},
      {command::Debug{DebugType::Warning, "\";;spawn touch M;;\""},
       "message-warning \"\\\";\xE2\x80\x8B;spawn touch M;\xE2\x80\x8B;\\\"\""},
      {command::Debug{DebugType::Info, ";;;"}, "message-info \";\xE2\x80\x8B;\xE2\x80\x8B;\""},
      {command::JsEval{js::Raw{"-f /home/user/local.js"}},
       R"(jseval -q eval("-f /home/user/local.js"))"},
      {command::JsEval{js::Raw{" -w main x()"}}, R"js(jseval -q eval(" -w main x()"))js"},
      {command::JsEval{js::Raw{"\xE3\x80\x80-f x"}}, "jseval -q eval(\"\xE3\x80\x80-f x\")"},
      {command::JsEval{js::Raw{"a - b"}}, "jseval -q a - b"},
      {command::Debug{DebugType::Info, "-h"}, "message-info -- \"-h\""},
      {command::Debug{DebugType::Info, " -h"}, "message-info \" -h\""},
      {command::Debug{DebugType::Info, "{title} {titles} {url:nope} {{url}"},
       "message-info \"{{title}} {titles} {url:nope} {{{url}}\""},
      {command::JsEval{js::ShadowClick{"#h\"\n{url}", "a\\b\")"}},
       R"js(jseval -q document.querySelector("#h\"\n{{url}}").shadowRoot.querySelector("a\\b\")").click())js"},
      {command::JsEval{js::Raw{"-f /tmp/x.js"}, JsWorld::kMain},
       R"(jseval -q -w main eval("-f /tmp/x.js"))"},
      {command::JsEval{js::Raw{"a;\nspawn x {clipboard}"}, JsWorld::kMain},
       R"(jseval -q -w main eval("a;\nspawn x {{clipboard}}"))"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(to_text(c.command), c.text) << c.text;
}

TEST(EscapeVariables, DoublesOnlyTheBrowsersVariables) {
  // Only the braces directly around a known name are doubled. In "{{url}}" the inner {url} gains a
  // pair and the outer pair stays, giving three on each side. Case and spaces count, so "{URL}"
  // and "{ url}" are unchanged, as are the braces of a JavaScript function.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"{", "{"},
      {"}{", "}{"},
      {"{url", "{url"},
      {"{url}", "{{url}}"},
      {"{url}{url:pretty}", "{{url}}{{url:pretty}}"},
      {"{{url}}", "{{{url}}}"},
      {"{x{clipboard}", "{x{{clipboard}}"},
      {"{URL}", "{URL}"},
      {"{ url}", "{ url}"},
      {"function() {return 1}", "function() {return 1}"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(escape_variables(input), expected) << input;
}

TEST(OversizedLine, OnlyLinesBeyondWhatTheBrowserReadsWholeAreRefused) {
  // "jseval -q " (10) + Raw text + "\n" (1).
  const std::string fits(kMaxLineBytes - 11, 'x');
  EXPECT_EQ(find_oversized_line({command::JsEval{js::Raw{fits}}, command::Timeout{}}),
            std::nullopt);
  EXPECT_EQ(find_oversized_line({command::Timeout{}, command::JsEval{js::Raw{fits + "x"}}}),
            "A command is too long for qutebrowser to receive in one piece (4097 bytes, at most "
            "4096); nothing was sent");
  EXPECT_EQ(find_oversized_line({}), std::nullopt);
}

TEST(DebugType, TryFromAcceptsExactlyTheThreeWords) {
  EXPECT_EQ(DebugType::try_from("error"), DebugType::Error);
  EXPECT_EQ(DebugType::try_from("info"), DebugType::Info);
  EXPECT_EQ(DebugType::try_from("warning"), DebugType::Warning);
  for (const char* rejected : {"Warning", "warn", " info", "info ", "", "ERROR", "infos"}) {
    EXPECT_FALSE(DebugType::try_from(rejected).has_value()) << rejected;
  }
  // Reading back the written form has to give the same type, which keeps the two directions in
  // step.
  for (DebugType type : {DebugType::Error, DebugType::Info, DebugType::Warning}) {
    EXPECT_EQ(DebugType::try_from(std::string(to_text(type))), type);
  }
}

// A pipe takes the place of the FIFO. A test gives the write end to fifo_, executes its commands
// and calls drain last. Nothing is read until then, so the output has to fit in the pipe's buffer,
// or the write would wait forever.
class ExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(fds_), 0); }
  // Only the read end is closed here, as the write end belongs to the Fifo built from it.
  void TearDown() override { ::close(fds_[0]); }

  std::string drain() {
    // Destroying the Fifo closes the write end. Reading reports the end of the data only once no
    // writer is left, so without this the loop below would hang after the last line.
    fifo_.reset();
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds_[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
    return out;
  }

  int fds_[2];
  std::optional<Fifo> fifo_;
};

TEST_F(ExecuteTest, WritesOneLineFeedPerCommandAndNothingForPauses) {
  fifo_.emplace(fds_[1]);
  // An empty script and an empty message are still commands and write their line. A result without
  // a value means that the run may go on.
  EXPECT_FALSE(execute(command::JsEval{js::Raw{""}}, *fifo_).has_value());
  EXPECT_FALSE(execute(command::Timeout{0}, *fifo_).has_value());
  EXPECT_FALSE(execute(command::Debug{DebugType::Info, ""}, *fifo_).has_value());
  EXPECT_EQ(drain(), "jseval -q \nmessage-info \"\"\n");
}

TEST_F(ExecuteTest, PausesForTheTimeoutOrTheDefault) {
  fifo_.emplace(fds_[1]);
  using Clock = std::chrono::steady_clock;
  // A steady clock, since a change of the system time could falsify the measured pause.
  auto start = Clock::now();
  EXPECT_FALSE(execute(command::Timeout{120}, *fifo_).has_value());
  // Only a lower bound is checked, because a busy machine may wake the process later than asked.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(120));
  start = Clock::now();
  EXPECT_FALSE(execute(command::Timeout{}, *fifo_).has_value());
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kDefaultPauseMs));
  EXPECT_EQ(drain(), "");
}

// A write to a FIFO whose reader has gone gives the run's stop (the userscript ignores SIGPIPE).
TEST(Execute, AFailedWriteGivesTheStop) {
  // Built without the fixture, since the read end has to be closed before anything is written.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  // Writing to a pipe without a reader raises SIGPIPE, which would end the test program. Ignored,
  // it lets the write fail with an error that can be reported. The former handler is kept and put
  // back, so other tests are not affected.
  auto previous = ::signal(SIGPIPE, SIG_IGN);
  std::optional<Stop> stop;
  {
    // A scope of its own, so that the Fifo is gone before the signal handler is restored; the stop
    // is declared outside to survive it.
    Fifo fifo(fds[1]);
    stop = execute(command::Debug{DebugType::Info, "x"}, fifo);
  }
  ::signal(SIGPIPE, previous);
  ASSERT_TRUE(stop.has_value());
  EXPECT_EQ(stop->message, "Could not write to the FIFO: Broken pipe");
  // A failed write has no position in a rule file to point to.
  EXPECT_FALSE(stop->place.has_value());
}

}  // namespace
}  // namespace dc
