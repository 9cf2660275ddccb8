/*
 * Checks which entries of a rule directory count as rule files and how FileBlocker lists them. One
 * table, kEntries, drives both halves: make_entries creates its rows on disk, one test classifies
 * each path, and another compares the listing of the same directory with the rows marked as rule
 * files. The remaining listing tests build small directories of their own for a linked, an empty,
 * a missing and an unreadable rule directory. They go through listed_files when a listing is
 * expected and listing_stop when a stop is.
 */
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "file_blocker.h"
#include "rules/rule_directory.h"
#include "support/exactly.h"
#include "support/temp_dir.h"
#include "xml/printable.h"

namespace dc {
namespace {

namespace fs = std::filesystem;
using testing::exactly;
using testing::TempDir;

// What to create on disk for a row. It is kept apart from EntryKind because the name counts too: a
// plain file can end up as a rule file or as one of three kinds of rejected name.
enum class Make {
  kFile,
  kDirectory,
  kLinkToFile,
  kLinkToDirectory,
  kDanglingLink,
  kLinkLoop,
  kFifo
};

struct EntryCase {
  // May hold bytes that are not UTF-8, such as \xFF, so failure messages print it through
  // xml::printable.
  std::string name;
  Make make;
  EntryKind kind;
  std::string reason;
};

// Rows that test the name are regular files, and rows that test the file type have names ending in
// .xml, so just one property decides each result. Adding or removing a kRuleFile row also changes
// the count asserted in KeepsRuleFilesInListingOrder.
const EntryCase kEntries[] = {
    {"b.c.xml", Make::kFile, EntryKind::kRuleFile, ""},
    {"a.tar.xml", Make::kFile, EntryKind::kRuleFile, ""},
    {".c.xml", Make::kFile, EntryKind::kRuleFile, ""},
    {"\xFF.xml", Make::kFile, EntryKind::kRuleFile, ""},
    {"link.xml", Make::kLinkToFile, EntryKind::kRuleFile, ""},
    {".xml", Make::kFile, EntryKind::kNoExtension, "no extension"},
    {"xml", Make::kFile, EntryKind::kNoExtension, "no extension"},
    {"b.c.XML", Make::kFile, EntryKind::kExtensionCase, "extension must be lower-case xml"},
    {"b.c.Xml", Make::kFile, EntryKind::kExtensionCase, "extension must be lower-case xml"},
    {"blocklist.txt", Make::kFile, EntryKind::kOtherExtension, "extension is not xml"},
    {"b.c.xml.bak", Make::kFile, EntryKind::kOtherExtension, "extension is not xml"},
    {"b.c.", Make::kFile, EntryKind::kOtherExtension, "extension is not xml"},
    {"b.c.xm\xFF", Make::kFile, EntryKind::kOtherExtension, "extension is not xml"},
    {"sub.xml", Make::kDirectory, EntryKind::kDirectory, "a directory"},
    {"sublink.xml", Make::kLinkToDirectory, EntryKind::kDirectory, "a directory"},
    {"gone.xml", Make::kDanglingLink, EntryKind::kDanglingLink, "dangling symbolic link"},
    {"loop.xml", Make::kLinkLoop, EntryKind::kCannotExamine,
     "cannot be examined: Too many levels of symbolic links"},
    {"pipe.xml", Make::kFifo, EntryKind::kNotRegularFile, "not a regular file"},
};

// Builds the rule directory of `data` with every entry of kEntries and a target outside it.
void make_entries(const TempDir& data) {
  std::string rules = data / "cookie-blockers";
  // Must come before the loop, since links, FIFOs and subdirectories can only be created in a
  // directory that exists.
  fs::create_directory(rules);
  // The link targets sit beside the rule directory, not in it, so they add no entries of their own
  // to the listing.
  data.write("target.txt", "<click element=\"a\"/>");
  fs::create_directory(data / "target-dir");
  for (const EntryCase& entry : kEntries) {
    std::string path = rules + "/" + entry.name;
    switch (entry.make) {
      case Make::kFile:
        data.write("cookie-blockers/" + entry.name, "");
        break;
      case Make::kDirectory:
        fs::create_directory(path);
        break;
      case Make::kLinkToFile:
        fs::create_symlink(data / "target.txt", path);
        break;
      case Make::kLinkToDirectory:
        fs::create_symlink(data / "target-dir", path);
        break;
      case Make::kDanglingLink:
        // Nothing creates "missing", so the link has no target.
        fs::create_symlink(data / "missing", path);
        break;
      case Make::kLinkLoop:
        // The link points to itself, so following it fails with ELOOP, whose system text is part
        // of the reason in the loop.xml row.
        fs::create_symlink(path, path);
        break;
      case Make::kFifo:
        // Opening a FIFO for reading normally blocks until a writer appears, so this row would
        // hang a classification that opened the entry to look at it.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    }
  }
}

TEST(RuleEntry, ClassifiesNamesAndFileTypes) {
  TempDir data;
  make_entries(data);
  for (const EntryCase& entry : kEntries) {
    EntryClassification got = classify_rule_entry(data / ("cookie-blockers/" + entry.name));
    EXPECT_EQ(got.kind, entry.kind) << xml::printable(entry.name);
    EXPECT_EQ(got.reason, entry.reason) << xml::printable(entry.name);
  }
}

TEST(RuleEntry, SplitsTheStemAtTheLastDot) {
  // Only the last dot counts, so "a.tar.xml" gives "a.tar". A leading dot can belong to the stem,
  // as in ".c.xml", but ".xml" alone has no stem at all.
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"b.c.xml", "b.c"},        {"a.tar.xml", "a.tar"},
      {".c.xml", ".c"},          {"x.xml", "x"},
      {".xml", std::nullopt},    {"xml", std::nullopt},
      {"b.c.XML", std::nullopt}, {"b.xml.txt", std::nullopt},
  };
  for (const auto& [name, stem] : cases) {
    std::optional<std::string_view> got = rule_file_stem(name);
    // A null result stays null in the copy, so a name without a stem is told apart from one with
    // an empty stem.
    EXPECT_EQ(got ? std::optional<std::string>(*got) : std::nullopt, stem) << name;
  }
}

// The names readdir yields, in its order.
std::vector<std::string> listing(const std::string& directory) {
  // The names include "." and "..", which the caller drops because they match no row of kEntries.
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.c_str());
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

// The rule files FileBlocker lists under the data directory `data_dir`.
std::vector<std::string> listed_files(const std::string& data_dir) {
  FileBlocker::Listed listed = FileBlocker::list(data_dir);
  // The message is read only when the check fails, which is just when stop holds a value.
  EXPECT_FALSE(listed.stop.has_value()) << listed.stop->message;
  return listed.blocker ? listed.blocker->files() : std::vector<std::string>{};
}

// The message of the stop FileBlocker gives for the data directory `data_dir`.
std::string listing_stop(const std::string& data_dir) {
  FileBlocker::Listed listed = FileBlocker::list(data_dir);
  EXPECT_FALSE(listed.blocker.has_value());
  // Returning a marker text makes the caller's comparison fail and keeps the lines below from
  // reading an empty optional.
  if (!listed.stop) return "(no stop)";
  EXPECT_FALSE(listed.stop->place.has_value());
  return listed.stop->message;
}

TEST(FileBlockerListing, KeepsRuleFilesInListingOrder) {
  TempDir data;
  make_entries(data);
  std::vector<std::string> expected;
  // The order of readdir is up to the file system, so the expected list is taken from the
  // directory itself and not from the order of the table.
  for (const std::string& name : listing(data / "cookie-blockers")) {
    for (const EntryCase& entry : kEntries) {
      if (entry.name == name && entry.kind == EntryKind::kRuleFile) {
        expected.push_back(data.path() + "/cookie-blockers/" + name);
      }
    }
  }
  // Guards the comparison below: if the entries were not created, two empty lists would match.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(listed_files(data.path()), expected);
  // A trailing separator on the data directory gives the same paths.
  EXPECT_EQ(listed_files(data.path() + "/"), expected);
}

TEST(FileBlockerListing, FollowsALinkedRuleDirectory) {
  TempDir data;
  fs::create_directory(data / "elsewhere");
  data.write("elsewhere/b.c.xml", "");
  fs::create_symlink(data / "elsewhere", data / "cookie-blockers");
  // The path keeps the name of the link and does not show the directory it leads to.
  EXPECT_EQ(listed_files(data.path()), std::vector<std::string>{data / "cookie-blockers/b.c.xml"});
}

TEST(FileBlockerListing, EmptyDirectoryHasNoRuleFiles) {
  TempDir data;
  fs::create_directory(data / "cookie-blockers");
  data.write("cookie-blockers/blocklist.txt", "x\n");
  // A directory without rule files is not an error: listed_files would also fail the test if a
  // stop came back.
  EXPECT_TRUE(listed_files(data.path()).empty());
}

TEST(FileBlockerListing, StopsWithoutARuleDirectory) {
  TempDir data;
  EXPECT_EQ(listing_stop(data.path()), "Cannot find the directory containing the blockers");
  // A regular file in place of the directory gives the same message as nothing there.
  data.write("cookie-blockers", "not a directory");
  EXPECT_EQ(listing_stop(data.path()), "Cannot find the directory containing the blockers");
}

TEST(FileBlockerListingDeathTest, StopsWhenTheDirectoryCannotBeListed) {
#ifdef DC_SANITIZED
  GTEST_SKIP() << "the sanitizer runtime needs free file descriptors at exit";
#endif
  TempDir data;
  fs::create_directory(data / "cookie-blockers");
  // Permissions do not stop root, so the listing is made to fail by using up the descriptors.
  auto without_descriptors = [&data] {
    // With the limit at 16, the highest descriptor a new open can get is 15, so the loop below
    // ends after at most 16 opens.
    rlimit limit{16, 16};
    ::setrlimit(RLIMIT_NOFILE, &limit);
    // The descriptors are left open on purpose; closing one would let the listing open the
    // directory.
    while (::open("/dev/null", O_RDONLY) >= 0) {
    }
    // The child reports the stop it got; the parent compares it.
    std::cerr << listing_stop(data.path()) << "\n";
    // EXPECT_EXIT needs the statement to end the process itself. std::exit does not destroy the
    // locals of the test, so the child does not run the destructor of data.
    std::exit(0);
  };
  // The statement runs in a child process, so the lowered limit and the used-up descriptors do not
  // reach the other tests.
  EXPECT_EXIT(without_descriptors(), ::testing::ExitedWithCode(0),
              exactly("Failed to read folder containing the blockers: Too many open files\n"));
}

}  // namespace
}  // namespace dc
