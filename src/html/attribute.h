#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace dc::html {

namespace dom {

class Arena;

enum class AttributeNamespace : uint8_t { kNone, kXlink, kXml, kXmlns };

// One attribute: two views packed into 24 bytes (pages have tens of thousands of them).
class Attribute {
 public:
  Attribute() = default;
  Attribute(std::string_view name, std::string_view value) { set_name(name), set_value(value); }

  // Local name; lower-case except for the SVG and MathML names the parser adjusts.
  std::string_view name() const { return {name_, name_size_}; }
  std::string_view value() const { return {value_, value_size_}; }
  // Only the adjusted foreign attributes (xlink:href and the like) have a namespace.
  AttributeNamespace ns() const;
  // The prefix of an adjusted foreign attribute ("xlink" for xlink:href), else empty.
  std::string_view prefix() const;
  // Whether `qualified` names this attribute, compared ASCII case-insensitively: its local
  // name, or prefix:local for an adjusted foreign one ("xlink:href").
  bool is_named(std::string_view qualified) const;

  void set_name(std::string_view name) {
    name_ = name.data();
    name_size_ = static_cast<uint32_t>(name.size());
  }
  void set_value(std::string_view value) {
    value_ = value.data();
    value_size_ = static_cast<uint32_t>(value.size());
  }
  // Makes this the adjusted form of a foreign attribute whose qualified name is the current
  // name (such as "xlink:href"); false where the name is not one of those.
  bool adjust_foreign();

 private:
  const char* name_ = "";
  const char* value_ = "";
  uint32_t name_size_ = 0;
  uint32_t value_size_ = 0;
};

// The local name of the adjusted foreign attribute in row `row` of the parser's table, a view
// of the table itself (Attribute::ns() knows the row by it).
std::string_view foreign_attribute_name(uint32_t row);
// The row of an adjusted foreign attribute's name, -1 for any other name.
int foreign_attribute_row(const char* name);

// An attribute as an element keeps it, in 12 bytes: name and value as 32-bit offsets into the
// page or into the arena (a bit each tells which), and both sizes in one word; read back as an
// Attribute. The adjusted foreign attributes keep the index of their kForeignAttributes row
// instead of a name. The rare attribute whose name or value is too long for that word (a name
// of 64 bytes or more, a value of 4 MiB) keeps its Wide form in the arena instead.
class StoredAttribute {
 public:
  Attribute get() const;
  std::string_view value() const;
  // The size of the name, 0 for an adjusted foreign attribute: a look at a name's size that
  // reads nothing else (but for the rare Wide form).
  uint32_t local_name_size() const {
    uint32_t size = (bits_ >> kNameSizeShift) & kMaxShortName;
    if (size != 0) [[likely]]
      return size;
    return (bits_ & kWide) != 0 ? wide_name_size() : 0;
  }
  // The name of an attribute whose local_name_size() is not 0, read without its value and
  // without the table of adjusted foreign names (the finishing pass reads every id and class
  // name this way).
  std::string_view local_name() const;

 private:
  friend class Arena;
  // The attribute as Arena::store first places it, and as the Wide form keeps it: name and
  // value offsets; the name's size with kInArena and kForeign (then the rest is the row), the
  // value's with kInArena.
  struct Wide {
    static constexpr uint32_t kInArena = 1u << 31;
    static constexpr uint32_t kForeign = 1u << 30;
    static constexpr uint32_t kMaxNameSize = kForeign - 1;
    static constexpr uint32_t kMaxValueSize = kInArena - 1;
    uint32_t name;
    uint32_t value;
    uint32_t name_size;
    uint32_t value_size;
  };
  // bits_: the value's size, the name's size above it (0 for the foreign and the Wide form),
  // then four flags. A Wide form's value_ is its offset into the arena.
  static constexpr uint32_t kMaxShortValue = (1u << 22) - 1;
  static constexpr int kNameSizeShift = 22;
  static constexpr uint32_t kMaxShortName = 63;
  static constexpr uint32_t kForeign = 1u << 28;
  static constexpr uint32_t kWide = 1u << 29;
  static constexpr uint32_t kNameInArena = 1u << 30;
  static constexpr uint32_t kValueInArena = 1u << 31;
  // The short form of `wide`, which must fit it.
  static bool fits(const Wide& wide) {
    return (wide.value_size & Wide::kMaxValueSize) <= kMaxShortValue &&
           ((wide.name_size & Wide::kForeign) != 0 ||
            (wide.name_size & Wide::kMaxNameSize) <= kMaxShortName);
  }
  static StoredAttribute short_form(const Wide& wide) {
    StoredAttribute stored;
    stored.name_ = wide.name;
    stored.value_ = wide.value;
    if ((wide.name_size & Wide::kForeign) != 0) {
      stored.name_ = wide.name_size & ~Wide::kForeign;
      stored.bits_ = kForeign;
    } else {
      stored.bits_ = (wide.name_size & Wide::kMaxNameSize) << kNameSizeShift;
      if ((wide.name_size & Wide::kInArena) != 0) stored.bits_ |= kNameInArena;
    }
    stored.bits_ |= wide.value_size & Wide::kMaxValueSize;
    if ((wide.value_size & Wide::kInArena) != 0) stored.bits_ |= kValueInArena;
    return stored;
  }
  const Wide& wide() const;
  uint32_t wide_name_size() const { return wide().name_size & Wide::kMaxNameSize; }
  uint32_t name_;
  uint32_t value_;
  uint32_t bits_;
};
static_assert(sizeof(StoredAttribute) == 12);

// An element's attributes, read as Attributes.
class AttributeList {
 public:
  AttributeList() = default;
  AttributeList(const StoredAttribute* first, uint32_t size) : first_(first), size_(size) {}
  class Iterator {
   public:
    using value_type = Attribute;
    using difference_type = ptrdiff_t;
    explicit Iterator(const StoredAttribute* at = nullptr) : at_(at) {}
    Attribute operator*() const { return at_->get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const Iterator& other) const = default;

   private:
    const StoredAttribute* at_;
  };
  Iterator begin() const { return Iterator(first_); }
  Iterator end() const { return Iterator(first_ + size_); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Attribute operator[](size_t i) const { return first_[i].get(); }
  // The attributes as stored, for a reader that looks at names before it decodes them.
  std::span<const StoredAttribute> stored() const { return {first_, size_}; }

 private:
  const StoredAttribute* first_ = nullptr;
  uint32_t size_ = 0;
};

}  // namespace dom

}  // namespace dc::html
