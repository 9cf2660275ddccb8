/*
 * Checks how a rule file is read into commands, and how a reading error becomes a stop. Most tests
 * write a small file, pass it to read_rule_file and compare the text dump makes of the result: the
 * commands first, then the error with its kind and place. This lets the tables hold plain strings
 * for both outcomes. The stop tests hand the error of a failed read, or one built by hand, to
 * rule_file_stop and check the message and the place separately.
 */
#include "rules/rule_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "describe.h"
#include "support/temp_dir.h"
#include "xml/printable.h"

namespace dc {
namespace {

using testing::describe;
using testing::TempDir;

std::string kind_name(RuleFileError::Kind kind) {
  // There is no default case, so a compiler that checks enum switches can point out a kind that
  // was added but not named here.
  switch (kind) {
    case RuleFileError::Kind::kOpen:
      return "open";
    case RuleFileError::Kind::kTooLarge:
      return "too-large";
    case RuleFileError::Kind::kRead:
      return "read";
    case RuleFileError::Kind::kMarkup:
      return "markup";
    case RuleFileError::Kind::kAttribute:
      return "attribute";
    case RuleFileError::Kind::kElementName:
      return "element-name";
    case RuleFileError::Kind::kAttributeText:
      return "attribute-text";
    case RuleFileError::Kind::kCommand:
      return "command";
  }
  return "?";
}

// The commands of a rule file, then its error if it has one: "click(a) command@3:1 ...".
std::string dump(const RuleFileResult& result) {
  std::string out;
  for (const QuteCommand& command : result.commands) {
    // The blank goes only between parts, so a file without commands or error dumps as an empty
    // string and a lone error has no blank before it.
    if (!out.empty()) out += " ";
    out += describe(command);
  }
  if (result.error) {
    if (!out.empty()) out += " ";
    // An error that belongs to no position in the text shows as 0:0, as for a file that cannot be
    // opened.
    out += kind_name(result.error->kind) + "@" + std::to_string(result.error->position.line) + ":" +
           std::to_string(result.error->position.column) + " " + result.error->message;
  }
  return out;
}

struct FileCase {
  // Written out as a C string, so a row cannot hold a NUL byte: the content would end there.
  const char* content;
  const char* expected;
};

// There is no root element here, so the same text can be tested both bare and wrapped in one. The
// remove line uses single quotes because its value contains double quotes.
constexpr char kFiveCommands[] =
    "<click element=\"#consent .reject\"/>\n"
    "<wait time=\"250\"/>\n"
    "<remove element='div[class=\"overlay\"]'/>\n"
    "<js source=\"document.body.style.overflow = 'auto'\"/>\n"
    "<debug type=\"warning\" msg=\"Banner removed\"/>\n";

// What dump gives for kFiveCommands; the two have to be changed together.
constexpr char kFiveDescribed[] =
    "click(#consent .reject) pause(250) remove(div[class=\"overlay\"]) "
    "raw(document.body.style.overflow = 'auto') debug(warning, Banner removed)";

// Columns count from 1 and point at the part at fault. In the row with the repeated attribute,
// "<click" fills columns 1 to 6 and the first attribute 8 to 18, so the second name starts at 20.
// A bad value is reported at its first byte after the quote, as in 1:22 for "Warning". A fault of
// the element as a whole, such as a missing attribute, is reported at its "<".
const FileCase kFiles[] = {
    {"", ""},
    {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- only -- comments -->\n", ""},
    {"<rules>\n</rules>\n", ""},
    {"<rules>", ""},
    // Start tags are never commands, whatever their name; what they hold still counts.
    {"<click element=\"a\"><wait time=\"1\"/></click>", "pause(1)"},
    {"<rules checked><click element=\"a\"/></rules>", "click(a)"},
    // Raw attribute bytes: no reference expanded, '>' and line breaks kept.
    {"<js source=\"a &amp;&amp; b > c\nd()\"/>", "raw(a &amp;&amp; b > c\nd())"},
    {"<js source=\"if (a < b && c) d()\"/>", "raw(if (a < b && c) d())"},
    {"<click element=\"a\" data-note=\"x\"/>", "click(a)"},
    // Nothing outside command elements is decoded.
    {"<r a=\"\xFF\">\xFF<!-- \xFF --><click element=\"a\"/></r>", "click(a)"},
    // The first fault ends the file; the commands before it are what was read up to there.
    {"<r>\n  <click element=\"a\"/>\n  <wait/>\n  <remove/>\n</r>",
     "click(a) pause() command@4:3 <remove> needs the attribute \"element\""},
    {"<rules/>", "command@1:1 unknown element <rules>"},
    {"<x:click element=\"a\"/>", "command@1:1 unknown element <x:click>"},
    {"<click Element=\"a\"/>",
     "command@1:1 <click> needs the attribute \"element\" (found \"Element\"; names are "
     "case-sensitive)"},
    {"<debug msg=\"m\" type=\"Warning\"/>",
     "command@1:22 severity \"Warning\" is not one of error, info, warning"},
    {"<click element=\"a\" element=\"b\"/>", "attribute@1:20 attribute \"element\" repeated"},
    {"<wait time=250/>", "attribute@1:12 value of attribute \"time\" is not quoted"},
    {"<r></s>", "markup@1:4 mismatched end tag: expected </r>, found </s>"},
    {"</r>", "markup@1:1 end tag </r> with no open element"},
    {"<\xFF/>", "element-name@1:1 element name \"\\xFF\" is not valid UTF-8"},
    {"<click element=\"\xC3\"/>",
     "attribute-text@1:17 value of attribute \"element\" is not valid UTF-8"},
    {"<click \xFF=\"a\"/>", "attribute-text@1:8 attribute name \"\\xFF\" is not valid UTF-8"},
};

TEST(ReadRuleFile, MapsCommandElementsInFileOrder) {
  TempDir dir;
  // The root element must add nothing to the result: <rules> is a start tag here, while <rules/>
  // would be an unknown command.
  std::string path = dir.write("five.xml", std::string("<rules>\n") + kFiveCommands + "</rules>");
  EXPECT_EQ(dump(read_rule_file(path)), kFiveDescribed);
  // The same elements without a root element.
  path = dir.write("bare.xml", kFiveCommands);
  EXPECT_EQ(dump(read_rule_file(path)), kFiveDescribed);
}

TEST(ReadRuleFile, ReportsTheFirstFaultWithItsPlace) {
  TempDir dir;
  for (const FileCase& c : kFiles) {
    std::string path = dir.write("case.xml", c.content);
    EXPECT_EQ(dump(read_rule_file(path)), c.expected) << xml::printable(c.content);
  }
}

TEST(ReadRuleFile, ReportsAFileThatCannotBeOpened) {
  TempDir dir;
  RuleFileResult result = read_rule_file(dir / "missing.xml");
  ASSERT_TRUE(result.error.has_value());
  EXPECT_EQ(dump(result), "open@0:0 cannot open the file: No such file or directory");
  // The system error number is kept next to the text, so a caller can tell the cause without
  // parsing the message.
  EXPECT_EQ(result.error->os_error, ENOENT);
  // On Linux a directory can be opened for reading and fails only at the first read, hence the
  // kind "read" and not "open".
  EXPECT_EQ(dump(read_rule_file(dir.path())), "read@1:1 read error: Is a directory");
}

// A rule file is read to its end before anything is sent, so the reading stops at a bound far
// above any real file: a file that never ends or a sparse one of gigabytes ends the read early.
TEST(ReadRuleFile, ReadsAtMostTheLimit) {
  TempDir dir;
  std::string content = "<click element=\"a\"/>";
  // Blanks after the element fill the file to exactly the limit, which must still read without an
  // error.
  content.resize(kMaxRuleFileBytes, ' ');
  EXPECT_EQ(dump(read_rule_file(dir.write("limit.xml", content))), "click(a)");
  // One byte more is too much, yet the command read before the limit is still returned ahead of
  // the error.
  content += ' ';
  EXPECT_EQ(dump(read_rule_file(dir.write("over.xml", content))),
            "click(a) too-large@0:0 the file holds more than 8 MiB, the most a rule file may hold");

  std::string sparse = dir / "sparse.xml";
  // Makes a file of 20 GiB that takes up almost no disk space. The shift is done in off_t because
  // 20 << 30 does not fit a 32-bit int.
  ASSERT_EQ(::truncate(dir.write("sparse.xml", "").c_str(), off_t{20} << 30), 0);
  EXPECT_EQ(dump(read_rule_file(sparse)),
            "too-large@0:0 the file holds more than 8 MiB, the most a rule file may hold");
  std::string endless = dir / "endless.xml";
  // Files under /proc report a size of 0, so a limit judged by the reported size alone would not
  // end this read.
  ASSERT_EQ(::symlink("/proc/self/pagemap", endless.c_str()), 0);
  RuleFileResult result = read_rule_file(endless);
  // Only the presence of an error is checked, not its kind or its text.
  ASSERT_TRUE(result.error.has_value());
}

TEST(ReadRuleFile, ReadsTheExampleRuleFile) {
  RuleFileResult result = read_rule_file(DC_SOURCE_DIR "/examples/rules/example.org.xml");
  // The whole example file is compared, including the line breaks and indentation inside the js
  // source, so an edit to that file needs the same edit here.
  EXPECT_EQ(dump(result),
            "click(#consent-banner button.settings) pause(300) "
            "click(#consent-layer button[data-action=\"reject-all\"]) pause() "
            "remove(div.consent-backdrop) "
            "raw(\n"
            "    const body = document.body;\n"
            "    if (body && body.classList.contains('no-scroll')) "
            "body.classList.remove('no-scroll');\n"
            "    document.documentElement.style.overflow = '';\n"
            "  ) "
            "debug(info, example.org: consent refused)");
}

// The stop for the first error of the rule file at `path`.
Stop stop_for(const std::string& path) {
  RuleFileResult result = read_rule_file(path);
  // A file that reads without error gives a marker text, so the caller's comparison fails and the
  // empty error is not read.
  if (result.ok()) return {"(no error)", std::nullopt};
  return rule_file_stop(path, *result.error);
}

TEST(RuleFileStop, GivesTheFileMessageAndThePlace) {
  TempDir dir;
  // These faults are of the markup, command, attribute and element-name kinds, which share one
  // message and carry a place. An element name that is not UTF-8 belongs here, whereas bad text in
  // an attribute has a message of its own.
  for (const char* content : {"<r></s>", "<click/>", "<debug type=\"warn\"/>", "<rules/>",
                              "<click element=\"a\" element=\"b\"/>", "<\xFF/>"}) {
    std::string path = dir.write("b.c.xml", content);
    RuleFileResult result = read_rule_file(path);
    ASSERT_FALSE(result.ok()) << xml::printable(content);
    Stop stop = rule_file_stop(path, *result.error);
    EXPECT_EQ(stop.message, "Could not parse file \"" + path + "\"") << xml::printable(content);
    const RuleFileError& error = *result.error;
    // The expected place is built from the error itself, so this fixes only the layout: "<r></s>"
    // gives the path followed by ":1:4: " and the error message. The positions themselves are
    // checked through kFiles.
    EXPECT_EQ(stop.place, path + ":" + std::to_string(error.position.line) + ":" +
                              std::to_string(error.position.column) + ": " + error.message)
        << xml::printable(content);
  }
}

TEST(RuleFileStop, HasOwnMessagesWithoutPlaceForOpenSizeAndEncoding) {
  TempDir dir;
  std::string missing = dir / "gone.xml";
  Stop stop = stop_for(missing);
  EXPECT_EQ(stop.message,
            "Could not open the rule file \"" + missing + "\": No such file or directory");
  EXPECT_EQ(stop.place, std::nullopt);
  std::string path = dir.write("b.c.xml", "<r>\n  <click element=\"\xFF\"/>\n</r>");
  stop = stop_for(path);
  EXPECT_EQ(stop.message, "The rule file \"" + path +
                              "\" has text that is not valid UTF-8 at line 2, column 19: value of "
                              "attribute \"element\" is not valid UTF-8");
  // The message already names line and column, so there is no separate place.
  EXPECT_EQ(stop.place, std::nullopt);
  std::string sparse = dir.write("large.xml", "");
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{20} << 30), 0);
  stop = stop_for(sparse);
  EXPECT_EQ(stop.message, "The rule file \"" + sparse +
                              "\" holds more than 8 MiB, the most a rule file may hold");
  EXPECT_EQ(stop.place, std::nullopt);
}

TEST(ReadRuleFile, ReturnsTheCommandsOfAGoodFile) {
  TempDir dir;
  RuleFileResult result = read_rule_file(dir.write("b.c.xml", kFiveCommands));
  EXPECT_TRUE(result.ok());
  // One command for each line of kFiveCommands.
  EXPECT_EQ(result.commands.size(), 5u);
}

TEST(RuleFileStop, EscapesThePath) {
  // Quotes, backslashes and control characters are escaped, while valid UTF-8 such as \xC3\xA9
  // stays as it is and a lone \xFF is escaped. The third path is given with its length of 11
  // because a string built from a plain literal would end at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"/data/cookie-blockers/b.c.xml", "/data/cookie-blockers/b.c.xml"},
      {"/d/a\\b\"c'd.xml", "/d/a\\\\b\\\"c\\'d.xml"},
      {std::string("/d/\0\t\n\r.xml", 11), "/d/\\0\\t\\n\\r.xml"},
      {"/d/\x1B[31m\x7F.xml", "/d/\\x1B[31m\\x7F.xml"},
      {"/d/caf\xC3\xA9\xFF.xml", "/d/caf\xC3\xA9\\xFF.xml"},
  };
  // Built by hand so that no file has to exist under these paths. The position {3, 7} comes back
  // as ":3:7:" in the place.
  const RuleFileError error{RuleFileError::Kind::kMarkup, {3, 7}, "unexpected end tag", 0};
  for (const auto& [path, shown] : cases) {
    Stop stop = rule_file_stop(path, error);
    EXPECT_EQ(stop.message, "Could not parse file \"" + shown + "\"") << shown;
    // The message is compared with the text in the table but the place with xml::printable, so the
    // two need not escape a path in the same way.
    EXPECT_EQ(stop.place, xml::printable(path) + ":3:7: unexpected end tag") << shown;
  }
}

}  // namespace
}  // namespace dc
