/*
 * Answers queries on a parsed document, by element number through Document and by navigation
 * through Element. Document owns the arena that holds the nodes and two name indexes, one for ids
 * and one for classes, to which the first_with calls are passed on. An Element is just a document
 * and an index, resolved to its node at each call, so the Document must stay in place while
 * Elements are in use. The list of texts is built only when first asked for and then kept.
 */
#include "html/document.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

#include "html/ascii.h"
#include "html/name_index.h"
#include "html/node.h"

namespace dc::html {

// The arena must exist before the indexes, which are given a reference to it, and the indexes
// before the filter pointers taken from them. All three objects are on the heap, so these links
// still hold after a Document is moved.
Document::Document()
    : arena_(std::make_unique<dom::Arena>()),
      ids_(std::make_unique<NameIndex>(*arena_)),
      classes_(std::make_unique<NameIndex>(*arena_)),
      id_filter_(&ids_->filter()),
      class_filter_(&classes_->filter()) {}
// Defaulted here, where the full types behind the owning pointers are included, because destroying
// them needs complete types.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

size_t Document::arena_bytes() const { return arena_->bytes_allocated(); }

uint32_t Document::first_with_id(std::string_view id) const { return ids_->first(id); }

uint32_t Document::first_with_id_prefix(std::string_view prefix) const {
  return ids_->first_with_prefix(prefix);
}

uint32_t Document::first_with_id_containing(std::string_view part) const {
  return ids_->first_containing(part);
}

uint32_t Document::first_with_class_containing(std::string_view part) const {
  return classes_->first_containing(part);
}

uint32_t Document::first_with_id_where(bool (*test)(std::string_view)) const {
  return ids_->first_where(test);
}

uint32_t Document::first_with_class_where(bool (*test)(std::string_view)) const {
  return classes_->first_where(test);
}

uint32_t Document::first_with_class(std::string_view name) const { return classes_->first(name); }

IndexWork Document::index_work() const {
  IndexWork work;
  for (const NameIndex* index : {ids_.get(), classes_.get()}) {
    // A Document that has been moved from has null pointers here and adds nothing.
    if (index == nullptr) continue;
    work.operations += index->work().operations;
    work.slots_walked += index->work().slots_walked;
  }
  return work;
}

bool Document::has_ids_or_classes() const { return !ids_->empty() || !classes_->empty(); }

// Builds the index on the first call and returns the kept one afterwards, so later changes to the
// tree would not show in it. The first call writes texts_ without a lock, so it must not run on
// two threads at once. Element 0 must exist, as the walk starts from it.
const Document::TextIndex& Document::text_index() const {
  if (texts_) return *texts_;
  texts_ = std::make_unique<TextIndex>();
  TextIndex& index = *texts_;
  // The new entries start at 0, which is what an element the walk does not reach keeps.
  index.first_text.resize(size());
  // The nodes under the root element in document order; a template's children are its
  // contents, which first_child() does not give.
  const dom::Node* root = &element_node(0);
  index.first_text[0] = 0;
  const dom::Node* node = root->first_child();
  while (node != nullptr) {
    if (node->kind == dom::NodeKind::kElement) {
      // The count of texts met so far is the position of the first text after the element's start,
      // whether or not it lies inside the element. In <p>a<b></b>c</p>, b gets 1, the position of
      // "c", whose recorded element is p.
      index.first_text[node->element_index()] = static_cast<uint32_t>(index.texts.size());
    } else if (node->kind == dom::NodeKind::kText) {
      index.texts.push_back({node->parent()->element_index(), node->data()});
    }
    if (node->first_child() != nullptr) {
      node = node->first_child();
      continue;
    }
    while (node != root && node->next_sibling() == nullptr) node = node->parent();
    // Climbing back to the root means its subtree is finished; the root's own siblings are not
    // visited.
    node = node == root ? nullptr : node->next_sibling();
  }
  return index;
}

std::span<const Document::Text> Document::texts() const { return text_index().texts; }

uint32_t Document::first_text(uint32_t element) const { return text_index().first_text[element]; }

namespace {

// Takes a link as it comes: both a null node and one without an element index give nullopt, so the
// callers need no checks.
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
  // The list holds offsets in units of 4 bytes, so an entry of 10 names the node 40 bytes into the
  // arena. The index is not checked against the list's size.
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

// Lists each class once, in order of first appearance and compared case-sensitively. The views
// refer to the attribute's value, not to copies.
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
      // Runs once, at the first word after 16 distinct ones are listed: the set takes over those
      // 16, and from then on both hold the same names.
      if (seen.empty()) seen.insert(classes.begin(), classes.end());
      duplicate = !seen.insert(name).second;
    }
    if (!duplicate) classes.push_back(name);
    // Returning true would end the split at this word.
    return false;
  });
  return classes;
}

std::optional<std::string_view> Element::attribute(std::string_view name) const {
  for (const dom::StoredAttribute& stored : node().attributes().stored()) {
    // Most names are told apart by their size alone, read without decoding the attribute;
    // an adjusted foreign one (xlink:href) is compared whole.
    uint32_t size = stored.local_name_size();
    // Looking for "xlink:href" (size 10), an ordinary href is passed over by its size of 4, while
    // the adjusted one reports size 0 and is matched by is_named(). A search for "href" does not
    // find the adjusted one. The first match wins.
    if (size != 0 ? size == name.size() && ascii_iequal(stored.local_name(), name)
                  : stored.get().is_named(name)) {
      return stored.value();
    }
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
    // Reaching self ends the walk before its siblings are read: for p in <p>a<b>c</b></p>d, the
    // climb from "c" goes through b to p and stops, giving "ac".
    at = at == self ? nullptr : at->next_sibling();
  }
  return text;
}

std::optional<Element> Element::parent() const { return element_of(*document_, node().parent()); }
// The sibling and child calls skip text and comments, moving away from the starting point until an
// element turns up or the siblings run out.
std::optional<Element> Element::previous_sibling() const {
  return element_of(*document_, element_from(node().previous_sibling(), true));
}
std::optional<Element> Element::next_sibling() const {
  return element_of(*document_, element_from(node().next_sibling(), false));
}
std::optional<Element> Element::first_child() const {
  return element_of(*document_, element_from(node().first_child(), false));
}
// Searches backwards from the last child, so trailing text does not hide the last element.
std::optional<Element> Element::last_child() const {
  return element_of(*document_, element_from(node().last_child(), true));
}

}  // namespace dc::html
