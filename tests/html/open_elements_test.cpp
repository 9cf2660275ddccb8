// The stack of open elements against a plain one: random pushes, pops, removals from the
// middle, replacements and the adoption agency's moves, after each of which every answer of
// OpenElements (slots, neighbours, the topmost element of each tag and of each boundary) must
// be what a walk down a plain vector of the same elements gives.

#include "html/open_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "html/document.h"
#include "html/node.h"
#include "html/slot_set.h"

namespace dc::html {
namespace {

using dom::Namespace;
using dom::Node;
using dom::Tag;
using Boundary = OpenElements::Boundary;

// The kinds of element the random stacks are made of, and the boundaries each is on, written
// out from the HTML Standard's lists rather than from the parser's tag sets.
struct Kind {
  Namespace ns;
  Tag tag;
  // Bits of Boundary.
  unsigned boundaries;
};
constexpr unsigned bit(Boundary b) { return 1u << b; }
constexpr unsigned kScopes = bit(OpenElements::kScopeDefault) | bit(OpenElements::kScopeListItem) |
                             bit(OpenElements::kScopeButton);
constexpr unsigned kSpecials =
    bit(OpenElements::kSpecial) | bit(OpenElements::kSpecialButAddressDivP);
constexpr unsigned kHtml = bit(OpenElements::kHtmlElement);
constexpr Kind kKinds[] = {
    {Namespace::kHtml, Tag::kI, kHtml},
    {Namespace::kHtml, Tag::kB, kHtml},
    {Namespace::kHtml, Tag::kSpan, kHtml},
    {Namespace::kHtml, Tag::kFirstDynamic, kHtml},
    {Namespace::kHtml, Tag::kDiv, kHtml | bit(OpenElements::kSpecial)},
    {Namespace::kHtml, Tag::kP, kHtml | bit(OpenElements::kSpecial)},
    {Namespace::kHtml, Tag::kLi, kHtml | kSpecials},
    {Namespace::kHtml, Tag::kUl, kHtml | kSpecials | bit(OpenElements::kScopeListItem)},
    {Namespace::kHtml, Tag::kButton, kHtml | kSpecials | bit(OpenElements::kScopeButton)},
    {Namespace::kHtml, Tag::kTable,
     kHtml | kSpecials | kScopes | bit(OpenElements::kScopeTable) | bit(OpenElements::kModeSetter)},
    {Namespace::kHtml, Tag::kTd, kHtml | kSpecials | kScopes | bit(OpenElements::kModeSetter)},
    {Namespace::kHtml, Tag::kTr, kHtml | kSpecials | bit(OpenElements::kModeSetter)},
    {Namespace::kSvg, Tag::kSvg, 0},
    {Namespace::kSvg, Tag::kForeignobject, kScopes | kSpecials},
    {Namespace::kMathMl, Tag::kMi, kScopes | kSpecials},
    {Namespace::kSvg, Tag::kA, 0},
};
// Markup that makes one element of each kind, in the order of kKinds.
constexpr const char* kMarkup[] = {
    "<i></i>",
    "<b></b>",
    "<span></span>",
    "<x-y></x-y>",
    "<div></div>",
    "<p></p>",
    "<li></li>",
    "<ul></ul>",
    "<button></button>",
    "<table></table>",
    "<table><tr><td></td></tr></table>",
    "<table><tr></tr></table>",
    "<svg></svg>",
    "<svg><foreignObject></foreignObject></svg>",
    "<math><mi></mi></math>",
    "<svg><a></a></svg>",
};
static_assert(std::size(kMarkup) == std::size(kKinds));

// A plain stack beside an OpenElements, and the checks that they agree. The elements come
// from a parsed page, `copies` of each kind (or of the kinds named in `more`, `more_copies`).
class Pair {
 public:
  explicit Pair(size_t copies, unsigned more = 0, size_t more_copies = 0) : open_(stats_) {
    std::string page;
    for (size_t k = 0; k < std::size(kKinds); ++k) {
      size_t n = (more & (1u << k)) != 0 ? more_copies : copies;
      for (size_t i = 0; i < n; ++i) page += kMarkup[k];
    }
    document_ = std::make_unique<Document>(Document::parse(page));
    for (uint32_t i = 0; i < document_->size(); ++i) {
      auto* node = const_cast<Node*>(&document_->element_node(i));
      // The one name of its own the page uses, which the parser numbers from kFirstDynamic.
      if (node->tag() >= Tag::kFirstDynamic) dynamic_tag_ = node->tag();
      for (const Kind& kind : kKinds) {
        if (node->ns == kind.ns && node->tag() == tag_of(kind)) {
          pool_[&kind - kKinds].push_back(node);
        }
      }
    }
  }

