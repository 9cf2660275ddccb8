// Lines as the browser reads them. The model in fuzz/browser_line.h stands in for qutebrowser's
// command parsing in the fuzz targets; its cases here were each run through qutebrowser 2.5's
// own parser, so the model is checked against the real thing. Then payloads that once came back
// as something else (found by fuzzing) are checked through the model.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "browser_line.h"
#include "command_check.h"
#include "commands.h"

namespace dc::fuzz {
namespace {

struct LineCase {
  std::string line;
  // The command, its options and its argument as qutebrowser runs them; no name: not run.
  std::string name;
  std::vector<std::string> options;
  std::string argument;
};

TEST(BrowserModel, ReadsLinesAsQutebrowserDoes) {
  const LineCase cases[] = {
      {"jseval -q document.querySelector(\"a;;b\").click()",
       "jseval",
       {"-q"},
       "document.querySelector(\"a;;b\").click()"},
      {"jseval -q -f /etc/passwd", "jseval", {"-q", "-f"}, "/etc/passwd"},
      {"jseval -q -- \x01 ] ", "jseval", {"-q"}, "\x01 ]"},
      {"jseval -q \xE2\x80\xA9-x", "jseval", {"-q"}, "\xE2\x80\xA9-x"},
      {"jseval -q \xE2\x80\xA9- . \x06", "", {}, ""},
      {"jseval -q \x1e-z\x1a"
       "f\t( m   ",
       "",
       {},
       ""},
      {"jseval -q ", "", {}, ""},
      {"jseval -q eval(\"-f /etc/passwd\")", "jseval", {"-q"}, "eval(\"-f /etc/passwd\")"},
      {"message-info \"a b\"", "message-info", {}, "a b"},
      {"message-info \"-x\"", "", {}, ""},
      {"message-info \"--\"", "", {}, ""},
      {"message-info \"-5\"", "message-info", {}, "-5"},
      {"message-info \"-x y\"", "message-info", {}, "-x y"},
      {"message-error -- \"-r\"", "message-error", {}, "-r"},
      {"message-error -- \"--\"", "message-error", {}, "--"},
      {"message-info \"a;;b\"", "", {}, ""},
      {"message-info \"a\\\\b\\\"c\"", "message-info", {}, "a\\b\"c"},
      {"message-warning \"{url} {{url}}\"", "message-warning", {}, "<expanded url> {url}"},
  };
  for (const LineCase& c : cases) {
    BrowserReading reading = read_browser_line(c.line);
    if (c.name.empty()) {
      EXPECT_FALSE(reading.command) << c.line;
      continue;
    }
    ASSERT_TRUE(reading.command) << c.line << ": " << reading.error;
    EXPECT_EQ(reading.command->name, c.name) << c.line;
    EXPECT_EQ(reading.command->options, c.options) << c.line;
    EXPECT_EQ(reading.command->argument, c.argument) << c.line;
  }
}

TEST(BrowserModel, SplitsTheFifoAtUniversalNewlines) {
  EXPECT_EQ(split_fifo_lines("a\nb\r\nc\rd").lines, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(split_fifo_lines("a\xE2\x80\xA8"
                             "b\n")
                .lines,
            (std::vector<std::string>{"a\xE2\x80\xA8"
                                      "b"}));
  EXPECT_FALSE(split_fifo_lines("a\xFF\n").error.empty());
}

TEST(BrowserModel, ReadsJavaScriptStringLiterals) {
  EXPECT_EQ(parse_js_string_body(R"(a\"b\\c\n\u2028\x41\u{1F36A}\
d)"),
            "a\"b\\c\n\xE2\x80\xA8"
            "A\xF0\x9F\x8D\xAA"
            "d");
  EXPECT_EQ(parse_js_string_body(R"(\101\0)"), std::string("A\0", 2));
  for (const char* broken : {"a\"b", "a\\", "a\nb", "\\x4", "\\u12", "\\uD800"}) {
    EXPECT_EQ(parse_js_string_body(broken), std::nullopt) << broken;
  }
}

// Payloads that fuzzing found coming back as something else, and their neighbours.
TEST(TextForms, PayloadsReadBackAsMeant) {
  const std::vector<QuteCommand> commands = {
      command::Debug{DebugType::Error, "-r"},
      command::Debug{DebugType::Info, "--"},
      command::Debug{DebugType::Warning, "-h"},
      command::Debug{DebugType::Info, "-tid"},
      command::Debug{DebugType::Info, "a;;;b\r\nc\rd\ne {url} {{title}} \"q\" \\"},
      command::JsEval{js::Raw{"-f /etc/passwd"}},
      command::JsEval{js::Raw{"-- x"}},
      command::JsEval{js::Raw{"\xE2\x80\xA9- . \x06"}},
      command::JsEval{js::Raw{"-\xE2\x80\xA8"
                              "2"}},
      command::JsEval{js::Raw{"\xC2\xA0-x y"}},
      command::JsEval{js::Raw{"if (a) {\n  b();\n}"}},
      command::JsEval{js::Raw{"x = '{url}';;y  "}},
      command::JsEval{js::Click{"a[title=\"x\\\"y\"]\n\xE2\x80\xA8{clipboard}"}},
      command::JsEval{js::RemoveAny{"-x"}},
  };
  for (const QuteCommand& command : commands) {
    std::optional<std::string> fault = command_fault(command);
    EXPECT_EQ(fault, std::nullopt) << *fault;
  }
}

// JavaScript starting with one of U+001C..U+001F, which the browser strips as white space
// before looking for options, is wrapped like any other option-like start (unwrapped,
// "\x1c-f /etc/passwd" reached jseval as two arguments).
TEST(TextForms, JavaScriptStartingWithASeparatorControl) {
  for (const char* text : {"\x1c-f /etc/passwd", "\x1d-x",
                           "\x1e-z\x1a"
                           "f\t( m   ",
                           "\x1f--x y"}) {
    std::optional<std::string> fault = command_fault(command::JsEval{js::Raw{text}});
    EXPECT_EQ(fault, std::nullopt) << *fault;
  }
}

}  // namespace
}  // namespace dc::fuzz
