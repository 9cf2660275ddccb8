// The userscript under hostile conditions, run as the browser runs it: a FIFO whose reader goes
// away, a full disk, inputs that are directories, FIFOs or devices, and inputs far larger than
// any real page, rule file or blocklist. Every run must end with status 0, or with status 101
// and its diagnostic: never by a signal, a hang or a sanitizer report. The large cases print
// their peak memory and time; only their ending is asserted.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "blocklist_blocker.h"
#include "commands.h"
#include "faults/child.h"
#include "faults/chosen_names.h"
#include "html/document_builder.h"
#include "parse_work.h"
#include "scan_work.h"
#include "support/temp_dir.h"
#include "table_work.h"
#include "xml/printable.h"

namespace dc {
namespace {

constexpr std::string_view kCannotBlock =
    "message-warning \"This website cannot be blocked yet. Please create a issue or pull "
    "request.\"\n";
constexpr size_t kMegabyte = 1 << 20;

class FaultRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.mkdir("data/cookie-blockers");
    fifo_ = dir_.write("fifo.txt", "");
    page_ = dir_.write("page.html", "<!DOCTYPE html><p class=\"banner\">Welcome</p>");
    env_ = {{"QUTE_MODE", "command"},
            {"QUTE_FIFO", fifo_},
            {"QUTE_DATA_DIR", dir_ / "data"},
            {"QUTE_URL", "https://www.example.org/news"},
            {"QUTE_HTML", page_}};
  }

  std::string rules(std::string_view name = "") const {
    return dir_ / ("data/cookie-blockers/" + std::string(name));
  }
  void page(std::string_view html) { dir_.write("page.html", html); }
  void rule_file(std::string_view xml) { dir_.write("data/cookie-blockers/example.org.xml", xml); }
  void blocklist(std::string_view text) { dir_.write("data/cookie-blockers/blocklist.txt", text); }
  std::string received() const { return testing::slurp(fifo_); }

  faults::Ending run(faults::Limits limits = {}) {
    return faults::Child(env_, dir_.path(), limits).wait();
  }

  // Prints what a large run cost, for reading beside the input size.
  static void figures(std::string_view what, size_t input_bytes, const faults::Ending& ending) {
    double input_mb = static_cast<double>(input_bytes) / kMegabyte;
    double rss_mb = static_cast<double>(ending.peak_rss_kb) / 1024;
    std::printf("[ figures  ] %.*s: input %.1f MB, peak RSS %.1f MB (%.2f x input), %.2f s\n",
                static_cast<int>(what.size()), what.data(), input_mb, rss_mb,
                input_mb > 0 ? rss_mb / input_mb : 0.0, ending.seconds);
  }

  testing::TempDir dir_;
  std::string fifo_;
  std::string page_;
  std::map<std::string, std::string> env_;
};

// The ending in one line, for failure messages.
std::string describe(const faults::Ending& e) {
  return "status " + std::to_string(e.status) + ", signal " + std::to_string(e.signal) +
         (e.hung ? ", hung" : "") + ", stderr \"" + e.err + "\"";
}

void expect_stop(const faults::Ending& ending, std::string_view diagnostic) {
  EXPECT_EQ(ending.status, 101) << describe(ending);
  EXPECT_EQ(ending.err, diagnostic) << describe(ending);
}

// Takes the FIFO's bytes after the run: pass received() as a separate statement's result.
void expect_cannot_block(const faults::Ending& ending, const std::string& fifo) {
  EXPECT_EQ(ending.status, 0) << describe(ending);
  EXPECT_EQ(ending.err, "") << describe(ending);
  EXPECT_EQ(fifo, kCannotBlock);
}

