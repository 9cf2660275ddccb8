#include "html/document.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

#include "html/ascii.h"
#include "html/node.h"
#include "support/name_hash.h"

namespace dc::html {

namespace {

using NameHash = ::dc::NameHash;

uint64_t load8(const char* p) { return NameHash::load8(p); }
uint64_t short_word(const char* p, size_t size) { return NameHash::short_word(p, size); }

// Equality of two names, inline for the short names of the page, which a call to memcmp
// would cost more than comparing.
[[gnu::always_inline]] inline bool same_name(std::string_view a, std::string_view b) {
  size_t size = a.size();
  if (size != b.size()) return false;
  if (size > 16) return a == b;
  const char* p = a.data();
  const char* q = b.data();
  if (size > 8) return load8(p) == load8(q) && load8(p + size - 8) == load8(q + size - 8);
  if (size == 8) return load8(p) == load8(q);
  return short_word(p, size) == short_word(q, size);
}

uint32_t quick_key(std::string_view name) { return NameFilter::key(name); }

// Calls `visit(name)` for each class of a class list, split as any_html_word splits it, but
// eight bytes at a time through the classes: no byte below "!" (which white space is) in a word
// means no end of the class in it.
template <typename Visit>
void for_each_class(std::string_view list, Visit visit) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  const char* p = list.data();
  size_t size = list.size();
  size_t i = 0;
  while (i < size) {
    while (i < size && is_html_space(p[i])) ++i;
    size_t start = i;
    while (i + 8 <= size) {
      uint64_t word = load8(p + i);
      // The lowest bit set marks the first byte below "!" exactly (bits above it may not).
      uint64_t low = (word - kOnes * '!') & ~word & (kOnes * 0x80);
      if (low != 0) {
        int bit = std::endian::native == std::endian::little ? std::countr_zero(low)
                                                             : std::countl_zero(low);
        i += static_cast<size_t>(bit) / 8;
        break;
      }
      i += 8;
    }
    while (i < size && !is_html_space(p[i])) ++i;
    if (i > start) visit(list.substr(start, i - start));
  }
}

}  // namespace

// Names (views into the page), each with the first element that carries it: open addressing
// in one array. Only the first, since a walk from there finds the rest, and most names asked
// about are not on the page at all.
class NameIndex {
 public:
  // Inlined: building the index calls it for every class of every new class list.
  [[gnu::always_inline]] void add(std::string_view name, uint32_t element) {
    if ((names_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 64 : slots_.size() * 2);
    ++work_.operations;
    uint32_t hash = hash_(name);
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask, walked = 0;; i = (i + 1) & mask, ++walked) {
      Slot& slot = slots_[i];
      if (slot.first == kNone) {
        slot = {name, hash, element};
        ++names_;
        filter_.add(name);
        work_.slots_walked += walked;
        if (walked > kLongestProbe && keys_ < kMostKeys) rekey();
        return;
      }
      if (slot.hash == hash && same_name(slot.name, name)) {
        work_.slots_walked += walked;
        return;
      }
    }
  }

  uint32_t first(std::string_view name) const {
    if (names_ == 0) return kNone;
    if (!filter_.may_hold(name)) return kNone;
    ++work_.operations;
    uint32_t hash = hash_(name);
    size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.first == kNone) return kNone;
      if (slot.hash == hash && same_name(slot.name, name)) return slot.first;
      ++work_.slots_walked;
    }
  }

  // The first element of all whose name starts with `prefix`: a look at every name, which are
  // far fewer than the elements.
  uint32_t first_with_prefix(std::string_view prefix) const {
    uint32_t first = kNone;
    for (const Slot& slot : slots_) {
      if (slot.first < first && slot.name.starts_with(prefix)) first = slot.first;
    }
    return first;
  }

  uint32_t first_containing(std::string_view part) const {
    uint32_t first = kNone;
    for (const Slot& slot : slots_) {
      if (slot.first < first && slot.name.find(part) != std::string_view::npos) first = slot.first;
    }
    return first;
  }

  uint32_t first_where(bool (*test)(std::string_view)) const {
    uint32_t first = kNone;
    for (const Slot& slot : slots_) {
      if (slot.first < first && test(slot.name)) first = slot.first;
    }
    return first;
  }

  bool empty() const { return names_ == 0; }
  const NameFilter& filter() const { return filter_; }
  const IndexWork& work() const { return work_; }

 private:
  struct Slot {
    std::string_view name;
    uint32_t hash = 0;
    uint32_t first = kNone;  // kNone marks a free slot
  };

  // A walk too long for chance: the names are placed again under a key of the table's own.
  void rekey() {
    ++keys_;
    hash_.key = draw_name_hash_key();
    for (Slot& slot : slots_) {
      if (slot.first != kNone) slot.hash = hash_(slot.name);
    }
    rehash(slots_.size());
  }

  void rehash(size_t capacity) {
    work_.slots_walked += slots_.size();
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    size_t mask = capacity - 1;
    for (const Slot& slot : old) {
      if (slot.first == kNone) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].first != kNone) {
        i = (i + 1) & mask;
        ++work_.slots_walked;
      }
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t names_ = 0;
  NameFilter filter_;
  NameHash hash_{draw_name_hash_key()};
  int keys_ = 1;
  mutable IndexWork work_;
};

