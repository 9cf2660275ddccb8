// The C++ side of the page runner: the bundle, the file the browser reads it from, and the
// command lines that load it, start a task and show its outcome.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "commands.h"
#include "runner/bundle.h"
#include "runner/delivery.h"
#include "runner/json.h"
#include "runner/task.h"
#include "support/temp_dir.h"

namespace dc::runner {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(RunnerJson, EscapesWhatWouldEndTheStringOrTheLine) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"line\nbreak\r", R"("line\u000abreak\u000d")"},
      {std::string_view("nul\0x", 5), R"("nul\u0000x")"},
      {"\x7f", R"("\u007f")"},
      {"\xE2\x80\xA8 and \xE2\x80\xA9", R"("\u2028 and \u2029")"},
      {"Ablehnen \xE2\x80\xA6 \xC3\xA9", "\"Ablehnen \xE2\x80\xA6 \xC3\xA9\""},
      {"\xE2\x80", "\"\xE2\x80\""},
  };
  for (const Case& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
}

TEST(RunnerCommands, KeepTheTaskInsideItsStringAndOnOneLine) {
  const std::string& name = global_name();
  EXPECT_EQ(to_text(QuteCommand(command::StartRunner{"{\"x\":\"{url};;\n\\\"\"}"})),
            "jseval -q typeof " + name + " === \"object\" && " + name +
                ".start(\"{\\\"x\\\":\\\"{{url}};;\\u000a\\\\\\\"\\\"}\")");
  EXPECT_EQ(to_text(QuteCommand(command::ReportRunner{"r{url}1"})),
            "jseval typeof " + name + " === \"object\" ? " + name +
                ".outcome(\"r{{url}}1\") : \"The page runner left no outcome in this tab: it did "
                "not load, or the page was reloaded or left, or the tab was switched, since it "
                "started\"");
  EXPECT_EQ(guess_task("r\"1", 300), R"({"plan":"guess","run":"r\"1","budget":300})");
  EXPECT_EQ(
      to_text(QuteCommand(command::LoadRunner{"/data/{title}"})),
      "jseval -q --file /data/{{title}}/decline-cookies-runner/runner-" + script_hash() + ".js");
}

TEST(RunnerCommands, ADataDirectoryThatALineCannotNameStopsTheRun) {
  EXPECT_EQ(find_oversized_line({command::LoadRunner{"/data/a\nb"}}),
            "The data directory \"/data/a\nb\" has a line break in its name, so the page runner "
            "cannot be named in a command; nothing was sent");
  EXPECT_TRUE(find_oversized_line({command::LoadRunner{std::string(4100, 'd')}}));
  EXPECT_FALSE(find_oversized_line(runner_commands("/data", guess_task(new_run_id()), "x", 2000)));
}

TEST(RunnerCommands, ARelativeDataDirectoryIsNamedFromHere) {
  std::string path = script_path("data");
  ASSERT_TRUE(path.starts_with('/')) << path;
  EXPECT_TRUE(path.ends_with("/data/decline-cookies-runner/runner-" + script_hash() + ".js"));
}

TEST(RunnerDelivery, WritesTheScriptOnceAndReplacesAnythingElse) {
  testing::TempDir dir;
  std::string data = dir.mkdir("data");
  std::string path = script_path(data);
  ASSERT_FALSE(deliver(data));
  EXPECT_EQ(read_file(path), script());
  struct stat first {};
  ASSERT_EQ(::stat(path.c_str(), &first), 0);
  EXPECT_EQ(first.st_mode & 0777, 0600u);
  ASSERT_FALSE(deliver(data));
  struct stat again {};
  ASSERT_EQ(::stat(path.c_str(), &again), 0);
  EXPECT_EQ(again.st_ino, first.st_ino) << "an intact file is left as it is";

  dir.write("data/decline-cookies-runner/runner-" + script_hash() + ".js", "alert(1)");
  ASSERT_FALSE(deliver(data));
  EXPECT_EQ(read_file(path), script());

  // A link planted as the file is replaced; its target is not written through it.
  std::string target = dir.write("target.txt", "mine");
  ASSERT_EQ(::unlink(path.c_str()), 0);
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
  ASSERT_FALSE(deliver(data));
  EXPECT_EQ(read_file(target), "mine");
  EXPECT_EQ(read_file(path), script());
}