// `unit` `n` times.
std::string times(std::string_view unit, int n) {
  std::string out;
  out.reserve(unit.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

// `make(i)` for i from 0 to n - 1, joined.
template <typename Make>
std::string each(int n, Make make) {
  std::string out;
  for (int i = 0; i < n; ++i) out += make(i);
  return out;
}

// Markup that makes the HTML Standard's tree construction do much work for few bytes: storms
// of formatting elements (reconstruction, the adoption agency), tables (foster parenting) and
// foreign content, and the other steps that reach into the middle of the stack of open
// elements or merge attributes. The first three are the shapes that once took gigabytes or
// tens of seconds.
struct HostilePage {
  const char* name;
  std::string html;
};

std::vector<HostilePage> hostile_pages() {
  const std::string attributes = each(200, [](int i) { return " a" + std::to_string(i); });
  return {
      {"64 <b> of 200 attributes in a <p>, then 6,000 paragraphs",
       "<p>" +
           each(64, [&](int i) { return "<b" + attributes + " k=" + std::to_string(i) + ">"; }) +
           times("<p>x</p>", 6000)},
      {"64 <b>, then 400,000 paragraphs",
       "<p>" + each(64, [](int i) { return "<b id=" + std::to_string(i) + ">"; }) +
           times("<p>x</p>", 400000)},
      {"<b>, 40,000 <div>, 40,000 </b>", "<b>" + times("<div>", 40000) + times("</b>", 40000)},
      {"20,000 <b><span>, 20,000 <div>, 20,000 </b>",
       times("<b><span>", 20000) + times("<div>", 20000) + times("</b>", 20000)},
      {"64 <b><i><u> misnested, then 20,000 paragraphs",
       each(64, [](int i) { return "<b id=" + std::to_string(i) + "><i><u>"; }) +
           times("<p>x</b></i></u>y", 20000)},
      {"100,000 <a> never closed", times("<a href=x>x", 100000)},
      {"100,000 <nobr>", times("<nobr>x", 100000)},
      {"3 <b>, 3 <i> misnested 50,000 times", times("<b><i><b><i><b><i></b>x</i>", 50000)},
      {"<table> with 100,000 <b> and characters to foster-parent",
       "<table>" + times("<b>x", 100000)},
      {"<table> with 64 <font>, then 50,000 rows of text",
       "<table>" + each(64, [](int i) { return "<font size=" + std::to_string(i) + ">"; }) +
           times("<tr>x<td>y</td></tr>", 50000)},
      {"20,000 tables nested in cells", times("<table><tr><td><b>", 20000)},
      {"20,000 cells closing formatting", "<table>" + times("<tr><td><b><i>x</td>", 20000)},
      {"50,000 <svg> broken out of by <p>", times("<svg><g><g><g><p>x", 50000)},
      {"<math><mi><svg><desc> 20,000 deep", times("<math><mi><svg><desc><b>", 20000)},
      {"<svg><foreignObject> with formatting, 20,000 deep",
       times("<svg><foreignObject><b><i>x", 20000)},
      {"20,000 <body> and <html> tags with new attributes",
       each(20000,
            [](int i) {
              std::string n = std::to_string(i);
              return "<body b" + n + " c" + n + "><html h" + n + ">";
            })},
      {"<select> with <selectedcontent> and 20,000 selected options",
       "<select><button><selectedcontent></selectedcontent></button>" +
           times("<option selected><b>x</b><i>y</i>", 20000) + "</select>"},
      {"20,000 head elements after </head>", "<head></head>" + times("<style></style>", 20000)},
      {"20,000 forms closed inside their <div>", times("<form><div></form>", 20000)},
      {"20,000 <template> with table modes", times("<template><td><b>x<tr>", 20000)},
  };
}

// Pages that made the recognisers' scan climb to the root from every candidate, to decide its
// hiddenness, its platform's mark of a hidden dialog (hidden_when) or a descendant combinator:
// quadratic on a deep page (a <div hidden> holding nested .cc-window elements took 140 s at
// 1.8 MB). Each nests `depth` candidates, none of which a recogniser may take.
std::vector<HostilePage> hostile_scan_pages(int depth) {
  return {
      {"<div hidden> holding nested .cc-window",
       "<div hidden>" + times("<div class=cc-window>", depth)},
      {"an Osano box without its window", times("<div class=osano-cm-dialog>", depth)},
      {"Klaro without its root", times("<div class=cookie-notice>", depth)},
      {"Didomi without its host", times("<div id=didomi-notice>", depth)},
      {"nested Complianz in a hidden container",
       "<div id=cmplz-cookiebanner-container class=cmplz-hidden>" +
           times("<div class=cmplz-cookiebanner>", depth)},
  };
}

std::string too_long(const QuteCommand& command) {
  return "A command is too long for qutebrowser to receive in one piece (" +
         std::to_string(to_text(command).size() + 1) + " bytes, at most " +
         std::to_string(kMaxLineBytes) + "); nothing was sent\n";
}

bool is_root() { return ::geteuid() == 0; }

// Something other than a regular file, made at a path.
struct FileKind {
  const char* name;
  void (*make)(const std::string& path);
};
const FileKind kNotRegularFiles[] = {
    {"directory", [](const std::string& p) { ::mkdir(p.c_str(), 0700); }},
    {"FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
    {"link to /dev/zero", [](const std::string& p) { (void)::symlink("/dev/zero", p.c_str()); }},
    {"dangling link", [](const std::string& p) { (void)::symlink("missing.xml", p.c_str()); }},
};

TEST_F(FaultRun, ReaderGoneMidRunIsAFatalStopNotSigpipe) {
  std::string fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  env_["QUTE_FIFO"] = fifo;
  // After the first line the run keeps writing for over a second, so some write comes after
  // the reader has gone however slow the machine.
  std::string xml = "<r><debug msg=\"first\"/><wait time=\"300\"/>";
  for (int i = 0; i < 20; ++i) xml += "<debug msg=\"more\"/><wait time=\"50\"/>";
  rule_file(xml + "</r>");

  // Close-on-exec: a copy of the reading end in the child would keep the FIFO from losing it.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  faults::Child child(env_, dir_.path());
  std::string got;
  for (int i = 0; i < 1000 && got.find('\n') == std::string::npos && child.running(); ++i) {
    pollfd p{reader, POLLIN, 0};
    ::poll(&p, 1, 10);
    char buffer[256];
    ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
  }
  ::close(reader);
  faults::Ending ending = child.wait();

  EXPECT_EQ(got, "message-info \"first\"\n");
  EXPECT_EQ(ending.signal, 0) << describe(ending);
  expect_stop(ending, "Could not write to the FIFO: Broken pipe\n");
}

TEST_F(FaultRun, FullDiskIsAFatalStop) {
  struct Case {
    const char* name;
    const char* mode;
    const char* rule_file;  // nullptr: none
  };
  const Case cases[] = {
      {"cannot-block warning", "command", nullptr},
      {"hint-mode warning", "hints", nullptr},
      {"rule file command", "command", "<click element=\"#accept\"/>"},
  };
  env_["QUTE_FIFO"] = "/dev/full";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    env_["QUTE_MODE"] = c.mode;
    std::remove(rules("example.org.xml").c_str());
    if (c.rule_file) rule_file(c.rule_file);
    expect_stop(run(), "Could not write to the FIFO: No space left on device\n");
  }
}

// The wording after the fixed start of the diagnostic is the program's own.
void expect_unreadable_dump(const faults::Ending& ending) {
  EXPECT_EQ(ending.status, 101) << describe(ending);
  EXPECT_EQ(ending.err.rfind("Could not read HTML file: ", 0), 0u) << describe(ending);
  EXPECT_EQ(std::count(ending.err.begin(), ending.err.end(), '\n'), 1) << describe(ending);
}

TEST_F(FaultRun, ADumpThatCannotBeReadStops) {
  env_["QUTE_HTML"] = dir_.mkdir("dump-dir");
  expect_unreadable_dump(run());
  EXPECT_EQ(received(), "");

  if (is_root()) GTEST_SKIP() << "root reads files whatever their permission bits";
  env_["QUTE_HTML"] = page_;
  ASSERT_EQ(::chmod(page_.c_str(), 0), 0);
  expect_stop(run(), "Could not open the HTML file \"" + page_ + "\": Permission denied\n");
  EXPECT_EQ(received(), "");
}

// The browser always writes the page into a regular file. A device would be read without end
// (/dev/zero takes all memory until an allocation fails), and a FIFO blocks as long as a writer
// holds it open, so anything but a regular file has to stop the run before it is read.
TEST_F(FaultRun, ADumpThatIsNotARegularFileStopsBeforeReading) {
  std::string fifo = dir_ / "dump-fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    env_["QUTE_HTML"] = path;
    faults::Ending ending =
        run({.deadline = std::chrono::seconds(60), .address_space = 1ULL << 30});
    expect_unreadable_dump(ending);
    EXPECT_EQ(received(), "");
    std::printf("[ figures  ] dump %s: peak RSS %.1f MB\n", path.c_str(),
                static_cast<double>(ending.peak_rss_kb) / 1024);
  }
}

// Only regular files are rule files; anything else under a rule file's name is passed over, and
// never opened, so a FIFO cannot block the run.
TEST_F(FaultRun, RuleFileNamesThatAreNotFilesArePassedOver) {
  for (const FileKind& c : kNotRegularFiles) {
    SCOPED_TRACE(c.name);
    std::string path = rules("example.org.xml");
    std::filesystem::remove(path);
    c.make(path);
    dir_.write("fifo.txt", "");
    {
      faults::Ending ending = run();
      expect_cannot_block(ending, received());
    }
  }
}

TEST_F(FaultRun, AnUnreadableRuleFileStops) {
  if (is_root()) GTEST_SKIP() << "root reads files whatever their permission bits";
  rule_file("<click element=\"#accept\"/>");
  ASSERT_EQ(::chmod(rules("example.org.xml").c_str(), 0), 0);
  expect_stop(run(), "Could not open the rule file \"" + rules("example.org.xml") +
                         "\": Permission denied\n");
  EXPECT_EQ(received(), "");
}

// A blocklist that cannot be read counts as empty: the page, whose class it would list, is one
// that cannot be blocked yet.
TEST_F(FaultRun, ABlocklistThatCannotBeReadCountsAsEmpty) {
  for (const FileKind& c : kNotRegularFiles) {
    if (std::string_view(c.name) == "dangling link") continue;
    SCOPED_TRACE(c.name);
    std::string path = rules("blocklist.txt");
    std::filesystem::remove(path);
    c.make(path);
    dir_.write("fifo.txt", "");
    {
      faults::Ending ending = run();
      expect_cannot_block(ending, received());
    }
  }

  // A FIFO that a writer holds open without writing: reading it would block for good.
  std::string path = rules("blocklist.txt");
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // A reader and a writer that never writes.
  int writer_side = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer_side, 0);
  dir_.write("fifo.txt", "");
  faults::Ending held = run({.deadline = std::chrono::seconds(20)});
  expect_cannot_block(held, received());
  ::close(writer_side);

  if (!is_root()) {
    std::filesystem::remove(path);
    blocklist("##.banner\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    dir_.write("fifo.txt", "");
    {
      faults::Ending ending = run();
      expect_cannot_block(ending, received());
    }
  }
}

// A rule file or blocklist that never ends (git keeps symbolic links, so a cloned rule collection
// can carry one to /proc/self/pagemap) or is a sparse file of gigabytes is read only up to a
// bound far above any real file: the userscript stops on such a rule file and takes such a
// blocklist as empty, and the check tool reports both; each ends at once rather than after
// minutes. The deadline only keeps a hang from stalling the suite.
TEST_F(FaultRun, EndlessAndHugeFilesAreReadOnlyUpToABound) {
  const FileKind cases[] = {
      {"link to /proc/self/pagemap",
       [](const std::string& p) { ASSERT_EQ(::symlink("/proc/self/pagemap", p.c_str()), 0); }},
      {"20 GB sparse file",
       [](const std::string& p) {
         int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, off_t{20} << 30), 0);
         ::close(fd);
       }},
  };
  const faults::Limits limits{.deadline = std::chrono::seconds(30)};
  const std::vector<std::string> check = {DC_CHECK_TOOL, "--data-dir", dir_ / "data"};
  for (const FileKind& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rule_file = rules("example.org.xml");
    std::string blocklist_file = rules("blocklist.txt");
    std::filesystem::remove(rule_file);
    std::filesystem::remove(blocklist_file);

    c.make(rule_file);
    dir_.write("fifo.txt", "");
    faults::Ending stopped = run(limits);
    EXPECT_FALSE(stopped.hung) << describe(stopped);
    EXPECT_EQ(stopped.status, 101) << describe(stopped);
    EXPECT_EQ(received(), "");
    faults::Ending checked = faults::Child(env_, dir_.path(), limits, check).wait();
    EXPECT_FALSE(checked.hung) << describe(checked);
    EXPECT_EQ(checked.status, 1) << describe(checked);
    std::filesystem::remove(rule_file);

    c.make(blocklist_file);
    page("<p class=\"banner\">Welcome</p>");
    dir_.write("fifo.txt", "");
    faults::Ending ignored = run(limits);
    EXPECT_FALSE(ignored.hung) << describe(ignored);
    expect_cannot_block(ignored, received());
    checked = faults::Child(env_, dir_.path(), limits, check).wait();
    EXPECT_FALSE(checked.hung) << describe(checked);
    EXPECT_EQ(checked.status, 1) << describe(checked);
    EXPECT_NE(checked.out.find(xml::printable(blocklist_file) + ": holds more than 16 MiB"),
              std::string::npos)
        << checked.out;
  }
  // The sparse rule file's message says what is wrong.
  std::filesystem::remove(rules("blocklist.txt"));
  cases[1].make(rules("example.org.xml"));
  expect_stop(run(limits), "The rule file \"" + rules("example.org.xml") +
                               "\" holds more than 8 MiB, the most a rule file may hold\n");
  faults::Ending checked = faults::Child(env_, dir_.path(), limits, check).wait();
  EXPECT_NE(checked.out.find(rules("example.org.xml") +
                             ": the file holds more than 8 MiB, the most a rule file may hold\n"),
            std::string::npos)
      << checked.out;
}

