#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "html/node.h"

namespace dc::html {

// The stack of open elements
// (https://html.spec.whatwg.org/multipage/parsing.html#the-stack-of-open-elements) and its scope
// checks, in constant time.
//
// The Standard's scope checks and several other steps walk the stack, which makes a page of
// 20,000 nested or unclosed elements quadratic. Here every entry records the previous and the
// next entry with the same tag and, for each kind of boundary (the element sets that end a
// scope walk, "special" elements, HTML elements, the elements that decide the insertion mode),
// the previous and the next boundary of that kind (kept on one or two chains, Chain). A scope
// check is then a few array reads: the topmost element with the tag, and the topmost
// boundary; the walk's answer is whether the first is at or above the second. The links both ways
// let the adoption agency and the other steps that take an element out of the middle of the stack
// do so in place, in constant time: the slot it leaves stays empty (skipped by the links between
// occupied slots) until the stack shrinks below it.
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
  dom::Node* current() const { return top_->node; }
  int32_t top_slot() const { return static_cast<int32_t>(slots_.size()) - 1; }
  // The root element (html), at slot 0.
  dom::Node* root() const { return slots_[0].node; }
  // The element above the root element (usually body), null if there is none.
  dom::Node* second() const;

  // The slot of an element on the stack, -1 if it is not on it.
  static int32_t slot_of(const dom::Node* node) { return node->stack_slot(); }
  dom::Node* at(int32_t slot) const { return slots_[static_cast<size_t>(slot)].node; }
  // The nearest occupied slots below and above (-1: none).
  int32_t below(int32_t slot) const { return slots_[static_cast<size_t>(slot)].below; }
  int32_t above(int32_t slot) const {
    return slot == top_slot() ? -1 : slots_[static_cast<size_t>(slot)].above;
  }
  bool is(int32_t slot, Boundary boundary) const {
    return (slots_[static_cast<size_t>(slot)].chains & kChainsOf[boundary]) != 0;
  }

  // The topmost HTML (or foreign) element with the tag, the topmost boundary; -1: none.
  int32_t top_of(dom::Tag tag) const;
  int32_t top_of_foreign(dom::Tag tag) const;
  int32_t top(Boundary boundary) const {
    // A boundary is the union of one or two chains, its topmost entry the higher of theirs.
    unsigned chains = kChainsOf[boundary];
    int32_t top = top_chain_[static_cast<size_t>(__builtin_ctz(chains))];
    chains &= chains - 1;
    return chains == 0 ? top
                       : std::max(top, top_chain_[static_cast<size_t>(__builtin_ctz(chains))]);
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
  // The chains through the stack. Some boundaries nest (every element of the default scope
  // ends a list item or button scope walk too; address, div and p are special), so their
  // chains hold the disjoint parts and such a boundary is the union of two: an element is on
  // fewer chains, which push and pop link one by one. Then one chain through the entries of
  // the same tag and namespace.
  enum Chain : uint8_t {
    kChainScope,         // the default scope's elements
    kChainListItemOnly,  // ol and ul, which end only a list item scope walk
    kChainButtonOnly,    // button, which ends only a button scope walk
    kChainTableScope,    // html, table and template
    kChainAddressDivP,   // the special elements address, div and p
    kChainSpecialOther,  // the other special elements
    kChainModeSetter,    // the elements that decide the insertion mode
    kChainHtml,          // every HTML element
    kBoundaryChains
  };
  static constexpr size_t kSameTag = kBoundaryChains;
  static constexpr size_t kChainCount = kBoundaryChains + 1;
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

  struct Slot {
    // Filled by push(); left uninitialised here so that a push writes each field once.
    Slot() {}  // NOLINT(modernize-use-equals-default): = default would zero the links
    // Null for a slot emptied by removing its element from the middle of the stack.
    dom::Node* node;
    int32_t below;
    // Holds a value only below the top slot: a push and a pop then write no link of the top.
    int32_t above;
    // For each chain the entry is in (a bit of `chains`), the previous and next entry on it;
    // `next` holds a value only where the entry is not the chain's top (chain_top() tells).
    std::array<int32_t, kChainCount> previous;
    std::array<int32_t, kChainCount> next;
    uint16_t chains;
  };

  // The slots, in chunks that stay where they are: a vector would copy the whole stack each
  // time it doubles, and a page of 40,000 nested elements holds a stack of 4 MB. Only what
  // OpenElements needs: indexing, adding a slot and dropping those at the top.
  class Slots {
   public:
    Slot& operator[](size_t i) { return chunks_[i >> kChunkBits][i & kChunkMask]; }
    const Slot& operator[](size_t i) const { return chunks_[i >> kChunkBits][i & kChunkMask]; }
    size_t size() const { return size_; }
    // A slot whose fields the caller fills.
    Slot& emplace_back() {
      if (size_ == chunks_.size() << kChunkBits) {
        chunks_.push_back(std::make_unique_for_overwrite<Slot[]>(size_t{1} << kChunkBits));
      }
      return (*this)[size_++];
    }
    // Drops the slots from `n` up (the chunks stay, for the next pushes).
    void shrink_to(size_t n) { size_ = n; }

   private:
    static constexpr size_t kChunkBits = 10;
    static constexpr size_t kChunkMask = (size_t{1} << kChunkBits) - 1;
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    size_t size_ = 0;
  };

  // The boundary chains an element is on (bits of Chain).
  static uint16_t chains_of(const dom::Node* node);
  static constexpr uint16_t compute_chains(dom::Namespace ns, dom::Tag tag);
  static void set_slot(dom::Node* node, int32_t slot) { node->set_stack_slot(slot); }
  // The topmost entry of `chain` among those of `node`'s tag or boundary chains.
  int32_t& chain_top(const dom::Node* node, size_t chain);
  // Takes the entry at `slot` off its chains, leaving its own links as they were.
  void unlink(int32_t slot);
  // Moves the entry at `from` down to the slot `to`, where no occupied slot lies between them
  // and `to` is on no chain: the chains keep their order and only their links are retargeted.
  void relocate(int32_t from, int32_t to);

  // Drops the slots above `slot`, which becomes the top (-1: the stack is empty).
  void drop_above(int32_t slot);

  dom::ParseStats& stats_;
  Slots slots_;
  // The top slot, null while there is none: the current node is read at every token, and
  // this saves working out where the top slot lies each time.
  Slot* top_ = nullptr;
  size_t occupied_ = 0;
  std::vector<int32_t> top_html_;
  std::vector<int32_t> top_foreign_;
  std::array<int32_t, kBoundaryChains> top_chain_;
};

}  // namespace dc::html
