// Creating and inserting nodes
// (https://html.spec.whatwg.org/multipage/parsing.html#creating-and-inserting-nodes): the
// appropriate place for inserting a node with foster parenting, characters, comments, attributes
// merged into html and body, and <selectedcontent>'s copies.

#include <algorithm>
#include <cstring>
#include <memory>

#include "html/tag_sets.h"
#include "html/token_text.h"
#include "html/tree_builder.h"

namespace dc::html {

using namespace token_text;
using dom::AttributeNamespace;
using dom::Namespace;
using dom::Node;
using dom::NodeKind;
using dom::Tag;

// Creates nodes in the arena, finds where they belong and links them into the tree. For an
// element, insert_element builds it from the token, asks for the place, links it there and then
// pushes it on the open stack; text and comments are linked but not pushed. A Place is a parent
// and the child to insert before, with null meaning at the end. Siblings form a list in which the
// first child's previous link points to the last child, and link_at and detach both keep that
// rule. Selected options are tracked along the way so their content can be copied into
// <selectedcontent>.
Node* TreeBuilder::new_element(Namespace ns, Tag tag, const char* own_name,
                               size_t attribute_count) {
  Node* node = make_element(ns, tag, own_name, attribute_count > 0);
  if (attribute_count > 0) {
    node->set_attributes(Node::new_attributes(arena_, attribute_count), attribute_count);
    attributes_created_ += attribute_count;
  }
  return node;
}

inline Node* TreeBuilder::make_element(Namespace ns, Tag tag, const char* own_name,
                                       bool has_attributes) {
  bool is_template = ns == Namespace::kHtml && tag == Tag::kTemplate;
  // Most elements have no attributes, and keep no room for them.
  bool attribute_tail = has_attributes || Node::may_gain_attributes(ns, tag);
  // The tails lie in the same allocation behind the node, so what the element may need is settled
  // here; a node made without room for attributes can't gain them later.
  size_t size = Node::element_size(attribute_tail, is_template, own_name != nullptr);
  Node* node = new (arena_.allocate(size, alignof(Node))) Node();
  new (node->tail()) Node::ElementTail();
  ++stats_.elements_created;
  node->kind = NodeKind::kElement;
  node->ns = ns;
  node->tag_ = tag;
  if (attribute_tail) {
    node->small_ |= Node::kAttributeTail;
    new (node->attribute_tail()) Node::AttributeTail();
  }
  // Behind the tails, so after the flag that places them.
  if (own_name != nullptr) node->set_own_name(own_name);
  // A template's children live in a separate fragment, to which place_for redirects insertions.
  // The slot holds a link made by this node, which its own at() turns back into a pointer.
  if (is_template) *node->contents_slot() = node->link_to(new_container(NodeKind::kFragment));
  return node;
}

// Has the element tail because that is where first_child is kept; no attribute room is needed.
Node* TreeBuilder::new_container(NodeKind kind) {
  void* memory = arena_.allocate(sizeof(Node) + sizeof(Node::ElementTail), alignof(Node));
  Node* node = new (memory) Node();
  new (node->tail()) Node::ElementTail();
  node->kind = kind;
  return node;
}

// Allocated without any tail, so such a node has no first_child field and must never be given
// children.
inline Node* TreeBuilder::new_character_data(NodeKind kind, std::string_view data) {
  Node* node = new (arena_.allocate(sizeof(Node), alignof(Node))) Node();
  node->kind = kind;
  set_data(node, data);
  return node;
}

void TreeBuilder::set_data(Node* node, std::string_view data) {
  bool in_arena = false;
  uint32_t offset = arena_.place_data(data, in_arena);
  node->set_data_offset(offset);
  // Replaces the whole of small_, which for text also counts the units of an owned buffer, so a
  // caller that sets that count must do it after this call.
  node->small_ = in_arena ? Node::kArenaView : 0;
  node->set_data_size(data.size());
}

Node* TreeBuilder::create_element(const Token& token, Namespace ns) {
  return make_element_for(token, ns);
}

inline Node* TreeBuilder::make_element_for(const Token& token, Namespace ns) {
  // The tokenizer gives a known tag its Tag's name; a dynamic one and an SVG name the tree
  // builder adjusts are the element's own.
  const char* name = token.tag >= Tag::kFirstDynamic ? token.name.data() : nullptr;
  if (ns == Namespace::kSvg) {
    std::string_view adjusted = svg_tag_name(token.name);
    // Comparing addresses, not letters, tells whether svg_tag_name returned a name of its own, as
    // for foreignobject, which becomes foreignObject.
    if (adjusted.data() != token.name.data()) name = adjusted.data();
  }
  size_t count = token.attributes.size();
  Node* node = make_element(ns, token.tag, name, count > 0);
  if (count > 0) {
    dom::StoredAttribute* stored = Node::new_attributes(arena_, count);
    node->set_attributes(stored, count);
    for (const dom::Attribute& a : token.attributes) *stored++ = arena_.store(a);
    attributes_created_ += count;
    stats_.attributes_copied += count;
  }
  if (ns == Namespace::kMathMl && token.tag == Tag::kAnnotationXml) {
    std::optional<std::string_view> encoding = token_attribute(token, "encoding");
    // Settled from the token at creation; without an encoding attribute the result is false.
    node->html_integration_point = encoding && (ascii_iequal(*encoding, "text/html") ||
                                                ascii_iequal(*encoding, "application/xhtml+xml"));
  }
  return node;
}

Node* TreeBuilder::clone_element(const Node* node) {
  uint32_t count = node->attribute_count();
  Node* copy = make_element(node->ns, node->tag_, node->has_own_name() ? node->own_name() : nullptr,
                            count > 0);
  // The copy points to the same attribute array as the original instead of duplicating it, so
  // attributes_copied does not grow. Children are not copied.
  if (count > 0) copy->set_attributes(node->attributes_slot(), count);
  attributes_created_ += count;
  copy->html_integration_point = node->html_integration_point;
  return copy;
}

// Gives the place for a new node, starting from the override or else the current node. The foster
// parenting branch applies only when the flag is up and the target is one of the table elements
// that can't hold stray content.
TreeBuilder::Place TreeBuilder::place_for(Node* override_target) {
  Node* target = override_target != nullptr ? override_target : current();
  Place place{target, nullptr};
  if (foster_parenting_ && target->ns == Namespace::kHtml &&
      tag_sets::kFosterParentingTargets.contains(target->tag())) {
    int32_t last_template = open_.top_of(Tag::kTemplate);
    int32_t last_table = open_.top_of(Tag::kTable);
    // Whichever was opened last decides: with a template at 5 and a table at 3, the node goes into
    // the template.
    if (last_template >= 0 && (last_table < 0 || last_template > last_table)) {
      place = {open_.at(last_template), nullptr};
    } else if (last_table < 0) {
      place = {open_.root(), nullptr};
    } else {
      Node* table = open_.at(last_table);
      if (table->parent() != nullptr) {
        // The usual case: right in front of the table, among its siblings.
        place = {table->parent(), table};
      } else {
        // The table has been taken out of the tree, so there is nothing to insert before; the
        // element under it on the stack takes the node at its end.
        place = {open_.at(open_.below(last_table)), nullptr};
      }
    }
  }
  // Applies with and without foster parenting: nodes meant for a template go into its contents
  // fragment, not under the element itself.
  if (place.parent->is_html(Tag::kTemplate)) {
    place = {place.parent->at(*place.parent->contents_slot()), nullptr};
  }
  return place;
}

void TreeBuilder::insert_at(Place place, Node* node) { link_at(place, node); }

inline void TreeBuilder::link_at(Place place, Node* node) {
  Node* parent = place.parent;
  node->set_parent(parent);
  Node* first = parent->at(parent->tail()->first_child);
  if (place.before == nullptr) {
    node->set_next_sibling(nullptr);
    if (first == nullptr) {
      parent->tail()->first_child = parent->link_to(node);
      // An only child is its own previous, which keeps the link from the first child to the last
      // true from the start.
      node->set_previous(node);
    } else {
      // The first child leads straight to the last, so appending needs no walk along the siblings.
      Node* last = first->previous();
      last->set_next_sibling(node);
      node->set_previous(last);
      first->set_previous(node);
    }
    return;
  }
  Node* before = place.before;
  node->set_next_sibling(before);
  // If before is the first child, this copies its link to the last child, just what the new first
  // child must carry.
  node->set_previous(before->previous());
  if (before == first) {
    // The old last child keeps its null next link here; only the parent's first_child moves.
    parent->tail()->first_child = parent->link_to(node);
  } else {
    before->previous()->set_next_sibling(node);
  }
  before->set_previous(node);
}

void TreeBuilder::detach(Node* node) {
  Node* parent = node->parent();
  if (parent == nullptr) return;
  Node* first = parent->first_child();
  Node* next = node->next_sibling();
  if (node == first) {
    parent->tail()->first_child = parent->link_to(next);
    // The new first child takes over the link to the last. With children A and B, removing A
    // leaves B pointing to itself.
    if (next != nullptr) next->set_previous(node->previous());
  } else {
    node->previous()->set_next_sibling(next);
    if (next != nullptr) {
      next->set_previous(node->previous());
    } else {
      // The last child is going, so the first child must now point to the one before it.
      first->set_previous(node->previous());
    }
  }
  // place_for reads a null parent as a sign that a table is no longer in the tree.
  node->set_parent(nullptr);
  node->set_next_sibling(nullptr);
  node->set_previous(nullptr);
}

Node* TreeBuilder::insert_element(const Token& token, Namespace ns) {
  Node* node = make_element_for(token, ns);
  Place place = appropriate_place();
  // Past the depth limit the element goes beside its would-be parent instead of into it.
  if (options_.max_tree_depth != 0 && open_.size() > options_.max_tree_depth &&
      place.before == nullptr && place.parent->parent() != nullptr &&
      place.parent->parent()->kind == NodeKind::kElement) {
    // The element is still pushed below, so end tags match as usual; only the tree stops getting
    // deeper. Foster-parented nodes keep their place.
    place.parent = place.parent->parent();
  }
  link_at(place, node);
  open_.push(node);
  if (ns == Namespace::kHtml && (token.tag == Tag::kOption || token.tag == Tag::kSelectedcontent)) {
    note_selected_content(node);
  }
  return node;
}

// Makes an element the page left out, such as the tbody in_table implies, by way of a token
// without attributes, so it is placed and pushed like a written one.
Node* TreeBuilder::insert_html(Tag tag) {
  Token token;
  token.kind = TokenKind::kStartTag;
  token.tag = tag;
  token.name = dom::known_tag_name(tag);
  return insert_element(token);
}

void TreeBuilder::insert_characters(std::string_view text) {
  if (text.empty()) return;
  // A node keeps its size and buffer in 32 bits; past this a run continues in a next node
  // rather than overflow them (only a page of gigabytes gets there).
  constexpr size_t kMaxTextNode = size_t{1} << 30;
  // Each recursive call gets exactly the maximum and so does not loop again: 2.5 times the limit
  // gives two full pieces, and the remaining half goes on below.
  while (text.size() > kMaxTextNode) {
    insert_characters(text.substr(0, kMaxTextNode));
    text.remove_prefix(kMaxTextNode);
  }
  Place place = appropriate_place();
  // A document can't have text as a child, so the text is dropped.
  if (place.parent->kind == NodeKind::kDocument) return;
  Node* previous =
      place.before != nullptr ? place.before->previous_sibling() : place.parent->last_child();
  // Text stays a view of the page where it can: a run that continues the previous piece in
  // memory extends it, and a long run is a piece of its own (Node::data()), so that long text
  // is never copied. Short runs (character references and the text between them, as in code
  // listings) are gathered into a small buffer of the node's own instead, up to kMaxGathered
  // bytes, so that markup dense in references does not cost a node for each.
  constexpr size_t kShortRun = 64;
  constexpr size_t kMaxGathered = 256;
  if (previous != nullptr && previous->kind == NodeKind::kText &&
      previous->data_size() + text.size() <= kMaxTextNode) {
    const char* old = previous->data_pointer();
    size_t size = previous->data_size();
    size_t needed = size + text.size();
    size_t owned = previous->owned_bytes();  // 0 while the data is a view
    // Only a view can grow this way: when the new text starts at the very byte where the old ends,
    // a larger size is enough and nothing is copied.
    if (owned == 0 && old + size == text.data()) {
      previous->set_data_size(needed);
      return;
    }
    if (needed <= kMaxGathered && text.size() <= kShortRun && (owned > 0 || size <= kShortRun)) {
      if (owned < needed) {
        // Doubling keeps repeated appends cheap: 10 bytes plus 3 asks for 64, while 60 plus 10
        // asks for 140. The result is rounded up to whole units because small_ stores the capacity
        // as a count of them.
        size_t capacity = std::min(kMaxGathered, std::max(kShortRun, needed * 2));
        capacity = (capacity + Node::kBufferUnit - 1) / Node::kBufferUnit * Node::kBufferUnit;
        char* buffer = static_cast<char*>(arena_.allocate(capacity, 1));
        std::memcpy(buffer, old, size);
        set_data(previous, {buffer, size});
        // Must follow set_data, which resets small_; from here on owned_bytes() reports a buffer
        // and the view branch above no longer applies.
        previous->small_ = static_cast<uint8_t>(capacity / Node::kBufferUnit);
      }
      // Writing through the const pointer is allowed because the data is now in the node's own
      // buffer, not in the page.
      std::memcpy(const_cast<char*>(previous->data_pointer()) + size, text.data(), text.size());
      previous->set_data_size(needed);
      return;
    }
  }
  link_at(place, new_character_data(NodeKind::kText, text));
}

void TreeBuilder::insert_comment(const Token& token, Node* parent) {
  Node* node = new_character_data(NodeKind::kComment, token.data);
  // A given parent takes the comment at its end, bypassing foster parenting.
  insert_at(parent != nullptr ? Place{parent, nullptr} : appropriate_place(), node);
}

void TreeBuilder::raw_text(Token& token, Tokenizer::State state) {
  insert_element(token);
  tokenizer_.set_state(state);
  // Saved before mode_ is overwritten, so that the end of the text can lead back to the mode that
  // met the tag.
  original_mode_ = mode_;
  mode_ = Mode::kText;
}

void TreeBuilder::add_missing_attributes(Node* node, const Token& token) {
  // Only html and body get here, which are made with room for attributes (make_element).
  DC_ASSERT(node->has_attribute_tail());
  if (token.attributes.empty() || !node->has_attribute_tail()) return;
  // The set of names is built once per node and kept, so a page repeating the tag does not cause a
  // fresh scan of its attributes each time.
  auto [it, fresh] = merged_attributes_.try_emplace(node);
  MergedAttributes& merged = it->second;
  if (fresh) {
    // The array counts as full at first, so the first new attribute moves the list to a larger
    // one.
    merged.capacity = node->attribute_count();
    for (const dom::Attribute& a : node->attributes()) merged.names.insert(a.name());
  }
  for (const dom::Attribute& a : token.attributes) {
    // The value already there wins; only names not yet seen are added.
    if (!merged.names.insert(a.name()).second) continue;
    size_t n = node->attribute_count();
    if (n == merged.capacity) {
      // Grows by half so that a page repeating <body> with new attributes stays linear.
      size_t capacity = n + n / 2 + 4;
      // Starting from no attributes, the capacity goes to 4, then 10, then 19.
      dom::StoredAttribute* attributes = Node::new_attributes(arena_, capacity);
      if (n > 0) std::copy_n(node->attributes_slot(), n, attributes);
      stats_.attributes_copied += n;
      node->set_attributes(attributes, n);
      merged.capacity = capacity;
    }
    node->attributes_slot()[n] = arena_.store(a);
    node->set_attributes(node->attributes_slot(), n + 1);
    ++stats_.attributes_copied;
    ++attributes_created_;
  }
}

// Once an option is off the stack its content is complete, so this is when it can be copied,
// provided it is still the chosen one of the innermost open select.
void TreeBuilder::left_stack(Node* node) {
  if (!selected_contents_.empty() && node->is_html(Tag::kOption)) {
    SelectedContent* record = selected_content_of_open_select();
    if (record != nullptr && record->selected_option == node) {
      clone_option_content(node, record->target);
    }
  }
}

TreeBuilder::SelectedContent* TreeBuilder::selected_content_of_open_select() {
  int32_t select = open_.top_of(Tag::kSelect);
  if (select < 0) return nullptr;
  Node* node = open_.at(select);
  auto it = selected_contents_.find(node);
  return it != selected_contents_.end() ? &it->second : nullptr;
}

void TreeBuilder::note_selected_content(Node* node) {
  if (node->is_html(Tag::kSelectedcontent)) {
    int32_t select = open_.top_of(Tag::kSelect);
    // Only the first <selectedcontent> in a select gets a record. Options met before it find no
    // record and are not considered.
    if (select >= 0 && selected_content_of_open_select() == nullptr) {
      Node* owner = open_.at(select);
      selected_contents_.emplace(owner, SelectedContent{owner, node, nullptr});
    }
    return;
  }
  SelectedContent* record = selected_content_of_open_select();
  if (record == nullptr) return;
  // The selectedness of a single-choice select: the last option marked selected, else the
  // first option.
  if (node->attribute("selected")) {
    // A later marked option replaces an earlier one, including a first option that was chosen by
    // default and may have been copied already.
    record->selected_option = node;
  } else if (record->selected_option == nullptr && !record->select->attribute("multiple")) {
    record->selected_option = node;
  }
}

void TreeBuilder::clone_option_content(const Node* option, Node* target) {
  // The target may hold the copy of an earlier choice, so it is emptied first.
  while (target->first_child() != nullptr) {
    detach(target->first_child());
    ++stats_.nodes_moved;
  }
  struct Pending {
    const Node* from;
    Node* into;
  };
  // An explicit stack instead of recursion, so deeply nested content can't exhaust the call stack.
  std::vector<Pending> todo;
  // Pushed from last to first so that they come off in document order: for children a and b, a is
  // popped and appended first.
  for (const Node* c = option->last_child(); c != nullptr; c = c->previous_sibling()) {
    todo.push_back({c, target});
  }
  while (!todo.empty()) {
    Pending p = todo.back();
    todo.pop_back();
    Node* copy;
    if (p.from->kind == NodeKind::kElement) {
      copy = clone_element(p.from);
      for (const Node* c = p.from->last_child(); c != nullptr; c = c->previous_sibling()) {
        // The children wait with the new copy as their parent, so each parent exists before
        // anything is appended to it.
        todo.push_back({c, copy});
      }
    } else {
      copy = new_character_data(p.from->kind, p.from->data());
    }
    append(p.into, copy);
  }
}

}  // namespace dc::html