TEST_F(FaultRun, HundredMegabytePage) {
  std::string html = "<!DOCTYPE html><html><body>";
  const std::string block =
      "<div class=\"row\" data-i=\"42\"><p>Some text &amp; an <a href=\"/x?a=1&b=2\">anchor</a>"
      "</p><!-- note --><span id=\"s\">\xC3\xA9t\xC3\xA9</span></div>\n";
  html.reserve(100 * kMegabyte + block.size());
  while (html.size() < 100 * kMegabyte) html += block;
  html += "</body></html>";
  page(html);
  faults::Ending ending = run();
  figures("100 MB page", html.size(), ending);
  expect_cannot_block(ending, received());
}

TEST_F(FaultRun, HundredThousandNestedElements) {
  constexpr int kDepth = 100000;
  std::string html = "<!DOCTYPE html><body>";
  for (int i = 0; i < kDepth; ++i) html += "<div class=\"x\">";
  html += "<span class=\"fc-legitimate-interest-preference-container\"></span>";
  for (int i = 0; i < kDepth; ++i) html += "</div>";
  page(html);
  blocklist("##.x\n");
  faults::Ending ending = run();
  figures("100,000 nested elements", html.size(), ending);
  EXPECT_EQ(ending.status, 0) << describe(ending);
  EXPECT_EQ(received(),
            "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".x\"))"
            ".forEach(function(e, idx) {e.remove()})\n");
}

