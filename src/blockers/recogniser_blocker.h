#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "blocker.h"
#include "blockers/recogniser.h"
#include "html/selector.h"

namespace dc::blockers {

// One of the program's own selectors, parsed the first time it is needed and then kept: a run
// parses only those of the recognisers that the page comes near. Stops the run when it does not
// parse.
class LazySelector {
 public:
  explicit LazySelector(std::string_view text = {}) : text_(text) {}
  bool empty() const { return text_.empty(); }
  const html::Selector& get() const;

 private:
  std::string_view text_;
  mutable std::optional<html::Selector> parsed_;
};

// The recognisers' selectors, parsed at most once per run, and which recognisers take a page.
// With a catalogue of dozens, a walk of the page each would multiply the cost of a run on a page
// that none of them takes; instead an entry whose URL text the URL lacks is not asked at all,
// and each entry's detection looks only at the elements that the document says can match
// (html::for_each_candidate): from the first that carries an id or class its selector names,
// or among the few the parse noted where it names a rare tag, such as a custom element's, or a
// dialog's mark. An index of ids and classes, built in one pass and shared with the blocklist,
// and the parse's notes answer at once. The entries whose detection names none of these share
// one walk of the page. Every question about an element is answered by a memo
// (html::MatchMemo, HiddenMemo) that decides each element of the page once: no page, however
// deep, makes an entry's work grow faster than the page. A match that is hidden hides all it
// holds, so the walk passes over its subtree (html::walk_candidates).
class CatalogueScan {
 public:
  explicit CatalogueScan(std::span<const Recogniser* const> entries);
  ~CatalogueScan();

  std::span<const Recogniser* const> entries() const { return entries_; }
  // Whether entry `index` recognises the page. The first question about a document answers it
  // for every entry; later ones about the same document are answered from that.
  bool detects(size_t index, std::string_view url, const html::Document& html);
  // The first plan of entry `index` whose condition holds on the page, or null when none does;
  // chosen once per entry and document.
  const Plan* choose_plan(size_t index, const html::Document& html);
  // The work done on the current document: elements visited by the walks of detection and of
  // plan conditions, and elements decided by the memos. Never more than the elements of the
  // page times 1 + twice the number of selectors asked about it (a walk and its memo, or the
  // memo of a hidden_when made for detection and again for the plans).
  size_t work() const;

 private:
  struct Parsed {
    LazySelector detect;
    LazySelector hidden_when;
    std::vector<LazySelector> conditions;  // one per plan, empty for none
  };
  struct Page;
  // What the scan knows of `html` as seen at `url`, each entry's detection decided on the
  // first call; the one without a URL is the page last asked about, or one seen at none.
  Page& page(const html::Document& html, std::string_view url);
  Page& page(const html::Document& html);
  bool url_fits(size_t index, std::string_view url) const;
  // Whether element `index`, a match of entry `entry`'s detection or of a plan's condition, is
  // shown as far as the dump tells.
  bool is_shown(Page& page, size_t entry, uint32_t index);
  // The same with the memo of the entry's `hidden_when` in `memo`, made on first use.
  static bool shown(Page& page, const LazySelector& hidden_when,
                    std::unique_ptr<html::MatchMemo>& memo, uint32_t index);
  // Whether an element matches `selector` and is shown, looking at its candidates.
  bool any_shown(Page& page, size_t entry, const html::Selector& selector);
  // Decides the detection of `entries`, whose selectors name no candidates, in one walk.
  void find_unnamed(Page& page, std::span<const size_t> entries);

  std::span<const Recogniser* const> entries_;
  std::vector<Parsed> parsed_;
  std::unique_ptr<Page> page_;
};

// One recogniser as a blocker in the selection's list; the entries of a run share one scan.
class RecogniserBlocker : public SimpleBlocker {
 public:
  RecogniserBlocker(std::shared_ptr<CatalogueScan> scan, size_t index)
      : scan_(std::move(scan)), index_(index) {}

  std::string_view name() const override { return entry().name; }
  std::optional<std::vector<QuteCommand>> find(std::string_view url,
                                               const html::Document& html) const override;
  std::vector<std::string> explain(std::string_view url, const html::Document& html) const override;

 private:
  const Recogniser& entry() const { return *scan_->entries()[index_]; }
  std::shared_ptr<CatalogueScan> scan_;
  size_t index_;
};

// The commands a plan's steps give, in order.
std::vector<QuteCommand> commands_for(std::span<const Step> steps);

// Whether `element` itself carries a catalogue platform's mark of a dialog it keeps in the page
// once answered (the entries' hidden_when), such as a "cky-hide" class: for a blocker after
// the recognisers that must not take such a dialog for a shown one either.
bool has_platform_hidden_mark(const html::Element& element);

// Adds one blocker per catalogue entry to `blockers`, in the catalogue's order.
void add_recognisers(BlockerList& blockers);

}  // namespace dc::blockers
