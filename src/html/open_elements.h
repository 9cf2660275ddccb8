#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "html/node.h"
#include "html/slot_set.h"

namespace dc::html {

// The stack of open elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-stack-of-open-elements) and its scope
// checks, in constant time.
//
// The Standard's scope checks and several other steps walk the stack, which makes a page of
// 20,000 nested or unclosed elements quadratic. Here every entry records the previous and the
// next entry with the same tag, and for each kind of boundary (the element sets that end a scope
// walk, "special" elements, HTML elements, the elements that decide the insertion mode) one or
// two sets of the slots of its elements (SlotSets) find the topmost one. A scope check is then a
// few array reads: the topmost element with the tag, and the topmost boundary; the walk's answer is
// whether the first is at or above the second. The links both ways let the adoption
// agency and the other steps that take an element out of the middle of the stack do so in
// place, in constant time: the slot it leaves stays empty until the stack shrinks below it, and
// a run of empty slots names its two ends in its first and last slot, so that the occupied slots
// on either side of it are found at once.
//
// A page of nothing but unclosed elements holds its whole length on the stack, so an entry is
// small: a 4-byte reference to its element (all nodes lie in one arena), the two links as
// 2-byte distances (Slot) and a bit in each boundary set it belongs to, 8 bytes and a few bits
// where the links of every chain and both neighbours took 96.
//
// Slots are numbered from the bottom, so that a higher number is nearer the current node; an
// element on the stack knows its slot.
class OpenElements {
 public:
  // The element sets that stop a walk down the stack.
  enum Boundary : uint8_t {
    kScopeDefault,
    kScopeListItem,
    kScopeButton,
    kScopeTable,
    kSpecial,
    kSpecialButAddressDivP,
    kModeSetter,
    kHtmlElement,
    kBoundaryCount
  };

  // Counts into stats.stack_entries_moved.
  explicit OpenElements(dom::ParseStats& stats);

  bool empty() const { return occupied_ == 0; }
  size_t size() const { return occupied_; }
  dom::Node* current() const { return current_; }
  int32_t top_slot() const { return static_cast<int32_t>(slots_.size()) - 1; }
  // The root element (html), at slot 0.
  dom::Node* root() const { return node_at(slots_[0].element); }
  // The element above the root element (usually body), null if there is none.
  dom::Node* second() const;

  // The slot of an element on the stack, -1 if it is not on it.
  static int32_t slot_of(const dom::Node* node) { return node->stack_slot(); }
  // Null for an empty slot.
  dom::Node* at(int32_t slot) const {
    uint32_t element = slots_[static_cast<size_t>(slot)].element;
    return (element & kEmpty) != 0 ? nullptr : node_at(element);
  }
  // The nearest occupied slots below and above an occupied slot (-1: none).
  int32_t below(int32_t slot) const {
    if (slot == 0) return -1;
    uint32_t element = slots_[static_cast<size_t>(slot - 1)].element;
    // An empty slot just below is the last of its run, which names the run's first.
    return (element & kEmpty) == 0 ? slot - 1 : static_cast<int32_t>(element & ~kEmpty) - 1;
  }
  int32_t above(int32_t slot) const {
    if (slot == top_slot()) return -1;
    uint32_t element = slots_[static_cast<size_t>(slot + 1)].element;
    return (element & kEmpty) == 0 ? slot + 1 : static_cast<int32_t>(element & ~kEmpty) + 1;
  }
  bool is(int32_t slot, Boundary boundary) const {
    return (chains_of(at(slot)) & kChainsOf[boundary]) != 0;
  }

  // The topmost HTML (or foreign) element with the tag, the topmost boundary; -1: none.
  int32_t top_of(dom::Tag tag) const;
  int32_t top_of_foreign(dom::Tag tag) const;
  int32_t top(Boundary boundary) const {
    // A boundary is the union of one or two chains, its topmost entry the higher of theirs.
    unsigned chains = kChainsOf[boundary];
    int32_t top = chain_top(static_cast<size_t>(__builtin_ctz(chains)));
    chains &= chains - 1;
    return chains == 0 ? top : std::max(top, chain_top(static_cast<size_t>(__builtin_ctz(chains))));
  }
  // "Has an element in ... scope"
  // (https://html.spec.whatwg.org/multipage/parsing.html#has-an-element-in-scope).
  bool in_scope(dom::Tag tag, Boundary scope) const {
    int32_t i = top_of(tag);
    return i >= 0 && i >= top(scope);
  }
  bool node_in_scope(const dom::Node* node, Boundary scope) const {
    return slot_of(node) >= 0 && slot_of(node) >= top(scope);
  }

