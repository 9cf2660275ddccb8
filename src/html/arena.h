#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <unordered_map>

#include "html/attribute.h"
#include "support/check.h"

#ifdef DC_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace dc::html {

namespace dom {

// One contiguous range of address space from which a document's nodes and strings are handed
// out by bumping a pointer, all freed together with the document. Contiguous so that nodes
// can name each other by 32-bit offsets (Node): the range is reserved up front, sized from the
// input (reserve()), and backed by memory only as it fills, in pieces that grow with the
// document. A document whose parse would outgrow the range is cut short (Exhausted), which
// the reservation makes unreachable for any real page (see DocumentBuilder).
class Arena {
 public:
  Arena() = default;
  ~Arena();
  // The range is owned once and released once.
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // What a range may hold at most. Ranges start at a multiple of this, so that whatever lies
  // in one finds its start (and the page, in the range's header) from its own address, and
  // 32-bit offsets from the start reach all of it.
  static constexpr size_t kMaxCapacity = size_t{4} << 30;
  // Reserves `capacity` bytes (at most kMaxCapacity); call before the first allocation, else
  // a first allocation reserves kDefaultCapacity. Where the system refuses, a smaller range.
  void reserve(size_t capacity);
  // Thrown by allocate() where the range is full; DocumentBuilder stops the parse there.
  struct Exhausted {};
  // Where the data of a text or comment node lies: an offset into the page, or into the arena
  // (then `in_arena`). Data that lies in neither (a static string) is copied into the arena
  // first.
  uint32_t place_data(std::string_view data, bool& in_arena) {
    auto p = reinterpret_cast<uintptr_t>(data.data());
    in_arena = false;
    if (p >= page_ && p - page_ + data.size() <= page_size_ && p - page_ <= UINT32_MAX) {
      return static_cast<uint32_t>(p - page_);
    }
    return place_data_elsewhere(data, in_arena);
  }
  // The page the document is parsed from, which attributes refer to by offsets; set before
  // the first attribute is stored.
  void set_page(std::string_view page);
  // The form of `a` an element keeps. A name or value neither in the page nor in the arena
  // (a static table's, a token's buffer) is copied into the arena once for each distinct
  // text.
  StoredAttribute store(const Attribute& a) {
    // Inline for the common case: name and value views of the page, short enough for the
    // short form.
    StoredAttribute stored;
    uint32_t name_size;
    uint32_t value_size;
    if (a.name().size() <= StoredAttribute::kMaxShortName &&
        a.value().size() <= StoredAttribute::kMaxShortValue &&
        in_page(a.name(), StoredAttribute::kMaxShortName, stored.name_, name_size) &&
        in_page(a.value(), StoredAttribute::kMaxShortValue, stored.value_, value_size) &&
        name_size != 0) [[likely]] {
      stored.bits_ = (name_size << StoredAttribute::kNameSizeShift) | value_size;
      return stored;
    }
    return store_elsewhere(a);
  }
  // The start of the range that holds `p`, and what it keeps there.
  struct Header {
    const char* page = nullptr;
    size_t page_size = 0;
#ifdef DC_CHECKED
    // What a checked build asks of every offset: that the range is an arena's (kMagic), and
    // that what the offset names lies in what the arena has handed out so far.
    static constexpr uint64_t kMagic = 0x6172656e61686472;
    uint64_t magic = kMagic;
    const char* handed_out_end = nullptr;
#endif
  };
  static const Header& header_of(const void* p) {
    const auto& header = *reinterpret_cast<const Header*>(
        reinterpret_cast<uintptr_t>(p) & ~static_cast<uintptr_t>(kMaxCapacity - 1));
    DC_ASSERT(header.magic == Header::kMagic);
    return header;
  }
#ifdef DC_CHECKED
  // Whether `size` bytes at `p` lie in what the arena that holds `from` has handed out: the
  // check on every link and offset of a checked build.
  static bool holds(const void* from, const void* p, size_t size) {
    const Header& header = header_of(from);
    auto start = reinterpret_cast<uintptr_t>(&header);
    auto at = reinterpret_cast<uintptr_t>(p);
    return at >= start + sizeof(Header) && at - start <= kMaxCapacity &&
           at + size <= reinterpret_cast<uintptr_t>(header.handed_out_end);
  }
  // The same for `size` bytes at `offset` into the page (not `in_arena`) or the arena.
  static bool holds_data(const Header& header, bool in_arena, uint32_t offset, size_t size) {
    if (!in_arena) return offset + size <= header.page_size;
    return holds(&header, reinterpret_cast<const char*>(&header) + offset, size);
  }
#endif