// The parser reserves address space for its nodes up front, beyond what it uses; under a
// limit on address space (ulimit -v) it must still take the whole page, not give up on it.
TEST_F(FaultRun, AnAddressSpaceLimitStillParsesTheWholePage) {
  std::string html = "<!DOCTYPE html><body>";
  for (int i = 0; i < 100000; ++i) html += "<p class=\"p\">text &amp; more</p>";
  html += "<div class=\"x\"></div>";
  page(html);
  blocklist("##.x\n");
  for (size_t cap : {size_t{256} << 20, size_t{1} << 30}) {
    SCOPED_TRACE(cap >> 20);
    faults::Ending ending = run({.address_space = cap});
    EXPECT_EQ(ending.status, 0) << describe(ending);
    EXPECT_EQ(received(),
              "jseval -q Array.prototype.slice.call(document.querySelectorAll(\".x\"))"
              ".forEach(function(e, idx) {e.remove()})\n");
    dir_.write("fifo.txt", "");
  }
}

TEST_F(FaultRun, RuleFileOfHundredThousandElements) {
  constexpr int kElements = 100000;
  std::string xml = "<?xml version=\"1.0\"?>\n<rules>\n";
  for (int i = 0; i < kElements; ++i) {
    xml += "  <click element=\"#b" + std::to_string(i) + "\"/>\n";
  }
  xml += "</rules>\n";
  rule_file(xml);
  faults::Ending ending = run();
  figures("rule file of 100,000 elements", xml.size(), ending);
  EXPECT_EQ(ending.status, 0) << describe(ending);
  std::string fifo = received();
  EXPECT_EQ(std::count(fifo.begin(), fifo.end(), '\n'), kElements);
  EXPECT_EQ(fifo.substr(0, fifo.find('\n') + 1),
            "jseval -q document.querySelector(\"#b0\").click()\n");
  EXPECT_TRUE(fifo.ends_with("jseval -q document.querySelector(\"#b99999\").click()\n"));
}

