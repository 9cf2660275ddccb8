// The stack of open elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-stack-of-open-elements): its
// chains and constant-time scope checks, and the tree builder's steps that work on it.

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
  return slots_[static_cast<size_t>(above(0))].node;
}

Node* OpenElements::pop() {
  const Slot& entry = *top_;
  Node* node = entry.node;
  // The current node is the topmost entry of each of its chains; the entry below it on each
  // becomes the top, whose `next` is then left as it was.
  chain_top(node, kSameTag) = entry.previous[kSameTag];
  for (unsigned bits = entry.chains & ~(1u << kSameTag); bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    top_chain_[c] = entry.previous[c];
  }
  set_slot(node, -1);
  --occupied_;
  // The slots between the new current node and this one are all empty.
  drop_above(entry.below);
  return node;
}

void OpenElements::drop_above(int32_t slot) {
  slots_.shrink_to(static_cast<size_t>(slot + 1));
  top_ = slot >= 0 ? &slots_[static_cast<size_t>(slot)] : nullptr;
}

void OpenElements::replace(int32_t slot, Node* element) {
  Slot& entry = slots_[static_cast<size_t>(slot)];
  set_slot(entry.node, -1);
  entry.node = element;
  set_slot(element, slot);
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

int32_t& OpenElements::chain_top(const Node* node, size_t chain) {
  if (chain != kSameTag) return top_chain_[chain];
  std::vector<int32_t>& tops = node->ns == Namespace::kHtml ? top_html_ : top_foreign_;
  return tops[static_cast<size_t>(node->tag())];
}

void OpenElements::push(Node* node) {
  auto index = static_cast<int32_t>(slots_.size());
  std::vector<int32_t>& tops = node->ns == Namespace::kHtml ? top_html_ : top_foreign_;
  auto t = static_cast<size_t>(node->tag());
  if (t >= tops.size()) tops.resize(t + 1, -1);
  uint16_t boundaries = chains_of(node);
  if (index > 0) top_->above = index;
  Slot& entry = slots_.emplace_back();
  top_ = &entry;
  entry.node = node;
  entry.below = index - 1;
  entry.chains = static_cast<uint16_t>(boundaries | (1u << kSameTag));
  auto link = [&](size_t c, int32_t& top) {
    entry.previous[c] = top;
    if (top >= 0) slots_[static_cast<size_t>(top)].next[c] = index;
    top = index;
  };
  link(kSameTag, tops[t]);
  for (unsigned bits = boundaries; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    link(c, top_chain_[c]);
  }
  set_slot(node, index);
  ++occupied_;
}

void OpenElements::unlink(int32_t slot) {
  const Slot& entry = slots_[static_cast<size_t>(slot)];
  auto splice = [&](size_t c, int32_t& top) {
    int32_t previous = entry.previous[c];
    if (top == slot) {
      top = previous;
      return;
    }
    int32_t next = entry.next[c];
    if (previous >= 0) slots_[static_cast<size_t>(previous)].next[c] = next;
    slots_[static_cast<size_t>(next)].previous[c] = previous;
  };
  splice(kSameTag, chain_top(entry.node, kSameTag));
  for (unsigned bits = entry.chains & ~(1u << kSameTag); bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    splice(c, top_chain_[c]);
  }
}

void OpenElements::remove(int32_t slot) {
  unlink(slot);
  Slot& entry = slots_[static_cast<size_t>(slot)];
  set_slot(entry.node, -1);
  entry.node = nullptr;
  int32_t below = entry.below;
  --occupied_;
  if (slot == top_slot()) {
    // The slots between the new top and this one are all empty.
    drop_above(below);
    return;
  }
  int32_t above = entry.above;
  if (below >= 0) slots_[static_cast<size_t>(below)].above = above;
  slots_[static_cast<size_t>(above)].below = below;
}

void OpenElements::relocate(int32_t from, int32_t to) {
  Slot& source = slots_[static_cast<size_t>(from)];
  Slot& target = slots_[static_cast<size_t>(to)];
  for (unsigned bits = source.chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    if (source.previous[c] >= 0) slots_[static_cast<size_t>(source.previous[c])].next[c] = to;
    int32_t& top = chain_top(source.node, c);
    if (top == from) {
      top = to;
    } else {
      slots_[static_cast<size_t>(source.next[c])].previous[c] = to;
      target.next[c] = source.next[c];
    }
    // Only the links of the entry's own chains hold values.
    target.previous[c] = source.previous[c];
  }
  target.node = source.node;
  target.chains = source.chains;
  set_slot(target.node, to);
  ++stats_.stack_entries_moved;
}

void OpenElements::move_above(int32_t fe_slot, int32_t fb_slot, Node* element) {
  // The inner loop left at most three copies between the two. Each occupied slot from the
  // formatting element's up hands its entry down to the next occupied slot below; the copy
  // takes the furthest block's old slot. Only the copy can change places with an entry of its
  // own chains, so only its links are worked out anew.
  const Slot& old = slots_[static_cast<size_t>(fe_slot)];
  Node* fe = old.node;
  uint16_t chains = old.chains;
  std::array<int32_t, kChainCount> fe_previous;
  std::array<int32_t, kChainCount> fe_next;
  for (unsigned bits = chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    fe_previous[c] = old.previous[c];
    fe_next[c] = chain_top(fe, c) == fe_slot ? -1 : old.next[c];
  }
  unlink(fe_slot);
  set_slot(fe, -1);
  int32_t to = fe_slot;
  while (to != fb_slot) {
    int32_t from = slots_[static_cast<size_t>(to)].above;
    relocate(from, to);
    to = from;
  }
  // `to` is now the furthest block's old slot, free for the copy.
  Slot& entry = slots_[static_cast<size_t>(to)];
  entry.node = element;
  entry.chains = chains;
  set_slot(element, to);
  for (unsigned bits = chains; bits != 0; bits &= bits - 1) {
    auto c = static_cast<size_t>(__builtin_ctz(bits));
    // The previous entry on the chain: the highest moved entry on it, else the formatting
    // element's own.
    int32_t previous = fe_previous[c];
    int32_t next = fe_next[c];
    for (int32_t i = slots_[static_cast<size_t>(to)].below; i >= fe_slot;
         i = slots_[static_cast<size_t>(i)].below) {
      const Slot& moved = slots_[static_cast<size_t>(i)];
      bool on_chain = c == kSameTag
                          ? moved.node->ns == element->ns && moved.node->tag() == element->tag()
                          : (moved.chains & (1u << c)) != 0;
      if (on_chain) {
        previous = i;
        next = chain_top(element, c) == i ? -1 : slots_[static_cast<size_t>(i)].next[c];
        break;
      }
    }
    entry.previous[c] = previous;
    if (previous >= 0) slots_[static_cast<size_t>(previous)].next[c] = to;
    if (next >= 0) {
      entry.next[c] = next;
      slots_[static_cast<size_t>(next)].previous[c] = to;
    } else {
      chain_top(element, c) = to;
    }
  }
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
