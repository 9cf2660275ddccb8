/*
 * Checks how an element name and its attributes become a command, using two tables of cases. The
 * first table goes through make_command, and the result is compared as the text describe gives,
 * where "none" means that no command came out. The second holds elements that give no command and
 * goes through try_make_command, which also tells the error and the attribute it concerns. The
 * rows share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "describe.h"
#include "rules/rule_file.h"

namespace dc {
namespace {

using testing::describe;

struct CommandCase {
  std::string name;
  AttributeMap attributes;
  std::string expected;
};

// The wait rows fix how a time is read: one leading plus and leading zeros are accepted, blanks
// and other signs are not. 18446744073709551615, the largest 64-bit value, is kept, while one more
// gives pause(). A bad or absent time still yields a command, whereas an unknown debug type yields
// none.
const CommandCase kCommands[] = {
    {"click", {{"element", "#accept"}}, "click(#accept)"},
    {"click", {{"element", "#accept"}, {"class", "x"}}, "click(#accept)"},
    {"click", {{"element", ""}}, "click()"},
    {"click", {}, "none"},
    {"click", {{"Element", "#accept"}}, "none"},
    {"remove", {{"element", ".banner"}}, "remove(.banner)"},
    {"remove", {{"selector", ".banner"}}, "none"},
    {"js", {{"source", "a && b > c\nd"}}, "raw(a && b > c\nd)"},
    {"js", {}, "none"},
    {"wait", {{"time", "250"}}, "pause(250)"},
    {"wait", {{"time", "+250"}}, "pause(250)"},
    {"wait", {{"time", "0"}}, "pause(0)"},
    {"wait", {{"time", "007"}}, "pause(7)"},
    {"wait", {{"time", "18446744073709551615"}}, "pause(18446744073709551615)"},
    {"wait", {{"time", "18446744073709551616"}}, "pause()"},
    {"wait", {{"time", "99999999999999999999"}}, "pause()"},
    {"wait", {{"time", ""}}, "pause()"},
    {"wait", {{"time", " 250"}}, "pause()"},
    {"wait", {{"time", "250 "}}, "pause()"},
    {"wait", {{"time", "-1"}}, "pause()"},
    {"wait", {{"time", "1.5"}}, "pause()"},
    {"wait", {{"time", "1e3"}}, "pause()"},
    {"wait", {{"time", "+"}}, "pause()"},
    {"wait", {{"time", "++1"}}, "pause()"},
    {"wait", {{"time", "\xD9\xA3"}}, "pause()"},  // ARABIC-INDIC DIGIT THREE
    {"wait", {}, "pause()"},
    {"debug", {}, "debug(info, Debug)"},
    {"debug", {{"msg", ""}}, "debug(info, )"},
    {"debug", {{"type", "warning"}, {"msg", "hi"}}, "debug(warning, hi)"},
    {"debug", {{"type", "error"}}, "debug(error, Debug)"},
    {"debug", {{"type", "info"}, {"msg", "a \"b\""}}, "debug(info, a \"b\")"},
    {"debug", {{"type", "Warning"}}, "none"},
    {"debug", {{"type", "warn"}}, "none"},
    {"debug", {{"type", ""}}, "none"},
    {"root", {}, "none"},
    {"Click", {{"element", "a"}}, "none"},
    {"x:click", {{"element", "a"}}, "none"},
    {"", {}, "none"},
};

TEST(MakeCommand, MapsEveryElement) {
  for (const CommandCase& c : kCommands) {
    std::string attributes;
    // Several rows share one element name, so the failure message also lists the attributes to
    // tell them apart.
    for (const auto& [name, value] : c.attributes) attributes += " " + name + "=" + value;
    EXPECT_EQ(describe(make_command(c.name, c.attributes)), c.expected) << c.name << attributes;
  }
}

TEST(MakeCommand, SaysWhyAnElementIsUnusable) {
  struct Case {
    std::string name;
    AttributeMap attributes;
    std::string error;
    // Set only when the value of a present attribute is at fault, as for type="Warning". It stays
    // empty for an unknown element or a missing attribute.
    std::string attribute;
  };
  const Case cases[] = {
      {"foo", {}, "unknown element <foo>", ""},
      {"x:click", {}, "unknown element <x:click>", ""},
      {"click", {}, "<click> needs the attribute \"element\"", ""},
      {"remove",
       {{"Element", "a"}},
       "<remove> needs the attribute \"element\" (found \"Element\"; names are case-sensitive)",
       ""},
      {"js", {{"src", "x()"}}, "<js> needs the attribute \"source\"", ""},
      {"debug",
       {{"type", "Warning"}},
       "severity \"Warning\" is not one of error, info, warning",
       "type"},
  };
  for (const Case& c : cases) {
    CommandResult result = try_make_command(c.name, c.attributes);
    EXPECT_FALSE(result.command.has_value()) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(result.attribute, c.attribute) << c.name;
  }
}

}  // namespace
}  // namespace dc
