#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "html/document.h"
#include "support/zeroed_bytes.h"

namespace dc::html {

struct SelectorList;

// A non-owning reference to a callable, cheaper than std::function for a callback that is
// called once per matching element; the callable must outlive the call it is passed to.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)> {
 public:
  template <typename F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
           std::is_invocable_r_v<R, F&, Args...>)
      FunctionRef(F&& f)  // NOLINT: implicit, so that lambdas can be passed directly
      : object_(const_cast<void*>(static_cast<const void*>(&f))),
        call_([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// A parsed CSS selector or comma-separated selector list.
class Selector {
 public:
  Selector(Selector&&) noexcept;
  Selector& operator=(Selector&&) noexcept;
  ~Selector();

  // Whether `element` itself matches, tested right to left from the element.
  bool matches(const Element& element) const;

  // Compact form for tests and diagnostics, e.g. "div > .a" gives
  // "list{complex{compound{type{div}} child compound{class{a}}}}".
  std::string dump() const;

  const SelectorList& list() const { return *list_; }

 private:
  friend struct SelectorParser;
  explicit Selector(std::unique_ptr<SelectorList> list);
  std::unique_ptr<SelectorList> list_;
};

struct SelectorParseResult {
  std::optional<Selector> selector;
  std::string error;  // set when selector is empty: what is wrong and at which offset
};

// Parses a selector or a comma-separated list of them: type and universal selectors, #id,
// .class, attribute selectors with = ~= |= ^= $= *= (and the i and s flags), :nth-child(),
// :first-child, :last-child and the four combinators. Anything else is refused rather than
// matched wrongly; the error names what was found and its byte offset, e.g.
// "unknown pseudo-class ':hover' at 1".
SelectorParseResult parse_selector(std::string_view text);

// Calls `visit` for each element that matches `selector`, in document order, until `visit`
// returns false.
void for_each_match(const Document& document, const Selector& selector,
                    FunctionRef<bool(const Element&)> visit);

// The first element in document order that can match `selector`, as the document tells it:
// each selector of the list must name, on its subject, an id or a class (.a, [id=a],
// [class~=a]), the start of an id ([id^=a]), a part of one or of a class ([id*=a],
// [class*=a], and so on, without the i flag), a rare tag (Document::is_rare_tag) or an
// attribute that marks a dialog (Document::dialog_marked) for the document to rule elements
// out (kNone: none can match); 0 where one does not. No element before it matches.
uint32_t first_candidate(const Document& document, const Selector& selector);

// Whether each selector of the list names on its subject something first_candidate reads:
// where one does not, every element of every page is a candidate.
bool names_candidates(const Selector& selector);

// Calls `visit` with the index of each element that can match `selector`, in document order,
// until it returns false: every match is among them. Those of a selector list whose subjects
// all name a rare tag or a dialog's mark, or an id or class the page lacks, are those the
// document noted; otherwise every element from first_candidate on.
void for_each_candidate(const Document& document, const Selector& selector,
                        FunctionRef<bool(uint32_t)> visit);

// The same walk, where `visit` tells where it goes on: the candidates from the index it
// returns (the next one for index + 1, none for kNone). A caller that learns of a candidate
// that nothing within it can be what it looks for passes over its subtree (after_subtree)
// rather than visiting each element there.
void walk_candidates(const Document& document, const Selector& selector,
                     FunctionRef<uint32_t(uint32_t)> visit);

// The first element after the subtree of element `index` in document order (size() when the
// subtree runs to the end): the elements in between are its descendants. It climbs from the
// element only through ancestors that are the last element of their parent, so a walk that
// passes over subtrees in document order climbs through each element at most once.
uint32_t after_subtree(const Document& document, uint32_t index);

// One selector's answers on one document, each element decided once: from its own attributes
// and the answers of its parent and previous sibling, which are decided first. Asking about
// any elements in any order costs at most one decision per element of the document, where
// Selector::matches climbs the ancestors of every element it is asked about. It keeps a few
// bits per element and compound; a list without combinators, asked only matches(), keeps
// nothing and decides an element each time it is asked.
class MatchMemo {
 public:
  enum class Reach {
    kSelf,            // only matches() is asked
    kSelfOrAncestor,  // matches_self_or_ancestor() is asked too
  };
  // Both must outlive the memo.
  MatchMemo(const Document& document, const Selector& selector, Reach reach = Reach::kSelf);
  MatchMemo(const MatchMemo&) = delete;
  MatchMemo& operator=(const MatchMemo&) = delete;
  MatchMemo(MatchMemo&&) = default;
  ~MatchMemo();

  bool matches(uint32_t index);
  // Whether element `index` or one of its ancestors matches; needs Reach::kSelfOrAncestor.
  bool matches_self_or_ancestor(uint32_t index);
  // How many elements have been decided: never more than the document has, but for a list
  // that keeps nothing, where it is the number of questions.
  size_t decided() const { return decided_; }

 private:
  const uint8_t* decide(uint32_t index);

  const Document& document_;
  const SelectorList& list_;
  size_t width_ = 0;  // compounds in the whole list, the flags per element
  bool link_parent_ = false;
  bool link_previous_ = false;
  ZeroedBytes flags_;
  std::vector<uint32_t> pending_;
  size_t decided_ = 0;
};

std::optional<Element> select_first(const Document& document, const Selector& selector);
std::vector<Element> select_all(const Document& document, const Selector& selector);

}  // namespace dc::html