TEST_F(FaultRun, MillionLineBlocklist) {
  constexpr int kLines = 1000000;
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    text += (i % 2 == 0 ? "##.c" : "###i") + std::to_string(i) + "\n";
  }
  blocklist(text);
  page("<div id=\"i1\"></div><p class=\"a c999998 b\"></p>");
  faults::Ending ending = run();
  figures("1,000,000-line blocklist", text.size(), ending);
  EXPECT_EQ(ending.status, 0) << describe(ending);
  EXPECT_EQ(received(),
            "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"#i1, .c999998\"))"
            ".forEach(function(e, idx) {e.remove()})\n");
}

// The work the parser does on each hostile page stays within fixed multiples of the page.
TEST(HostileMarkup, ParseWorkStaysProportionalToThePage) {
  for (const HostilePage& p : hostile_pages()) {
    SCOPED_TRACE(p.name);
    html::Document document = html::dom::parse(p.html);
    EXPECT_EQ(fuzz::excess_work(document.stats(), p.html.size()), "");
  }
}

// Each hostile page, read by the userscript as the browser runs it, ends normally within a
// gigabyte of address space.
TEST_F(FaultRun, HostileMarkupEndsNormally) {
  for (const HostilePage& p : hostile_pages()) {
    SCOPED_TRACE(p.name);
    page(p.html);
    dir_.write("fifo.txt", "");
    faults::Ending ending = run({.address_space = size_t{1} << 30});
    figures(p.name, p.html.size(), ending);
    expect_cannot_block(ending, received());
  }
}

