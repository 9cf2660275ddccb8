#include "html/arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace dc::html {

namespace dom {

Arena::~Arena() {
  if (base_ == nullptr) return;
#ifdef DC_ASAN
  // The shadow outlives the mapping: whatever the system maps here next starts addressable.
  ASAN_UNPOISON_MEMORY_REGION(base_, committed_);
#endif
  munmap(base_, capacity_);
}

namespace {

constexpr int kReserveFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;

// `size` bytes of address space at a multiple of `align`, null where there is none. First
// twice what is needed, so that such a start lies within it, the rest given back at once; where
// the process may not take that much address space (a limit on it), the aligned starts below
// where the system would place the range, one by one.
char* reserve_aligned(size_t size, size_t align) {
  void* p = mmap(nullptr, size + align, PROT_NONE, kReserveFlags, -1, 0);
  if (p != MAP_FAILED) {
    auto start = reinterpret_cast<uintptr_t>(p);
    uintptr_t aligned = (start + align - 1) & ~static_cast<uintptr_t>(align - 1);
    if (aligned > start) munmap(p, aligned - start);
    if (uintptr_t end = start + size + align; end > aligned + size) {
      munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    }
    return reinterpret_cast<char*>(aligned);
  }
  void* probe = mmap(nullptr, size, PROT_NONE, kReserveFlags, -1, 0);
  if (probe == MAP_FAILED) return nullptr;
  munmap(probe, size);
  uintptr_t candidate = reinterpret_cast<uintptr_t>(probe) & ~static_cast<uintptr_t>(align - 1);
  constexpr int kTries = 64;
  for (int i = 0; i < kTries && candidate >= align; ++i, candidate -= align) {
    void* q = mmap(reinterpret_cast<void*>(candidate), size, PROT_NONE,
                   kReserveFlags | MAP_FIXED_NOREPLACE, -1, 0);
    if (q == reinterpret_cast<void*>(candidate)) return static_cast<char*>(q);
    // A kernel that takes the address only as a hint may have put the range elsewhere.
    if (q != MAP_FAILED) munmap(q, size);
  }
  return nullptr;
}

}  // namespace

void Arena::reserve(size_t capacity) {
  if (base_ != nullptr) return;
  constexpr size_t kPage = 4096;
  capacity = std::clamp<size_t>((capacity + kPage - 1) & ~(kPage - 1), kFirstCommit, kMaxCapacity);
  // Only address space: nothing is charged until a piece is made writable.
  for (; capacity >= kFirstCommit; capacity /= 2) {
    if (char* p = reserve_aligned(capacity, kMaxCapacity)) {
      base_ = p;
      capacity_ = capacity;
      // Huge pages where the system gives them on request: a large page's arena then takes
      // a fault per 2 MiB instead of one per 4 KiB, which is a fifth of the parse of a 10 MB
      // page. A hint only; without it the arena works as before.
      madvise(base_, capacity_, MADV_HUGEPAGE);
      return;
    }
  }
}

void Arena::set_page(std::string_view page) {
  if (next_ == nullptr) allocate(0, 1);
  header()->page = page.data();
  header()->page_size = page.size();
  page_ = reinterpret_cast<uintptr_t>(page.data());
  page_size_ = page.size();
}

uint32_t Arena::place_elsewhere(std::string_view text, uint32_t& offset) {
  offset = 0;
  if (text.empty()) return 0;
  auto p = reinterpret_cast<uintptr_t>(text.data());
  auto base = reinterpret_cast<uintptr_t>(base_);
  if (p >= base && p < reinterpret_cast<uintptr_t>(next_)) {
    offset = static_cast<uint32_t>(p - base);
    return static_cast<uint32_t>(text.size()) | StoredAttribute::Wide::kInArena;
  }
  auto it = interned_.find(text);
  if (it == interned_.end()) {
    std::string_view copied = copy(text);
    it = interned_.emplace(copied, static_cast<uint32_t>(copied.data() - base_)).first;
  }
  offset = it->second;
  return static_cast<uint32_t>(text.size()) | StoredAttribute::Wide::kInArena;
}

uint32_t Arena::place_data_elsewhere(std::string_view data, bool& in_arena) {
  if (next_ == nullptr) allocate(0, 1);
  in_arena = false;
  if (data.empty()) return 0;
  auto p = reinterpret_cast<uintptr_t>(data.data());
  in_arena = true;
  auto base = reinterpret_cast<uintptr_t>(base_);
  if (p < base || p + data.size() > reinterpret_cast<uintptr_t>(next_)) {
    p = reinterpret_cast<uintptr_t>(copy(data).data());
  }
  return static_cast<uint32_t>(p - base);
}

void Arena::store_name_elsewhere(std::string_view name, StoredAttribute::Wide& stored) {
  if (int row = foreign_attribute_row(name.data()); row >= 0) {
    stored.name = 0;
    stored.name_size = StoredAttribute::Wide::kForeign | static_cast<uint32_t>(row);
    return;
  }
  stored.name_size =
      place_elsewhere(name.substr(0, StoredAttribute::Wide::kMaxNameSize), stored.name);
}

StoredAttribute Arena::store_elsewhere(const Attribute& a) {
  if (next_ == nullptr) allocate(0, 1);
  StoredAttribute::Wide wide;
  if (!in_page(a.name(), StoredAttribute::Wide::kMaxNameSize, wide.name, wide.name_size)) {
    store_name_elsewhere(a.name(), wide);
  }
  wide.value_size = place(a.value(), StoredAttribute::Wide::kMaxValueSize, wide.value);
  if (StoredAttribute::fits(wide)) return StoredAttribute::short_form(wide);
  auto* kept = make<StoredAttribute::Wide>();
  *kept = wide;
  StoredAttribute stored;
  stored.name_ = 0;
  stored.value_ = static_cast<uint32_t>(reinterpret_cast<char*>(kept) - base_);
  stored.bits_ = StoredAttribute::kWide;
  return stored;
}

void* Arena::allocate_slow(size_t size, size_t align) {
  if (next_ == nullptr) {
    reserve(kDefaultCapacity);
    // No address space at all, or no memory behind it, is the system's shortage, not the
    // page's size: the run stops as on any allocation that fails.
    if (base_ == nullptr) throw std::bad_alloc();
    next_ = end_ = base_;
    // The header first, at the start of the range (header_of).
    if (mprotect(base_, kFirstCommit, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
    committed_ = kFirstCommit;
    end_ = base_ + committed_;
#ifdef DC_ASAN
    ASAN_POISON_MEMORY_REGION(base_, committed_);
    ASAN_UNPOISON_MEMORY_REGION(base_, sizeof(Header));
#endif
    new (base_) Header();
    next_ = base_ + sizeof(Header);
    handed_out(base_, sizeof(Header));
    return allocate(size, align);
  }
  uintptr_t aligned =
      (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
  size_t needed = aligned + size - reinterpret_cast<uintptr_t>(base_);
  if (needed > capacity_) throw Exhausted{};
  // Each piece as large as all before it (up to kMaxCommit), so that a large page takes a few
  // dozen calls to the system rather than thousands.
  size_t grow = std::clamp(committed_, kFirstCommit, kMaxCommit);
  size_t target = std::min(capacity_, std::max(needed, committed_ + grow));
  target = std::min(capacity_, (target + kFirstCommit - 1) & ~(kFirstCommit - 1));
  if (mprotect(base_ + committed_, target - committed_, PROT_READ | PROT_WRITE) != 0) {
    throw std::bad_alloc();
  }
#ifdef DC_ASAN
  ASAN_POISON_MEMORY_REGION(base_ + committed_, target - committed_);
#endif
  committed_ = target;
  end_ = base_ + committed_;
  next_ = reinterpret_cast<char*>(aligned + size);
  handed_out(reinterpret_cast<char*>(aligned), size);
  return reinterpret_cast<void*>(aligned);
}

void Arena::release_unused() {
  if (next_ == nullptr) return;
  constexpr uintptr_t kPage = 4096;
  uintptr_t from = (reinterpret_cast<uintptr_t>(next_) + kPage - 1) & ~(kPage - 1);
  auto end = reinterpret_cast<uintptr_t>(end_);
  // A hint: a page given back reads as zeros when it is touched again, as a fresh one does.
  if (from < end) madvise(reinterpret_cast<void*>(from), end - from, MADV_DONTNEED);
}

std::string_view Arena::copy(std::string_view text) {
  if (text.empty()) return {};
  char* p = static_cast<char*>(allocate(text.size(), 1));
  std::memcpy(p, text.data(), text.size());
  return {p, text.size()};
}

const char* Arena::copy_cstr(std::string_view text) {
  char* p = static_cast<char*>(allocate(text.size() + 1, 1));
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  return p;
}

}  // namespace dom

}  // namespace dc::html
