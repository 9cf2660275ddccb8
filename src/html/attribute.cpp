/*
 * Tells the adjusted foreign attributes (xlink:href and the like) from ordinary ones by where
 * their name lies in memory. adjust_foreign() points the name at a row of a constant table, and
 * the lookups get the row back from that pointer. The same text held anywhere else counts as an
 * ordinary name. An element stores the row number, which foreign_attribute_name() turns back into
 * a view of the table, so the namespace survives storage.
 */
#include "html/attribute.h"

#include <iterator>

#include "html/ascii.h"

namespace dc::html {

namespace dom {

namespace {

// The adjusted foreign attributes. An adjusted attribute's name points into this table, which
// is how it knows its namespace without a field of its own.
struct ForeignAttribute {
  // Held inline, not as a view, so that the name's own address falls inside the table. Eight bytes
  // just fit "actuate" and its NUL.
  char local[8];
  std::string_view qualified;
  std::string_view prefix;
  AttributeNamespace ns;
};

constexpr ForeignAttribute kForeignAttributes[] = {
    {"actuate", "xlink:actuate", "xlink", AttributeNamespace::kXlink},
    {"arcrole", "xlink:arcrole", "xlink", AttributeNamespace::kXlink},
    {"href", "xlink:href", "xlink", AttributeNamespace::kXlink},
    {"role", "xlink:role", "xlink", AttributeNamespace::kXlink},
    {"show", "xlink:show", "xlink", AttributeNamespace::kXlink},
    {"title", "xlink:title", "xlink", AttributeNamespace::kXlink},
    {"type", "xlink:type", "xlink", AttributeNamespace::kXlink},
    {"lang", "xml:lang", "xml", AttributeNamespace::kXml},
    {"space", "xml:space", "xml", AttributeNamespace::kXml},
    {"xmlns", "xmlns", "", AttributeNamespace::kXmlns},
    {"xlink", "xmlns:xlink", "xmlns", AttributeNamespace::kXmlns},
};

// Compares addresses as integers, since ordering pointers to unrelated objects is unspecified. The
// division rounds down to the row that contains the address.
const ForeignAttribute* foreign_attribute_of(const char* name) {
  auto p = reinterpret_cast<uintptr_t>(name);
  auto begin = reinterpret_cast<uintptr_t>(std::begin(kForeignAttributes));
  auto end = reinterpret_cast<uintptr_t>(std::end(kForeignAttributes));
  if (p < begin || p >= end) return nullptr;
  return &kForeignAttributes[(p - begin) / sizeof(ForeignAttribute)];
}

}  // namespace

std::string_view foreign_attribute_name(uint32_t row) { return kForeignAttributes[row].local; }

int foreign_attribute_row(const char* name) {
  const ForeignAttribute* f = foreign_attribute_of(name);
  return f != nullptr ? static_cast<int>(f - kForeignAttributes) : -1;
}

AttributeNamespace Attribute::ns() const {
  const ForeignAttribute* f = foreign_attribute_of(name_);
  return f != nullptr ? f->ns : AttributeNamespace::kNone;
}

std::string_view Attribute::prefix() const {
  const ForeignAttribute* f = foreign_attribute_of(name_);
  return f != nullptr ? f->prefix : std::string_view();
}

bool Attribute::is_named(std::string_view qualified) const {
  std::string_view p = prefix();
  if (p.empty()) return ascii_iequal(name(), qualified);
  // For "xlink:href", 10 == 5 + 1 + 4. Checking the size first keeps the index of the colon in
  // range.
  return qualified.size() == p.size() + 1 + name_size_ &&
         ascii_iequal(qualified.substr(0, p.size()), p) && qualified[p.size()] == ':' &&
         ascii_iequal(qualified.substr(p.size() + 1), name());
}

bool Attribute::adjust_foreign() {
  for (const ForeignAttribute& f : kForeignAttributes) {
    // An exact, case-sensitive match; on success the name becomes "href", say, and the value
    // stays.
    if (name() == f.qualified) {
      set_name(f.local);
      return true;
    }
  }
  return false;
}

}  // namespace dom

}  // namespace dc::html