// Pages and blocklists of names chosen to fall on one slot of the tables as they once were
// (faults/chosen_names.h), each beside names of no pattern: 400,000 classes of one element,
// 100,000 ids, 100,000 blocklist lines.
struct ChosenNames {
  const char* name;
  std::vector<std::string> names;
};

std::vector<ChosenNames> chosen_page_names() {
  return {{"400,000 chosen class names", faults::names_for_former_index(400000)},
          {"100,000 chosen ids", faults::names_for_former_index(100000)},
          {"400,000 class names of no pattern", faults::plain_names(400000)},
          {"100,000 ids of no pattern", faults::plain_names(100000)}};
}

std::string page_of(const ChosenNames& c) {
  std::string page = "<!DOCTYPE html><p class=\"";
  if (std::string_view(c.name).find("class") != std::string_view::npos) {
    for (const std::string& name : c.names) page += name + " ";
    return page + "\">x</p>";
  }
  page = "<!DOCTYPE html>";
  for (const std::string& name : c.names) page += "<i id=" + name + ">x</i>";
  return page;
}

std::string blocklist_of(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += "##." + name + "\n";
  return text;
}

TEST(ChosenNames, TheIndexWalksInProportionToItsNames) {
  for (const ChosenNames& c : chosen_page_names()) {
    SCOPED_TRACE(c.name);
    html::Document document = html::Document::parse(page_of(c));
    for (const std::string& name : c.names) {
      ASSERT_TRUE(document.first_with_id(name) != html::kNone ||
                  document.first_with_class(name) != html::kNone)
          << name;
    }
    EXPECT_EQ(document.first_with_class("absent"), html::kNone);
    html::IndexWork work = document.index_work();
    EXPECT_GE(work.operations, c.names.size());
    EXPECT_EQ(fuzz::excess_table_work("index", work.operations, work.slots_walked), "");
  }
}

TEST(ChosenNames, TheBlocklistWalksInProportionToItsNames) {
  for (const auto& names :
       {faults::names_for_former_name_set(100000), faults::plain_names(100000)}) {
    std::string text = blocklist_of(names);
    BlockedNames blocked = parse_blocklist(text);
    ASSERT_EQ(blocked.blocked_classes.size(), names.size());
    for (const std::string& name : names) ASSERT_TRUE(blocked.blocked_classes.contains(name));
    const NameSet::Work& work = blocked.blocked_classes.work();
    EXPECT_EQ(fuzz::excess_table_work("blocklist", work.operations, work.slots_walked), "")
        << names.front();
  }
}