  void push(dom::Node* node);
  // Pops the current node and returns it.
  dom::Node* pop();
  // Takes the element at `slot` out of the stack, leaving the slot empty.
  void remove(int32_t slot);
  // Puts `element`, of the same tag and namespace, in the place of the one at `slot`.
  void replace(int32_t slot, dom::Node* element);
  // The adoption agency's step 19: the formatting element at `fe_slot` leaves, `element`
  // enters just above the furthest block at `fb_slot`, in place. Only copies that the inner
  // loop made may lie between the two.
  void move_above(int32_t fe_slot, int32_t fb_slot, dom::Node* element);

 private:
  // The sets of slots through the stack. Some boundaries nest (every element of the default
  // scope ends a list item or button scope walk too; address, div and p are special), so the
  // chains hold the disjoint parts and such a boundary is the union of two: an element is on
  // fewer chains, whose bits push and pop set and clear.
  enum Chain : uint8_t {
    kChainScope,         // the default scope's elements
    kChainListItemOnly,  // ol and ul, which end only a list item scope walk
    kChainButtonOnly,    // button, which ends only a button scope walk
    kChainTableScope,    // html, table and template
    kChainAddressDivP,   // the special elements address, div and p
    kChainSpecialOther,  // the other special elements
    kChainModeSetter,    // the elements that decide the insertion mode
    kChainHtml,          // every HTML element
    kChainCount
  };
  // For each Boundary, the chains whose union it is.
  static constexpr std::array<uint16_t, kBoundaryCount> kChainsOf = {
      1u << kChainScope,
      (1u << kChainScope) | (1u << kChainListItemOnly),
      (1u << kChainScope) | (1u << kChainButtonOnly),
      1u << kChainTableScope,
      (1u << kChainAddressDivP) | (1u << kChainSpecialOther),
      1u << kChainSpecialOther,
      1u << kChainModeSetter,
      1u << kChainHtml,
  };

  // Marks `Slot::element` of an empty slot. In the first and last slot of a run of empty
  // slots the other bits name the run's other end (a run of one slot names itself); inside
  // the run they mean nothing.
  static constexpr uint32_t kEmpty = uint32_t{1} << 31;

  struct Slot {
    // Filled by push(); left uninitialised here so that a push writes each field once.
    Slot() {}  // NOLINT(modernize-use-equals-default): = default would zero the fields
    // The element (a NodeRef), or kEmpty and the other end of the run.
    uint32_t element;
    // The distance to the previous and the next entry with the same tag and namespace (0:
    // none; kFar: kept in the chunk's far links); `next` holds a value only where the entry is
    // not the topmost of its tag. Nested elements of a tag lie a few slots apart.
    uint16_t previous;
    uint16_t next;
  };
  static constexpr uint16_t kFar = UINT16_MAX;

  // The slots, in chunks that stay where they are: a vector would copy the whole stack each
  // time it doubles, and a page of 2,000,000 nested elements holds a stack of 16 MB. Only what
  // OpenElements needs: indexing, adding a slot and dropping those at the top. A chunk where
  // some entry's link reaches kFar slots or more gets room for the far links of all its slots.
  class Slots {
   public:
    Slot& operator[](size_t i) { return chunks_[i >> kChunkBits][i & kChunkMask]; }
    const Slot& operator[](size_t i) const { return chunks_[i >> kChunkBits][i & kChunkMask]; }
    size_t size() const { return size_; }
    // A slot whose fields the caller fills.
    Slot& emplace_back() {
      if (size_ == chunks_.size() << kChunkBits) {
        chunks_.push_back(std::make_unique_for_overwrite<Slot[]>(size_t{1} << kChunkBits));
        far_.emplace_back();
      }
      return (*this)[size_++];
    }
    // Drops the slots from `n` up (the chunks stay, for the next pushes).
    void shrink_to(size_t n) { size_ = n; }
    // The far links of slot `i` (previous, then next).
    int32_t* far(size_t i) {
      std::unique_ptr<int32_t[]>& links = far_[i >> kChunkBits];
      if (!links) links = std::make_unique_for_overwrite<int32_t[]>(size_t{2} << kChunkBits);
      return &links[(i & kChunkMask) * 2];
    }
    const int32_t* far(size_t i) const { return &far_[i >> kChunkBits][(i & kChunkMask) * 2]; }

