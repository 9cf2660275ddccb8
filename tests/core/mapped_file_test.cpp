#include "support/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "run/steps.h"
#include "support/file_io.h"
#include "support/temp_dir.h"

namespace {

using dc::testing::TempDir;

// A page of `size` bytes whose bytes are not all alike, so that a byte read from the wrong
// place shows.
std::string page_of(size_t size) {
  std::string page = "<p>";
  while (page.size() < size) page += static_cast<char>('a' + page.size() % 26);
  page.resize(size);
  return page;
}

TEST(MappedFile, ReadsEveryByteOfTheFile) {
  // Below 64 KiB read, from it mapped; a size that ends a page leaves no byte after it.
  const size_t sizes[] = {0, 1, 64 * 1024 - 1, 64 * 1024, 16 * 4096, 100001};
  TempDir dir;
  for (size_t size : sizes) {
    SCOPED_TRACE(size);
    std::string page = page_of(size);
    dc::InputFile::OpenResult opened = dc::InputFile::open(dir.write("page.html", page));
    ASSERT_EQ(opened.error, 0);
    dc::FileBytes bytes;
    ASSERT_EQ(opened.file.map_or_read_all(bytes), 0);
    EXPECT_TRUE(bytes.view() == page);
    EXPECT_FALSE(opened.file.changed_since_mapped());
  }
}

// A page dump cut short while the run reads it: the pages it lost read as zeros rather than
// end the process by SIGBUS, and the run then stops before it sends anything.
TEST(MappedFile, FileCutShortUnderTheMappingReadsZerosAndStopsTheRun) {
  TempDir dir;
  std::string page = "<title>Cut</title>" + page_of(300 * 1024);
  std::string path = dir.write("page.html", page);
  dc::OpenedPageDump opened = dc::open_page_dump(path);
  ASSERT_FALSE(opened.stop);
  dc::ParsedPageDump parsed = dc::parse_page_dump(opened.file);
  ASSERT_FALSE(parsed.stop);
  EXPECT_FALSE(dc::page_dump_changed(opened.file));

  constexpr size_t kKept = 10000;
  ASSERT_EQ(::truncate(path.c_str(), kKept), 0);
  std::string seen;
  for (const dc::html::Document::Text& text : parsed.document->texts()) seen += text.data;
  ASSERT_EQ(seen.size(), page.size() - 3 - 18 + 3);
  // The title's text, then the paragraph's as far as the file still has it, then zeros.
  EXPECT_EQ(seen.substr(0, 3), "Cut");
  size_t kept_text = kKept - 18 - 3;
  EXPECT_EQ(seen.substr(3, kept_text), page.substr(21, kept_text));
  EXPECT_EQ(seen.find_first_not_of('\0', 3 + kept_text), std::string::npos);

  std::optional<dc::Stop> stop = dc::page_dump_changed(opened.file);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->message, "Could not read HTML file: it changed while it was read");
}

TEST(MappedFile, FileWrittenUnderTheMappingHasChanged) {
  TempDir dir;
  std::string path = dir.write("page.html", page_of(200 * 1024));
  dc::InputFile::OpenResult opened = dc::InputFile::open(path);
  dc::FileBytes bytes;
  ASSERT_EQ(opened.file.map_or_read_all(bytes), 0);
  // Past the coarse clock's tick that file times are taken from.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "X", 1, 5), 1);
  ::close(fd);
  EXPECT_TRUE(opened.file.changed_since_mapped());
}

// The handler answers only for faults in the mappings it watches: any other SIGBUS, a fault
// in a mapping of someone else's or a signal sent, ends the process as it would without it:
// by the signal, or where a sanitizer had set its handler before, by its report.
TEST(MappedFileDeathTest, OtherBusErrorsKeepTheirAction) {
#ifdef DC_SANITIZED
  const auto died = ::testing::KilledBySignal(SIGABRT);
  const char* report = "Sanitizer: BUS";
#else
  const auto died = ::testing::KilledBySignal(SIGBUS);
  const char* report = "";
#endif
  TempDir dir;
  std::string path = dir.write("page.html", page_of(200 * 1024));
  dc::InputFile::OpenResult opened = dc::InputFile::open(path);
  dc::FileBytes bytes;
  ASSERT_EQ(opened.file.map_or_read_all(bytes), 0);
  std::string other = dir.write("other.html", page_of(200 * 1024));

  EXPECT_EXIT(::raise(SIGBUS), died, report);
  EXPECT_EXIT(
      {
        int fd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
        void* p = ::mmap(nullptr, 200 * 1024, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED || ::ftruncate(::open(other.c_str(), O_WRONLY), 0) != 0) ::_exit(3);
        volatile const char* last = static_cast<const char*>(p) + 200 * 1024 - 1;
        ::_exit(*last);
      },
      died, report);
}

}  // namespace
