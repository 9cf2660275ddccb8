#include "support/mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace dc {

namespace {

// The mappings the handler answers for. A run maps one page dump; a few more are room to
// spare, and a call that finds no free entry reads its file instead.
struct Watched {
  std::atomic<uintptr_t> start{0};
  std::atomic<size_t> size{0};
  std::atomic<bool> lost{false};
};
std::array<Watched, 4> watched;
struct sigaction previous_action {};
bool installed = false;

uintptr_t page_size() {
  static const auto size = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

void on_bus_error(int signal, siginfo_t* info, void* /*context*/) {
  // A fault has a kernel code; a SIGBUS sent by kill() or sigqueue() names no address of ours.
  if (info->si_code > 0) {
    auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    uintptr_t page = page_size();
    for (Watched& w : watched) {
      uintptr_t start = w.start.load(std::memory_order_relaxed);
      size_t size = w.size.load(std::memory_order_relaxed);
      if (start == 0 || at < start || at - start >= size) continue;
      uintptr_t from = at & ~(page - 1);
      uintptr_t end = (start + size + page - 1) & ~(page - 1);
      // mmap is a plain system call, safe in a handler; returning reads the zeros.
      void* zeros = ::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
      if (zeros != MAP_FAILED) {
        w.lost.store(true, std::memory_order_relaxed);
        return;
      }
      break;
    }
  }
  // Not a fault of ours: the action there was before, as if this handler had never been set.
  ::sigaction(SIGBUS, &previous_action, nullptr);
  if (info->si_code <= 0) ::raise(signal);
  // A fault recurs when the instruction runs again, and then meets that action.
}

bool install_handler() {
  if (installed) return true;
  struct sigaction action {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, &previous_action) != 0) return false;
  installed = true;
  return true;
}

}  // namespace

char* map_file(int fd, size_t size) {
  if (size == 0 || !install_handler()) return nullptr;
  Watched* entry = nullptr;
  for (Watched& w : watched) {
    if (w.start.load(std::memory_order_relaxed) == 0) {
      entry = &w;
      break;
    }
  }
  if (entry == nullptr) return nullptr;
  // MAP_POPULATE: the pages are read in by one call, not by a fault every 64 KiB.
  void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (p == MAP_FAILED) return nullptr;
  entry->lost.store(false, std::memory_order_relaxed);
  entry->size.store(size, std::memory_order_relaxed);
  entry->start.store(reinterpret_cast<uintptr_t>(p), std::memory_order_relaxed);
  // The handler must see the entry before any read of the mapping can fault.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  return static_cast<char*>(p);
}

void unmap_file(char* data, size_t size) {
  for (Watched& w : watched) {
    if (w.start.load(std::memory_order_relaxed) == reinterpret_cast<uintptr_t>(data)) {
      w.start.store(0, std::memory_order_relaxed);
      w.size.store(0, std::memory_order_relaxed);
    }
  }
  std::atomic_signal_fence(std::memory_order_seq_cst);
  ::munmap(data, size);
}

bool mapped_pages_lost(const char* data) {
  for (const Watched& w : watched) {
    if (w.start.load(std::memory_order_relaxed) == reinterpret_cast<uintptr_t>(data)) {
      return w.lost.load(std::memory_order_relaxed);
    }
  }
  return false;
}

}  // namespace dc