  void* allocate(size_t size, size_t align) {
    // The common case inline: bump within the memory backed so far.
    uintptr_t aligned =
        (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
    if (next_ != nullptr && aligned + size <= reinterpret_cast<uintptr_t>(end_)) {
      next_ = reinterpret_cast<char*>(aligned + size);
      handed_out(reinterpret_cast<char*>(aligned), size);
      return reinterpret_cast<void*>(aligned);
    }
    return allocate_slow(size, align);
  }
  template <typename T>
  T* make() {
    return new (allocate(sizeof(T), alignof(T))) T();
  }
  template <typename T>
  T* make_array(size_t n) {
    T* p = static_cast<T*>(allocate(sizeof(T) * n, alignof(T)));
    for (size_t i = 0; i < n; ++i) new (p + i) T();
    return p;
  }
  // Gives the system back the memory backed beyond what is handed out, once the parse is
  // done: with huge pages the arena's last one is taken whole when it is first touched, up to
  // 2 MiB of which the document never uses. What is allocated later takes memory anew.
  void release_unused();
  std::string_view copy(std::string_view text);
  // A copy followed by a NUL, for names read back as C strings.
  const char* copy_cstr(std::string_view text);
  // Bytes handed out so far.
  size_t bytes_allocated() const {
    return next_ == nullptr ? 0 : static_cast<size_t>(next_ - base_);
  }
  // The page given to set_page.
  std::string_view page() const { return {reinterpret_cast<const char*>(page_), page_size_}; }
  // Where the range starts, and an offset into it in 4-byte units (Document's element list).
  const char* base() const { return base_; }
  uint32_t offset_of(const void* p) const {
    return static_cast<uint32_t>((static_cast<const char*>(p) - base_) / 4);
  }

 private:
  void* allocate_slow(size_t size, size_t align);
  // What a checked build keeps of each allocation: the end of what is handed out (Header),
  // and, under AddressSanitizer, the bytes made addressable. Memory the arena has backed but
  // not handed out stays poisoned, so that a wrong offset into it is reported.
  void handed_out([[maybe_unused]] char* p, [[maybe_unused]] size_t size) {
#ifdef DC_CHECKED
    header()->handed_out_end = next_;
#endif
#ifdef DC_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, size);
#endif
  }
  // Where a name or value of a StoredAttribute lies: its offset, and its size (at most
  // `max_size`) with kInArena where the offset is into the arena. Inline for the views of
  // the page, which most are.
  uint32_t place(std::string_view text, uint32_t max_size, uint32_t& offset) {
    uint32_t size;
    if (in_page(text, max_size, offset, size)) return size;
    return place_elsewhere(text.substr(0, max_size), offset);
  }
  bool in_page(std::string_view text, uint32_t max_size, uint32_t& offset, uint32_t& size) const {
    auto p = reinterpret_cast<uintptr_t>(text.data());
    size_t n = std::min<size_t>(text.size(), max_size);
    if (p < page_ || p - page_ + n > page_size_ || p - page_ > UINT32_MAX) return false;
    offset = static_cast<uint32_t>(p - page_);
    size = static_cast<uint32_t>(n);
    return true;
  }
  uint32_t place_elsewhere(std::string_view text, uint32_t& offset);
  uint32_t place_data_elsewhere(std::string_view data, bool& in_arena);
  // A name outside the page: an adjusted foreign one (which points into the parser's own
  // table), else as place_elsewhere.
  void store_name_elsewhere(std::string_view name, StoredAttribute::Wide& stored);
  // The other attributes: a name or value outside the page, an adjusted foreign name, or one
  // too long for the short form (kept in its Wide form in the arena).
  StoredAttribute store_elsewhere(const Attribute& a);
  uintptr_t page_ = 0;
  size_t page_size_ = 0;
  Header* header() { return reinterpret_cast<Header*>(base_); }
  std::unordered_map<std::string_view, uint32_t> interned_;
  static constexpr size_t kDefaultCapacity = size_t{256} << 20;
  // Memory is backed in pieces of at least this, doubling up to kMaxCommit.
  static constexpr size_t kFirstCommit = 64 * 1024;
  static constexpr size_t kMaxCommit = 4 * 1024 * 1024;
  char* base_ = nullptr;
  size_t capacity_ = 0;
  size_t committed_ = 0;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

inline const StoredAttribute::Wide& StoredAttribute::wide() const {
  const Arena::Header& header = Arena::header_of(this);
  const auto* wide = reinterpret_cast<const Wide*>(reinterpret_cast<const char*>(&header) + value_);
  DC_ASSERT((bits_ & kWide) != 0 && Arena::holds(this, wide, sizeof(Wide)));
  return *wide;
}

inline std::string_view StoredAttribute::value() const {
  const Arena::Header& header = Arena::header_of(this);
  uint32_t offset = value_;
  uint32_t size = bits_ & kMaxShortValue;
  bool in_arena = (bits_ & kValueInArena) != 0;
  if ((bits_ & kWide) != 0) [[unlikely]] {
    const Wide& w = wide();
    offset = w.value;
    size = w.value_size & Wide::kMaxValueSize;
    in_arena = (w.value_size & Wide::kInArena) != 0;
  }
  DC_ASSERT(Arena::holds_data(header, in_arena, offset, size));
  return {(in_arena ? reinterpret_cast<const char*>(&header) : header.page) + offset, size};
}

inline std::string_view StoredAttribute::local_name() const {
  const Arena::Header& header = Arena::header_of(this);
  DC_ASSERT((bits_ & kForeign) == 0);
  uint32_t offset = name_;
  uint32_t size = (bits_ >> kNameSizeShift) & kMaxShortName;
  bool in_arena = (bits_ & kNameInArena) != 0;
  if ((bits_ & kWide) != 0) [[unlikely]] {
    const Wide& w = wide();
    DC_ASSERT((w.name_size & Wide::kForeign) == 0);
    offset = w.name;
    size = w.name_size & Wide::kMaxNameSize;
    in_arena = (w.name_size & Wide::kInArena) != 0;
  }
  DC_ASSERT(Arena::holds_data(header, in_arena, offset, size));
  return {(in_arena ? reinterpret_cast<const char*>(&header) : header.page) + offset, size};
}

inline Attribute StoredAttribute::get() const {
  if ((bits_ & (kForeign | kWide)) != 0) [[unlikely]] {
    return {(bits_ & kForeign) != 0 ? foreign_attribute_name(name_) : local_name(), value()};
  }
  const Arena::Header& header = Arena::header_of(this);
  const char* arena = reinterpret_cast<const char*>(&header);
  uint32_t name_size = (bits_ >> kNameSizeShift) & kMaxShortName;
  uint32_t value_size = bits_ & kMaxShortValue;
  DC_ASSERT(Arena::holds_data(header, (bits_ & kNameInArena) != 0, name_, name_size));
  DC_ASSERT(Arena::holds_data(header, (bits_ & kValueInArena) != 0, value_, value_size));
  return {{((bits_ & kNameInArena) != 0 ? arena : header.page) + name_, name_size},
          {((bits_ & kValueInArena) != 0 ? arena : header.page) + value_, value_size}};
}

}  // namespace dom

}  // namespace dc::html