   private:
    static constexpr size_t kChunkBits = 10;
    static constexpr size_t kChunkMask = (size_t{1} << kChunkBits) - 1;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<std::unique_ptr<int32_t[]>> far_;
    size_t size_ = 0;
  };

  // The previous and next entry of the tag of the entry at `slot` (-1: none).
  int32_t previous(int32_t slot) const {
    uint16_t gap = slots_[static_cast<size_t>(slot)].previous;
    if (gap == kFar) return slots_.far(static_cast<size_t>(slot))[0];
    return gap == 0 ? -1 : slot - gap;
  }
  int32_t next(int32_t slot) const {
    uint16_t gap = slots_[static_cast<size_t>(slot)].next;
    if (gap == kFar) return slots_.far(static_cast<size_t>(slot))[1];
    return gap == 0 ? -1 : slot + gap;
  }
  void set_previous(int32_t slot, int32_t previous) {
    auto gap = static_cast<uint32_t>(previous < 0 ? 0 : slot - previous);
    if (gap >= kFar) {
      slots_.far(static_cast<size_t>(slot))[0] = previous;
      gap = kFar;
    }
    slots_[static_cast<size_t>(slot)].previous = static_cast<uint16_t>(gap);
  }
  void set_next(int32_t slot, int32_t next) {
    auto gap = static_cast<uint32_t>(next < 0 ? 0 : next - slot);
    if (gap >= kFar) {
      slots_.far(static_cast<size_t>(slot))[1] = next;
      gap = kFar;
    }
    slots_[static_cast<size_t>(slot)].next = static_cast<uint16_t>(gap);
  }

  // An element as the slots name it: its offset in the arena, in units of 4 bytes (nodes lie
  // at multiples of 4 in one range of at most Arena::kMaxCapacity, so 30 bits hold it).
  uint32_t ref_of(const dom::Node* node) const;
  dom::Node* node_at(uint32_t element) const {
    return reinterpret_cast<dom::Node*>(base_ + (static_cast<uintptr_t>(element) << 2));
  }
  // The topmost slot of a chain (-1: none), found again only after it has left.
  int32_t chain_top(size_t chain) const {
    if (top_chain_[chain] == kUnknown) {
      top_chain_[chain] = chain_.highest_below(1u << chain, static_cast<int32_t>(slots_.size()));
    }
    return top_chain_[chain];
  }
  // Forgets the topmost slot of the chains whose topmost slot `slot` was.
  void forget_top(int32_t slot) {
    for (int32_t& top : top_chain_) {
      if (top == slot) top = kUnknown;
    }
  }
  static constexpr int32_t kUnknown = -2;
  // The chains an element is on (bits of Chain).
  static uint16_t chains_of(const dom::Node* node);
  static constexpr uint16_t compute_chains(dom::Namespace ns, dom::Tag tag);
  static void set_slot(dom::Node* node, int32_t slot) { node->set_stack_slot(slot); }
  // The topmost entry with `node`'s tag and namespace.
  int32_t& tag_top(const dom::Node* node);
  // Takes the entry at `slot` off its tag's chain and its boundaries, leaving its own links as
  // they were.
  void unlink(int32_t slot);
  // Marks the occupied slot `slot` empty, joining the runs of empty slots on either side.
  void empty_slot(int32_t slot);
  // Moves the entry at `from` down to the empty slot just below it; its run of empty slots
  // (which ends there) is not updated.
  void move_down(int32_t from);

  // Drops the slots above `slot`, which becomes the top (-1: the stack is empty).
  void drop_above(int32_t slot);

  dom::ParseStats& stats_;
  Slots slots_;
  // The top slot and its element, null while there is none: the current node is read at
  // every token, and this saves working out where the top slot lies and what it names.
  Slot* top_ = nullptr;
  dom::Node* current_ = nullptr;
  size_t occupied_ = 0;
  // The start of the arena the elements lie in, set by the first push.
  uintptr_t base_ = 0;
  std::vector<int32_t> top_html_;
  std::vector<int32_t> top_foreign_;
  // For each chain, the slots of its elements.
  SlotSets<kChainCount> chain_;
  // The topmost slot of each chain, kUnknown where it is to be found again: a deep stack
  // asks for the same boundary at every tag, and the sets would look it up far down each time.
  mutable std::array<int32_t, kChainCount> top_chain_;
};

}  // namespace dc::html