Document::Document() : arena_(std::make_unique<dom::Arena>()) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

size_t Document::arena_bytes() const { return arena_->bytes_allocated(); }

void Document::build_index() const {
  ids_ = std::make_unique<NameIndex>();
  classes_ = std::make_unique<NameIndex>();
  id_filter_ = &ids_->filter();
  class_filter_ = &classes_->filter();
  // Pages repeat a few hundred class lists on thousands of elements, made of a few hundred
  // classes. A list or a class seen on an earlier element adds nothing: the index already has
  // an element for each of its classes, and an earlier one. So each is first looked for in a
  // small table by its quick_key, which costs less than hashing and probing the index; the
  // tables forget on a collision, which keeps them small on a page of distinct names, and
  // start with empty names, which no list of classes and no class can add to.
  constexpr size_t kLists = 1024;
  constexpr size_t kClasses = 4096;
  std::vector<std::string_view> seen_lists(kLists);
  std::vector<std::string_view> seen_classes(kClasses);
  for (uint32_t i = 0; i < size(); ++i) {
    Element e = element(i);
    if (std::optional<std::string_view> id = e.id()) ids_->add(*id, i);
    std::optional<std::string_view> value = e.class_value();
    if (!value) continue;
    std::string_view& list = seen_lists[quick_key(*value) & (kLists - 1)];
    if (same_name(list, *value)) continue;
    list = *value;
    for_each_class(*value, [&](std::string_view name) {
      std::string_view& known = seen_classes[quick_key(name) & (kClasses - 1)];
      if (same_name(known, name)) return;
      known = name;
      classes_->add(name, i);
    });
  }
}

uint32_t Document::first_with_id(std::string_view id) const {
  if (!ids_) build_index();
  return ids_->first(id);
}

uint32_t Document::first_with_id_prefix(std::string_view prefix) const {
  if (!ids_) build_index();
  return ids_->first_with_prefix(prefix);
}

uint32_t Document::first_with_id_containing(std::string_view part) const {
  if (!ids_) build_index();
  return ids_->first_containing(part);
}

uint32_t Document::first_with_class_containing(std::string_view part) const {
  if (!classes_) build_index();
  return classes_->first_containing(part);
}

uint32_t Document::first_with_id_where(bool (*test)(std::string_view)) const {
  if (!ids_) build_index();
  return ids_->first_where(test);
}

uint32_t Document::first_with_class_where(bool (*test)(std::string_view)) const {
  if (!classes_) build_index();
  return classes_->first_where(test);
}

uint32_t Document::first_with_class(std::string_view name) const {
  if (!classes_) build_index();
  return classes_->first(name);
}

IndexWork Document::index_work() const {
  IndexWork work;
  for (const NameIndex* index : {ids_.get(), classes_.get()}) {
    if (index == nullptr) continue;
    work.operations += index->work().operations;
    work.slots_walked += index->work().slots_walked;
  }
  return work;
}

bool Document::has_ids_or_classes() const {
  if (!ids_) build_index();
  return !ids_->empty() || !classes_->empty();
}