// The same, read by the userscript as the browser runs it: each ends as its page of names of
// no pattern does (figures printed side by side).
TEST_F(FaultRun, ChosenNamesEndNormally) {
  for (const ChosenNames& c : chosen_page_names()) {
    SCOPED_TRACE(c.name);
    std::string html = page_of(c);
    page(html);
    dir_.write("fifo.txt", "");
    faults::Ending ending = run();
    figures(c.name, html.size(), ending);
    expect_cannot_block(ending, received());
  }
  struct ListCase {
    const char* name;
    std::vector<std::string> names;
  };
  const ListCase lists[] = {
      {"100,000 chosen blocklist lines", faults::names_for_former_name_set(100000)},
      {"100,000 blocklist lines of no pattern", faults::plain_names(100000)}};
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.name);
    std::string text = blocklist_of(c.names);
    blocklist(text);
    page("<p class=\"" + c.names.back() + "\">x</p>");
    dir_.write("fifo.txt", "");
    faults::Ending ending = run();
    figures(c.name, text.size(), ending);
    EXPECT_EQ(ending.status, 0) << describe(ending);
    EXPECT_EQ(received(), "jseval -q Array.prototype.slice.call(document.querySelectorAll(\"." +
                              c.names.back() + "\")).forEach(function(e, idx) {e.remove()})\n");
  }
}

// The recognisers' work on each page that once made their scan quadratic stays within a fixed
// multiple of the page's elements.
TEST(HostileMarkup, RecogniserScanWorkStaysProportionalToThePage) {
  for (const HostilePage& p : hostile_scan_pages(2000)) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(fuzz::excess_scan_work(html::Document::parse(p.html), "https://www.example.org/"),
              "");
  }
}

// The same pages at two megabytes, run as the browser runs the userscript, each printed beside
// a flat page of its size (a deep page cost 8,000 times a flat one while the scan climbed).
TEST_F(FaultRun, HostileScanPagesEndNormally) {
  for (const HostilePage& p : hostile_scan_pages(80000)) {
    SCOPED_TRACE(p.name);
    std::string flat = times("<div></div>", static_cast<int>(p.html.size() / 11));
    page(flat);
    dir_.write("fifo.txt", "");
    faults::Ending flat_ending = run();
    expect_cannot_block(flat_ending, received());
    page(p.html);
    dir_.write("fifo.txt", "");
    faults::Ending ending = run();
    figures(p.name, p.html.size(), ending);
    std::printf("[ figures  ] %s: %.2f x a flat page of its size (%.3f s)\n", p.name,
                flat_ending.seconds > 0 ? ending.seconds / flat_ending.seconds : 0.0,
                flat_ending.seconds);
    expect_cannot_block(ending, received());
  }
}

// Values of a megabyte: on the page they are only looked at; as a payload they would make a
// line the browser cannot receive whole, which stops the run before anything is sent.
TEST_F(FaultRun, MegabyteValues) {
  const std::string big(kMegabyte, 'a');
  {
    SCOPED_TRACE("page attributes");
    page("<div id=\"" + big + "\" class=\"" + big + " banner\" data-x='" + big + "'></div>");
    faults::Ending ending = run();
    figures("page with 1 MB attribute values", 3 * big.size(), ending);
    expect_cannot_block(ending, received());
  }
  struct Case {
    const char* name;
    std::string rule_file;  // empty: none
    std::string blocklist;
    QuteCommand command;
  };
  const Case cases[] = {
      {"click selector", "<click element=\"" + big + "\"/>", "", command::JsEval{js::Click{big}}},
      {"js source", "<js source=\"" + big + "\"/>", "", command::JsEval{js::Raw{big}}},
      {"debug message", "<debug msg=\"" + big + "\"/>", "", command::Debug{DebugType::Info, big}},
      {"blocklist class", "", "##." + big + "\n", command::JsEval{js::RemoveAny{"." + big}}},
  };
  page("<div class=\"" + big + "\"></div>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(rules("example.org.xml"));
    std::filesystem::remove(rules("blocklist.txt"));
    if (!c.rule_file.empty()) rule_file(c.rule_file);
    if (!c.blocklist.empty()) blocklist(c.blocklist);
    dir_.write("fifo.txt", "");
    faults::Ending ending = run();
    figures(std::string("1 MB ") + c.name, kMegabyte, ending);
    expect_stop(ending, too_long(c.command));
    EXPECT_EQ(received(), "");
  }
}

}  // namespace
}  // namespace dc