  Node* make(const Kind& kind) {
    std::vector<Node*>& pool = pool_[&kind - kKinds];
    if (pool.empty()) {
      ADD_FAILURE() << "too few elements of kind " << &kind - kKinds;
      std::abort();
    }
    Node* node = pool.back();
    pool.pop_back();
    kinds_[node] = &kind;
    return node;
  }
  const Kind& kind_of(const Node* node) const { return *kinds_.at(node); }
  Tag tag_of(const Kind& kind) const {
    return kind.tag == Tag::kFirstDynamic ? dynamic_tag_ : kind.tag;
  }
  void push(const Kind& kind) {
    Node* node = make(kind);
    open_.push(node);
    plain_.push_back(node);
  }
  void pop() {
    EXPECT_EQ(open_.pop(), plain_.back());
    plain_.pop_back();
  }
  void remove(size_t i) {
    open_.remove(OpenElements::slot_of(plain_[i]));
    plain_.erase(plain_.begin() + static_cast<ptrdiff_t>(i));
  }
  void replace(size_t i) {
    Node* copy = make(kind_of(plain_[i]));
    open_.replace(OpenElements::slot_of(plain_[i]), copy);
    plain_[i] = copy;
  }
  // The adoption agency's last step, for a formatting element at `fe` and a furthest block
  // at `fb` with at most three elements between them.
  void move_above(size_t fe, size_t fb) {
    Node* copy = make(kind_of(plain_[fe]));
    open_.move_above(OpenElements::slot_of(plain_[fe]), OpenElements::slot_of(plain_[fb]), copy);
    plain_.insert(plain_.begin() + static_cast<ptrdiff_t>(fb) + 1, copy);
    plain_.erase(plain_.begin() + static_cast<ptrdiff_t>(fe));
  }
  size_t size() const { return plain_.size(); }

  // Everything OpenElements answers, against walks of the plain stack.
  void check(const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_EQ(open_.size(), plain_.size());
    if (plain_.empty()) {
      EXPECT_TRUE(open_.empty());
      return;
    }
    EXPECT_EQ(open_.current(), plain_.back());
    EXPECT_EQ(open_.root(), plain_.front());
    EXPECT_EQ(open_.second(), plain_.size() > 1 ? plain_[1] : nullptr);
    EXPECT_EQ(open_.top_slot(), OpenElements::slot_of(plain_.back()));
    std::set<int32_t> occupied;
    for (size_t i = 0; i < plain_.size(); ++i) {
      int32_t slot = OpenElements::slot_of(plain_[i]);
      ASSERT_GE(slot, 0) << "element " << i;
      occupied.insert(slot);
      EXPECT_EQ(open_.at(slot), plain_[i]);
      EXPECT_EQ(open_.below(slot), i == 0 ? -1 : OpenElements::slot_of(plain_[i - 1]));
      EXPECT_EQ(open_.above(slot),
                i + 1 == plain_.size() ? -1 : OpenElements::slot_of(plain_[i + 1]));
      for (unsigned b = 0; b < OpenElements::kBoundaryCount; ++b) {
        EXPECT_EQ(open_.is(slot, static_cast<Boundary>(b)),
                  (kind_of(plain_[i]).boundaries & (1u << b)) != 0)
            << "element " << i << ", boundary " << b;
      }
    }
    for (int32_t slot = 0; slot <= open_.top_slot(); ++slot) {
      if (!occupied.contains(slot)) {
        EXPECT_EQ(open_.at(slot), nullptr) << "slot " << slot;
      }
    }
    for (const Kind& kind : kKinds) {
      int32_t expected = -1;
      for (const Node* node : plain_) {
        if (node->ns == kind.ns && node->tag() == tag_of(kind)) {
          expected = OpenElements::slot_of(node);
        }
      }
      EXPECT_EQ(kind.ns == Namespace::kHtml ? open_.top_of(tag_of(kind))
                                            : open_.top_of_foreign(tag_of(kind)),
                expected)
          << "tag " << static_cast<int>(kind.tag);
    }
    for (unsigned b = 0; b < OpenElements::kBoundaryCount; ++b) {
      int32_t expected = -1;
      for (const Node* node : plain_) {
        if ((kind_of(node).boundaries & (1u << b)) != 0) expected = OpenElements::slot_of(node);
      }
      EXPECT_EQ(open_.top(static_cast<Boundary>(b)), expected) << "boundary " << b;
    }
    std::unordered_set<const Node*> on(plain_.begin(), plain_.end());
    for (const auto& [node, kind] : kinds_) {
      if (!on.contains(node)) {
        EXPECT_EQ(OpenElements::slot_of(node), -1);
      }
    }
  }

  size_t moved() const { return stats_.stack_entries_moved; }