const Document::TextIndex& Document::text_index() const {
  if (texts_) return *texts_;
  texts_ = std::make_unique<TextIndex>();
  TextIndex& index = *texts_;
  index.first_text.resize(size());
  // The nodes under the root element in document order; a template's children are its
  // contents, which first_child() does not give.
  const dom::Node* root = &element_node(0);
  index.first_text[0] = 0;
  const dom::Node* node = root->first_child();
  while (node != nullptr) {
    if (node->kind == dom::NodeKind::kElement) {
      index.first_text[node->element_index()] = static_cast<uint32_t>(index.texts.size());
    } else if (node->kind == dom::NodeKind::kText) {
      index.texts.push_back({node->parent()->element_index(), node->data()});
    }
    if (node->first_child() != nullptr) {
      node = node->first_child();
      continue;
    }
    while (node != root && node->next_sibling() == nullptr) node = node->parent();
    node = node == root ? nullptr : node->next_sibling();
  }
  return index;
}

std::span<const Document::Text> Document::texts() const { return text_index().texts; }

uint32_t Document::first_text(uint32_t element) const { return text_index().first_text[element]; }

namespace {

std::optional<Element> element_of(const Document& document, const dom::Node* node) {
  if (node == nullptr) return std::nullopt;
  uint32_t index = node->element_index();
  if (index == kNone) return std::nullopt;
  return document.element(index);
}

// The nearest element among `node` and the siblings after it (before it when `backwards`).
const dom::Node* element_from(const dom::Node* node, bool backwards) {
  while (node != nullptr && node->kind != dom::NodeKind::kElement) {
    node = backwards ? node->previous_sibling() : node->next_sibling();
  }
  return node;
}

}  // namespace

const dom::Node& Document::element_node(uint32_t index) const {
  return *reinterpret_cast<const dom::Node*>(arena_base_ + size_t{elements_[index]} * 4);
}

bool Document::has_id_or_class(uint32_t index) const {
  const dom::Node& node = element_node(index);
  return node.id_attribute() != kNone || node.class_attribute() != kNone;
}

const dom::Node& Element::node() const { return document_->element_node(index_); }

std::string_view Element::tag_name() const { return node().name(); }

std::optional<std::string_view> Element::id() const {
  const dom::Node& n = node();
  return n.value_at(n.id_attribute());
}

std::optional<std::string_view> Element::class_value() const {
  const dom::Node& n = node();
  return n.value_at(n.class_attribute());
}

std::vector<std::string_view> Element::classes() const {
  std::vector<std::string_view> classes;
  std::optional<std::string_view> value = class_value();
  if (!value) return classes;
  // A linear search is fastest for the usual handful of classes; a set keeps a pathological
  // attribute with thousands of them linear.
  constexpr size_t kLinearLimit = 16;
  std::unordered_set<std::string_view> seen;
  any_html_word(*value, [&](std::string_view name) {
    bool duplicate = false;
    if (classes.size() < kLinearLimit) {
      for (std::string_view c : classes) duplicate = duplicate || c == name;
    } else {
      if (seen.empty()) seen.insert(classes.begin(), classes.end());
      duplicate = !seen.insert(name).second;
    }
    if (!duplicate) classes.push_back(name);
    return false;
  });
  return classes;
}

std::optional<std::string_view> Element::attribute(std::string_view name) const {
  for (const dom::Attribute& attribute : node().attributes()) {
    if (attribute.is_named(name)) return attribute.value();
  }
  return std::nullopt;
}

std::string Element::text() const {
  // The descendants in document order, walked without a stack: down to a first child, else
  // on to the next sibling of the node or of its nearest ancestor that has one. A template's
  // contents are not its children, so they are left out.
  const dom::Node* self = &node();
  std::string text;
  const dom::Node* at = self->first_child();
  while (at != nullptr) {
    if (at->kind == dom::NodeKind::kText) text += at->data();
    if (const dom::Node* child = at->first_child()) {
      at = child;
      continue;
    }
    while (at != self && at->next_sibling() == nullptr) at = at->parent();
    at = at == self ? nullptr : at->next_sibling();
  }
  return text;
}

std::optional<Element> Element::parent() const { return element_of(*document_, node().parent()); }
std::optional<Element> Element::previous_sibling() const {
  return element_of(*document_, element_from(node().previous_sibling(), true));
}
std::optional<Element> Element::next_sibling() const {
  return element_of(*document_, element_from(node().next_sibling(), false));
}
std::optional<Element> Element::first_child() const {
  return element_of(*document_, element_from(node().first_child(), false));
}
std::optional<Element> Element::last_child() const {
  return element_of(*document_, element_from(node().last_child(), true));
}

}  // namespace dc::html
