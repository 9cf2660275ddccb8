// The stack of open elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-stack-of-open-elements): its
// tag chains, boundary sets and constant-time scope checks, and the tree builder's steps that work
// on it.

#include "html/open_elements.h"

#include <algorithm>

#include "html/tag_sets.h"
#include "html/tree_builder.h"

namespace dc::html {

using dom::Namespace;
using dom::Node;
using dom::Tag;

OpenElements::OpenElements(dom::ParseStats& stats) : stats_(stats) {
  top_chain_.fill(-1);
  top_html_.assign(static_cast<size_t>(Tag::kFirstDynamic) + 1, -1);
}

Node* OpenElements::second() const {
  if (occupied_ < 2) return nullptr;
  return at(above(0));
}

uint32_t OpenElements::ref_of(const Node* node) const {
  auto address = reinterpret_cast<uintptr_t>(node);
  DC_ASSERT(address - base_ < dom::Arena::kMaxCapacity && (address & 3) == 0);
  return static_cast<uint32_t>((address - base_) >> 2);
}

Node* OpenElements::pop() {
  Node* node = current_;
  auto slot = static_cast<int32_t>(slots_.size()) - 1;
  // The current node is the topmost entry of its tag; the entry below it becomes the top,
  // whose `next` is then left as it was.
  tag_top(node) = previous(slot);
  chain_.erase(slot);
  forget_top(slot);
  set_slot(node, -1);
  --occupied_;
  // The slots between the new current node and this one are all empty.
  drop_above(below(slot));
  return node;
}

void OpenElements::drop_above(int32_t slot) {
  slots_.shrink_to(static_cast<size_t>(slot + 1));
  top_ = slot >= 0 ? &slots_[static_cast<size_t>(slot)] : nullptr;
  current_ = slot >= 0 ? node_at(top_->element) : nullptr;
}

void OpenElements::replace(int32_t slot, Node* element) {
  Slot& entry = slots_[static_cast<size_t>(slot)];
  set_slot(node_at(entry.element), -1);
  entry.element = ref_of(element);
  set_slot(element, slot);
  if (&entry == top_) current_ = element;
}

constexpr uint16_t OpenElements::compute_chains(Namespace ns, Tag t) {
  uint16_t mask = 0;
  auto add = [&mask](Chain c) { mask = static_cast<uint16_t>(mask | (1u << c)); };
  if (ns == Namespace::kHtml) {
    add(kChainHtml);
    bool scope = tag_sets::kScope.contains(t);
    if (scope) add(kChainScope);
    if (!scope && tag_sets::kListItemScope.contains(t)) add(kChainListItemOnly);
    if (!scope && t == Tag::kButton) add(kChainButtonOnly);
    if (tag_sets::kTableScope.contains(t)) add(kChainTableScope);
    if (tag_sets::kSpecial.contains(t)) {
      add(tag_sets::kAddressDivP.contains(t) ? kChainAddressDivP : kChainSpecialOther);
    }
    if (tag_sets::kModeSetters.contains(t)) add(kChainModeSetter);
  } else {
    // The foreign elements that end a scope walk are the special ones.
    bool scope = ns == Namespace::kMathMl ? tag_sets::kMathMlScope.contains(t)
                                          : tag_sets::kSvgScope.contains(t);
    if (scope) {
      add(kChainScope);
      add(kChainSpecialOther);
    }
  }
  return mask;
}

uint16_t OpenElements::chains_of(const Node* node) {
  // HTML elements: worked out at compile time per known tag.
  static constexpr size_t kKnown = static_cast<size_t>(Tag::kFirstDynamic);
  static constexpr std::array<uint16_t, kKnown> kHtml = [] {
    std::array<uint16_t, kKnown> table{};
    for (size_t i = 0; i < kKnown; ++i) {
      table[i] = compute_chains(Namespace::kHtml, static_cast<Tag>(i));
    }
    return table;
  }();
  if (node->ns == Namespace::kHtml) {
    auto t = static_cast<size_t>(node->tag());
    return t < kKnown ? kHtml[t] : static_cast<uint16_t>(1u << kChainHtml);
  }
  return compute_chains(node->ns, node->tag());
}

int32_t OpenElements::top_of(Tag tag) const {
  size_t i = static_cast<size_t>(tag);
  return i < top_html_.size() ? top_html_[i] : -1;
}

int32_t OpenElements::top_of_foreign(Tag tag) const {
  size_t i = static_cast<size_t>(tag);
  return i < top_foreign_.size() ? top_foreign_[i] : -1;
}

int32_t& OpenElements::tag_top(const Node* node) {
  std::vector<int32_t>& tops = node->ns == Namespace::kHtml ? top_html_ : top_foreign_;
  return tops[static_cast<size_t>(node->tag())];
}

void OpenElements::push(Node* node) {
  auto index = static_cast<int32_t>(slots_.size());
  if (index == 0) {
    base_ = reinterpret_cast<uintptr_t>(&dom::Arena::header_of(node));
  }
  std::vector<int32_t>& tops = node->ns == Namespace::kHtml ? top_html_ : top_foreign_;
  auto t = static_cast<size_t>(node->tag());
  if (t >= tops.size()) tops.resize(t + 1, -1);
  Slot& entry = slots_.emplace_back();
  top_ = &entry;
  current_ = node;
  entry.element = ref_of(node);
  int32_t& top = tops[t];
  set_previous(index, top);
  if (top >= 0) set_next(top, index);
  top = index;
  uint16_t chains = chains_of(node);
  chain_.insert(index, chains);
  for (unsigned bits = chains; bits != 0; bits &= bits - 1) {
    top_chain_[static_cast<size_t>(__builtin_ctz(bits))] = index;
  }
  set_slot(node, index);
  ++occupied_;
}

void OpenElements::unlink(int32_t slot) {
  const Slot& entry = slots_[static_cast<size_t>(slot)];
  int32_t& top = tag_top(node_at(entry.element));
  int32_t before = previous(slot);
  if (top == slot) {
    top = before;
  } else {
    int32_t after = next(slot);
    if (before >= 0) set_next(before, after);
    set_previous(after, before);
  }
  chain_.erase(slot);
  forget_top(slot);
}

void OpenElements::empty_slot(int32_t slot) {
  // Empty slots next to this one end (below) or start (above) a run, and name its other end.
  // Every empty slot is marked, so that at() knows it; only the ends name each other.
  slots_[static_cast<size_t>(slot)].element = kEmpty;
  int32_t first = slot;
  int32_t last = slot;
  if (slot > 0) {
    uint32_t lower = slots_[static_cast<size_t>(slot - 1)].element;
    if ((lower & kEmpty) != 0) first = static_cast<int32_t>(lower & ~kEmpty);
  }
  uint32_t upper = slots_[static_cast<size_t>(slot + 1)].element;
  if ((upper & kEmpty) != 0) last = static_cast<int32_t>(upper & ~kEmpty);
  slots_[static_cast<size_t>(first)].element = kEmpty | static_cast<uint32_t>(last);
  slots_[static_cast<size_t>(last)].element = kEmpty | static_cast<uint32_t>(first);
}

void OpenElements::remove(int32_t slot) {
  unlink(slot);
  Node* node = at(slot);
  set_slot(node, -1);
  --occupied_;
  if (slot == top_slot()) {
    // The slots between the new top and this one are all empty.
    drop_above(below(slot));
    return;
  }
  empty_slot(slot);
}

void OpenElements::move_down(int32_t from) {
  int32_t to = from - 1;
  uint32_t element = slots_[static_cast<size_t>(from)].element;
  Node* node = node_at(element);
  int32_t& top = tag_top(node);
  int32_t before = previous(from);
  if (before >= 0) set_next(before, to);
  if (top == from) {
    top = to;
  } else {
    int32_t after = next(from);
    set_previous(after, to);
    set_next(to, after);
  }
  set_previous(to, before);
  slots_[static_cast<size_t>(to)].element = element;
  uint16_t chains = chains_of(node);
  chain_.erase(from);
  chain_.insert(to, chains);
  for (unsigned bits = chains; bits != 0; bits &= bits - 1) {
    int32_t& top = top_chain_[static_cast<size_t>(__builtin_ctz(bits))];
    if (top == from) top = to;
  }
  set_slot(node, to);
  ++stats_.stack_entries_moved;
}

void OpenElements::move_above(int32_t fe_slot, int32_t fb_slot, Node* element) {
  // The formatting element leaves; the inner loop left at most three copies between it and
  // the furthest block, so the highest empty slot below the furthest block lies at most four
  // occupied slots down. The entries above it, up to the furthest block, move down one slot,
  // and the copy takes the furthest block's old slot. Only the copy can change places with an
  // entry of its own tag, so only its links are worked out anew.
  Node* fe = at(fe_slot);
  int32_t fe_previous = previous(fe_slot);
  int32_t fe_next = tag_top(fe) == fe_slot ? -1 : next(fe_slot);
  remove(fe_slot);
  int32_t gap = fb_slot - 1;
  while ((slots_[static_cast<size_t>(gap)].element & kEmpty) == 0) --gap;
  // The run of empty slots that ends at `gap` loses its last slot.
  auto first = static_cast<int32_t>(slots_[static_cast<size_t>(gap)].element & ~kEmpty);
  if (first < gap) {
    slots_[static_cast<size_t>(first)].element = kEmpty | static_cast<uint32_t>(gap - 1);
    slots_[static_cast<size_t>(gap - 1)].element = kEmpty | static_cast<uint32_t>(first);
  }
  for (int32_t from = gap + 1; from <= fb_slot; ++from) move_down(from);
  int32_t to = fb_slot;
  Slot& entry = slots_[static_cast<size_t>(to)];
  entry.element = ref_of(element);
  set_slot(element, to);
  ++occupied_;
  uint16_t chains = chains_of(element);
  chain_.insert(to, chains);
  for (unsigned bits = chains; bits != 0; bits &= bits - 1) {
    int32_t& top = top_chain_[static_cast<size_t>(__builtin_ctz(bits))];
    if (top != kUnknown) top = std::max(top, to);
  }
  // The previous entry of the tag: the highest copy with it, else the formatting element's.
  int32_t before = fe_previous;
  int32_t after = fe_next;
  int32_t& top = tag_top(element);
  for (int32_t i = below(to); i >= fe_slot; i = below(i)) {
    const Node* moved = at(i);
    if (moved->ns == element->ns && moved->tag() == element->tag()) {
      before = i;
      after = top == i ? -1 : next(i);
      break;
    }
  }
  set_previous(to, before);
  if (before >= 0) set_next(before, to);
  if (after >= 0) {
    set_next(to, after);
    set_previous(after, to);
  } else {
    top = to;
  }
  if (&entry == top_) current_ = element;
  ++stats_.stack_entries_moved;
}

// ---------------------------------------------------------------------------------------
// The tree builder's steps on the stack.

void TreeBuilder::pop() { left_stack(open_.pop()); }

void TreeBuilder::pop_until_index(int32_t index) {
  while (open_.top_slot() >= index) pop();
}

void TreeBuilder::pop_until(Tag tag) {
  int32_t i = open_.top_of(tag);
  if (i >= 0) pop_until_index(i);
}

void TreeBuilder::remove_from_stack(Node* node) {
  int32_t index = OpenElements::slot_of(node);
  if (index < 0) return;
  open_.remove(index);
  ++stats_.stack_entries_moved;
  left_stack(node);
}

void TreeBuilder::generate_implied_end_tags(Tag except) {
  for (;;) {
    const Node* node = current();
    if (node->ns != Namespace::kHtml || node->tag() == except) return;
    if (!tag_sets::kImpliedEndTags.contains(node->tag())) return;
    pop();
  }
}

void TreeBuilder::generate_all_implied_end_tags() {
  while (current()->ns == Namespace::kHtml &&
         tag_sets::kImpliedEndTagsThoroughly.contains(current()->tag())) {
    pop();
  }
}

void TreeBuilder::close_p() {
  generate_implied_end_tags(Tag::kP);
  pop_until(Tag::kP);
}

void TreeBuilder::clear_to_context(const TagSet& context) {
  while (!(current()->ns == Namespace::kHtml && context.contains(current()->tag()))) pop();
}

void TreeBuilder::reset_insertion_mode() {
  int32_t index = open_.top(kModeSetter);
  if (index < 0) {
    mode_ = Mode::kInBody;
    return;
  }
  const Node* node = open_.at(index);
  // The first node of the stack is the last one looked at: in a fragment it stands for the
  // context element, and a cell or head there does not count.
  bool last = index == 0;
  if (last && context_ != nullptr) {
    node = context_;
    if (node->ns != Namespace::kHtml) {
      mode_ = Mode::kInBody;
      return;
    }
  }
  switch (node->tag()) {
    case Tag::kTd:
    case Tag::kTh:
      mode_ = last ? Mode::kInBody : Mode::kInCell;
      return;
    case Tag::kTr:
      mode_ = Mode::kInRow;
      return;
    case Tag::kTbody:
    case Tag::kThead:
    case Tag::kTfoot:
      mode_ = Mode::kInTableBody;
      return;
    case Tag::kCaption:
      mode_ = Mode::kInCaption;
      return;
    case Tag::kColgroup:
      mode_ = Mode::kInColumnGroup;
      return;
    case Tag::kTable:
      mode_ = Mode::kInTable;
      return;
    case Tag::kTemplate:
      mode_ = template_modes_.back();
      return;
    case Tag::kHead:
      mode_ = last ? Mode::kInBody : Mode::kInHead;
      return;
    case Tag::kBody:
      mode_ = Mode::kInBody;
      return;
    case Tag::kFrameset:
      mode_ = Mode::kInFrameset;
      return;
    case Tag::kHtml:
      mode_ = head_ == nullptr ? Mode::kBeforeHead : Mode::kAfterHead;
      return;
    default:
      mode_ = Mode::kInBody;
      return;
  }
}

void TreeBuilder::close_cell() {
  generate_implied_end_tags();
  int32_t i = std::max(open_.top_of(Tag::kTd), open_.top_of(Tag::kTh));
  if (i >= 0) pop_until_index(i);
  formatting_.clear_to_marker();
  mode_ = Mode::kInRow;
}

}  // namespace dc::html