// Writing the current file removes the files of other versions, and nothing else: not a file
// of another name, not a link nor what it points to.
TEST(RunnerDelivery, WritingTheFileRemovesOtherVersionsOnly) {
  testing::TempDir dir;
  std::string data = dir.mkdir("data");
  std::string runners = dir.mkdir("data/decline-cookies-runner");
  std::string older = dir.write("data/decline-cookies-runner/runner-0123456789abcdef.js", "old");
  std::string other = dir.write("data/decline-cookies-runner/runner-notes.js", "mine");
  std::string target = dir.write("kept.js", "mine");
  std::string link = runners + "/runner-fedcba9876543210.js";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  ASSERT_FALSE(deliver(data));
  EXPECT_EQ(read_file(script_path(data)), script());
  struct stat info {};
  EXPECT_NE(::stat(older.c_str(), &info), 0) << "the older version is removed";
  EXPECT_EQ(read_file(other), "mine");
  EXPECT_EQ(::lstat(link.c_str(), &info), 0);
  EXPECT_EQ(read_file(target), "mine");

  // A current file already in place is left, and so is what sits beside it.
  std::string again = dir.write("data/decline-cookies-runner/runner-0123456789abcdee.js", "old");
  ASSERT_FALSE(deliver(data));
  EXPECT_EQ(read_file(again), "old");
}

TEST(RunnerDelivery, RefusesADirectoryThatIsALink) {
  testing::TempDir dir;
  std::string data = dir.mkdir("data");
  std::string elsewhere = dir.mkdir("elsewhere");
  ASSERT_EQ(::symlink(elsewhere.c_str(), (data + "/decline-cookies-runner").c_str()), 0);
  std::optional<Stop> stop = deliver(data);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->message, "Could not open the directory of the page runner's file \"" +
                               script_path(data) + "\": Not a directory");
}

TEST(RunnerDelivery, ADirectoryThatCannotBeWrittenStops) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  testing::TempDir dir;
  std::string locked = dir.mkdir("locked");
  ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
  std::optional<Stop> stop = deliver(locked);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->message, "Could not make the directory of the page runner's file \"" +
                               script_path(locked) + "\": Permission denied");
}

// The bundle starts under node with the few browser globals it reads at load, defines the
// runner under its name and nothing else, and answers before it was given a task.
TEST(RunnerBundle, LoadsAndDefinesOnlyTheRunner) {
#ifndef DC_NODE
  GTEST_SKIP() << "node is not installed";
#else
  testing::TempDir dir;
  std::string bundle = dir.write("runner.js", script());
  std::string probe = dir.write(
      "probe.js",
      "globalThis.HTMLElement = function () {}; HTMLElement.prototype.click = function () {};\n"
      "globalThis.Element = function () {}; Element.prototype.remove = function () {};\n"
      "const before = Object.getOwnPropertyNames(globalThis).length;\n"
      "require('vm').runInThisContext(require('fs').readFileSync(process.argv[2], 'utf8'));\n"
      "const runner = globalThis[process.argv[3]];\n"
      "console.log(Object.getOwnPropertyNames(globalThis).length - before, typeof runner.start,\n"
      "            runner.outcome());\n");
  std::string command =
      std::string(DC_NODE) + " " + probe + " " + bundle + " " + global_name() + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << out;
  EXPECT_EQ(out,
            "1 function The page runner has no outcome for this run in this tab: the page was "
            "reloaded or left, or the tab was switched, since it started\n");
#endif
}

}  // namespace
}  // namespace dc::runner