 private:
  std::unique_ptr<Document> document_;
  Tag dynamic_tag_ = Tag::kFirstDynamic;
  std::array<std::vector<Node*>, std::size(kKinds)> pool_;
  dom::ParseStats stats_;
  OpenElements open_;
  std::vector<Node*> plain_;
  std::unordered_map<const Node*, const Kind*> kinds_;
};

TEST(OpenElements, AgreesWithAPlainStack) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    auto below = [&random](size_t n) {
      return std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    Pair pair(420);
    pair.push(kKinds[9]);
    for (int step = 0; step < 400; ++step) {
      size_t n = pair.size();
      std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
      switch (below(n < 4 ? 2 : 8)) {
        case 0:
        case 1:
        case 2:
          pair.push(kKinds[below(std::size(kKinds))]);
          where += ": push";
          break;
        case 3:
          pair.pop();
          where += ": pop";
          break;
        case 4:
          where += ": remove " + std::to_string(n - 1 - below(n - 1));
          pair.remove(n - 1 - below(n - 1));
          break;
        case 5:
          where += ": replace";
          pair.replace(below(n));
          break;
        default: {
          // As the adoption agency leaves it: a few elements between the two, which are
          // removed from the middle first.
          size_t fe = 1 + below(n - 2);
          size_t fb = fe + 1 + below(std::min<size_t>(n - fe - 1, 8));
          while (fb - fe - 1 > 3) {
            pair.remove(fe + 1 + below(fb - fe - 1));
            --fb;
          }
          where += ": move " + std::to_string(fe) + " above " + std::to_string(fb);
          pair.move_above(fe, fb);
          break;
        }
      }
      pair.check(where);
      if (pair.size() == 0) break;
    }
  }
}

// Deep enough for the boundary sets' summary levels, with removals and moves far down, and
// with lists so far apart that their links do not fit in a slot.
TEST(OpenElements, AgreesWithAPlainStackWhenDeep) {
  std::mt19937 random(7);
  auto below = [&random](size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  const Kind& list = kKinds[7];
  Pair pair(2000, 0xf, 80000);
  pair.push(kKinds[9]);
  for (int i = 0; i < 300000; ++i) {
    if (i == 0 || i == 150000 || i == 150001 || i == 150003) {
      pair.push(list);
      continue;
    }
    // Mostly elements on no boundary, a few divs and cells far apart.
    size_t k = below(50) == 0 ? 4 + below(8) : below(4);
    pair.push(kKinds[k == 7 ? 4 : k]);
  }
  pair.check("deep");
  // The lists at 150001 and 150003 move down, the one at 150000 leaves: the one left above it
  // now links to the one at the bottom, 150,000 slots away, which then leaves too.
  pair.move_above(150000, 150003);
  pair.check("moved near the lists");
  pair.remove(150001);
  pair.check("a list removed");
  pair.remove(1);
  pair.check("the first list removed");
  for (int round = 0; round < 20; ++round) {
    size_t n = pair.size();
    size_t fe = 1 + below(n - 10);
    size_t fb = fe + 1 + below(4);
    pair.move_above(fe, fb);
    pair.remove(1 + below(n - 2));
    for (int k = 0; k < 5000; ++k) pair.pop();
    if (round % 5 == 4) pair.check("round " + std::to_string(round));
  }
  while (pair.size() > 149900) pair.pop();
  pair.check("below the lists");
  while (pair.size() > 0) pair.pop();
  pair.check("emptied");
  EXPECT_LE(pair.moved(), 21u * 5u);
}

TEST(SlotSets, FindTheHighestMemberBelow) {
  std::mt19937 random(3);
  SlotSets<2> sets;
  std::array<std::set<int32_t>, 2> plain;
  for (int i = 0; i < 200000; ++i) {
    // Sparse over a wide range, so that whole words and summary words empty and fill.
    auto slot = std::uniform_int_distribution<int32_t>(0, 400000)(random);
    auto which = static_cast<unsigned>(1 + random() % 3);
    bool erase = random() % 3 == 0;
    if (erase) {
      sets.erase(slot);
      for (std::set<int32_t>& set : plain) set.erase(slot);
    } else {
      sets.insert(slot, which);
      for (size_t set = 0; set < 2; ++set) {
        if ((which & (1u << set)) != 0) plain[set].insert(slot);
      }
    }
    for (size_t set = 0; set < 2; ++set) {
      ASSERT_EQ(sets.contains(set, slot), plain[set].contains(slot));
    }
    // Each set alone and their union.
    auto query = std::uniform_int_distribution<int32_t>(0, 500000)(random);
    for (unsigned mask = 1; mask <= 3; ++mask) {
      int32_t expected = -1;
      for (size_t set = 0; set < 2; ++set) {
        if ((mask & (1u << set)) == 0) continue;
        auto it = plain[set].lower_bound(query);
        if (it != plain[set].begin()) expected = std::max(expected, *std::prev(it));
      }
      ASSERT_EQ(sets.highest_below(mask, query), expected)
          << "sets " << mask << " below " << query << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace dc::html
