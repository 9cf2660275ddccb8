/*
 * Recognises consent dialogs from a list of entries and turns the plan that fits into browser
 * commands. CatalogueScan holds results for one page at a time: the first detection that needs the
 * document settles every entry the URL allows, and later questions read the stored answers. A plan
 * is looked for only when asked for, then remembered with the page. RecogniserBlocker answers for
 * one entry by its index and calls detects before choose_plan, which does not check the detection
 * itself.
 */
#include "blockers/recogniser_blocker.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "blockers/fixed_selector.h"
#include "html/visibility.h"

namespace dc::blockers {

// Parses on the first call and keeps the result, so a selector that does not parse stops the run
// only when something first asks for it.
const html::Selector& LazySelector::get() const {
  if (!parsed_) parsed_ = parse_fixed_selector(text_);
  return *parsed_;
}

// What is known of one document under one URL. The vectors run parallel to the entries; the
// document is held by pointer, so it must stay alive and unchanged while this page is in use.
struct CatalogueScan::Page {
  Page(const html::Document& html, std::string_view url, size_t entries)
      : document(&html),
        url(url),
        hidden(html),
        found(entries, false),
        chosen(entries, false),
        plans(entries, nullptr) {}

  const html::Document* document;
  std::string url;
  HiddenMemo hidden;
  // The memo of one entry's hidden_when, made on first use and replaced when another entry
  // asks: a memo keeps bits for every element of the page, so only the one in use is kept.
  std::unique_ptr<html::MatchMemo> hidden_when;
  size_t hidden_when_entry = 0;
  std::vector<bool> found;
  // Tells a plan not yet looked for from a search that found none, as both leave nullptr in plans.
  std::vector<bool> chosen;
  std::vector<const Plan*> plans;
  size_t walked = 0;
  size_t decided = 0;  // by the memos no longer kept
};

CatalogueScan::CatalogueScan(std::span<const Recogniser* const> entries) : entries_(entries) {
  parsed_.resize(entries.size());
  for (size_t e = 0; e < entries.size(); ++e) {
    const Recogniser& entry = *entries[e];
    Parsed& parsed = parsed_[e];
    // Empty conditions are stored too, because choose_plan pairs conditions[p] with plans[p] by
    // position.
    for (const Plan& plan : entry.plans) parsed.conditions.emplace_back(plan.when);
    if (entry.detect.empty()) continue;
    parsed.detect = LazySelector(entry.detect);
    parsed.hidden_when = LazySelector(entry.hidden_when);
  }
}

CatalogueScan::~CatalogueScan() = default;

bool CatalogueScan::url_fits(size_t index, std::string_view url) const {
  std::string_view text = entries_[index]->url_text;
  return text.empty() || url.find(text) != std::string_view::npos;
}

// Reuses the held page only when both the document's address and the URL match. Otherwise the old
// page is destroyed with its results and counts, so a reference from an earlier call must not be
// kept across this one.
CatalogueScan::Page& CatalogueScan::page(const html::Document& html, std::string_view url) {
  if (page_ != nullptr && page_->document == &html && page_->url == url) return *page_;
  page_ = std::make_unique<Page>(html, url, entries_.size());
  // An entry whose URL text the page's URL lacks is not asked about the page at all.
  std::vector<size_t> unnamed;
  for (size_t e = 0; e < entries_.size(); ++e) {
    if (entries_[e]->detect.empty() || !url_fits(e, url)) continue;
    const html::Selector& detect = parsed_[e].detect.get();
    // A selector that names its candidates gets a walk of its own; the others are gathered so that
    // they share a single walk of the document.
    if (html::names_candidates(detect)) {
      page_->found[e] = any_shown(*page_, e, detect);
    } else {
      unnamed.push_back(e);
    }
  }
  find_unnamed(*page_, unnamed);
  return *page_;
}

// Accepts the held page whatever its URL, since plan conditions do not depend on it. Where none is
// held, as after an entry recognised by URL alone, the page is built under an empty URL, and a
// later lookup with a real one replaces it.
CatalogueScan::Page& CatalogueScan::page(const html::Document& html) {
  if (page_ != nullptr && page_->document == &html) return *page_;
  return page(html, {});
}

bool CatalogueScan::is_shown(Page& page, size_t entry, uint32_t index) {
  const LazySelector& hidden_when = parsed_[entry].hidden_when;
  if (!hidden_when.empty() && page.hidden_when_entry != entry) {
    // The old memo's count is banked before the memo is dropped, or work() would lose it.
    if (page.hidden_when != nullptr) page.decided += page.hidden_when->decided();
    page.hidden_when = nullptr;
    page.hidden_when_entry = entry;
  }
  return shown(page, hidden_when, page.hidden_when, index);
}

// The caller owns the memo: is_shown passes the page's single one, find_unnamed one per entry. It
// is made only once an element passes the general hidden test.
bool CatalogueScan::shown(Page& page, const LazySelector& hidden_when,
                          std::unique_ptr<html::MatchMemo>& memo, uint32_t index) {
  if (page.hidden.hidden(index)) return false;
  if (hidden_when.empty()) return true;
  if (memo == nullptr) {
    memo = std::make_unique<html::MatchMemo>(*page.document, hidden_when.get(),
                                             html::MatchMemo::Reach::kSelfOrAncestor);
  }
  return !memo->matches_self_or_ancestor(index);
}

bool CatalogueScan::any_shown(Page& page, size_t entry, const html::Selector& selector) {
  const html::Document& html = *page.document;
  std::optional<html::MatchMemo> memo;  // made at the first candidate: most pages have none
  bool shown = false;
  // The callback returns the index to go on from: i + 1 for the next element, kNone to stop,
  // after_subtree to skip what lies inside.
  html::walk_candidates(html, selector, [&](uint32_t i) {
    if (!memo) memo.emplace(html, selector);
    ++page.walked;
    if (!memo->matches(i)) return i + 1;
    if (is_shown(page, entry, i)) {
      shown = true;
      return html::kNone;
    }
    // Hidden, or within the platform's mark of a dialog it keeps once answered, and so is
    // everything inside it: a hidden container of 100,000 nested matches is passed over at
    // once.
    return html::after_subtree(html, i);
  });
  if (memo) page.decided += memo->decided();
  return shown;
}

void CatalogueScan::find_unnamed(Page& page, std::span<const size_t> entries) {
  if (entries.empty()) return;
  // One walk for all of them, each with memos of its own: their questions about an element
  // come in turn, and a memo replaced at each turn would be made again for every element.
  struct Pending {
    size_t entry;
    html::MatchMemo detect;
    std::unique_ptr<html::MatchMemo> hidden_when;
    bool done = false;
  };
  const html::Document& html = *page.document;
  std::vector<std::unique_ptr<Pending>> pending;
  for (size_t e : entries) {
    pending.push_back(std::make_unique<Pending>(
        Pending{e, html::MatchMemo(html, parsed_[e].detect.get()), nullptr}));
  }
  size_t left = pending.size();
  // Ends once every entry is found: with three entries first shown at elements 4, 9 and 20, left
  // reaches 0 at 20 and walked has grown by 21.
  for (uint32_t i = 0; i < html.size() && left > 0; ++i) {
    ++page.walked;
    for (const std::unique_ptr<Pending>& at : pending) {
      if (at->done || !at->detect.matches(i) ||
          !shown(page, parsed_[at->entry].hidden_when, at->hidden_when, i)) {
        continue;
      }
      page.found[at->entry] = at->done = true;
      --left;
    }
  }
  for (const std::unique_ptr<Pending>& at : pending) {
    page.decided += at->detect.decided();
    if (at->hidden_when != nullptr) page.decided += at->hidden_when->decided();
  }
}

// The URL is tested first, so an entry it rules out never causes a page to be built.
bool CatalogueScan::detects(size_t index, std::string_view url, const html::Document& html) {
  if (!url_fits(index, url)) return false;
  if (entries_[index]->detect.empty()) return true;
  return page(html, url).found[index];
}

const Plan* CatalogueScan::choose_plan(size_t index, const html::Document& html) {
  Page& page = this->page(html);
  if (page.chosen[index]) return page.plans[index];
  // Set before the search, so that finding no plan is remembered too and explain after find does
  // not walk again.
  page.chosen[index] = true;
  const Recogniser& entry = *entries_[index];
  const Parsed& parsed = parsed_[index];
  for (size_t p = 0; p < entry.plans.size(); ++p) {
    const LazySelector& condition = parsed.conditions[p];
    if (condition.empty() || any_shown(page, index, condition.get())) {
      return page.plans[index] = &entry.plans[p];
    }
  }
  return nullptr;
}

// Covers the held page only and starts afresh with the next. With 40 elements walked, 12 decisions
// banked, 30 made by hidden and 5 by the hidden_when memo still in use, it gives 87.
size_t CatalogueScan::work() const {
  if (page_ == nullptr) return 0;
  size_t work = page_->walked + page_->decided + page_->hidden.decided();
  if (page_->hidden_when != nullptr) work += page_->hidden_when->decided();
  return work;
}

std::optional<std::vector<QuteCommand>> RecogniserBlocker::find(std::string_view url,
                                                                const html::Document& html) const {
  if (!scan_->detects(index_, url, html)) return std::nullopt;
  const Plan* plan = scan_->choose_plan(index_, html);
  // No value, rather than an empty list, tells the caller that this entry does not take the page.
  if (plan == nullptr) return std::nullopt;
  return commands_for(plan->steps);
}

std::vector<std::string> RecogniserBlocker::explain(std::string_view url,
                                                    const html::Document& html) const {
  if (!scan_->detects(index_, url, html)) return {};
  const Recogniser& recogniser = entry();
  std::string found =
      recogniser.detect.empty()
          ? "the URL contains \"" + std::string(recogniser.url_text) + "\""
          : "the page shows an element matching \"" + std::string(recogniser.detect) + "\"";
  const Plan* plan = scan_->choose_plan(index_, html);
  if (plan == nullptr) return {found, "no plan fits the dialog, so it is left to the others"};
  std::string chosen = "plan: " + std::string(plan->name);
  if (!plan->when.empty()) chosen += " (the page shows \"" + std::string(plan->when) + "\")";
  return {found, chosen};
}

// Gives one command per step in the same order, with the selectors and scripts copied into strings
// the commands own.
std::vector<QuteCommand> commands_for(std::span<const Step> steps) {
  std::vector<QuteCommand> commands;
  commands.reserve(steps.size());
  for (const Step& step : steps) {
    std::string target(step.target);
    switch (step.kind) {
      case StepKind::kClick:
        commands.push_back(command::JsEval{js::Click{std::move(target)}});
        break;
      case StepKind::kClickAll:
        commands.push_back(command::JsEval{js::ClickAny{std::move(target)}});
        break;
      case StepKind::kRemove:
        commands.push_back(command::JsEval{js::Remove{std::move(target)}});
        break;
      case StepKind::kRemoveAll:
        commands.push_back(command::JsEval{js::RemoveAny{std::move(target)}});
        break;
      case StepKind::kPause:
        commands.push_back(command::Timeout{step.pause_ms});
        break;
      case StepKind::kScript:
        commands.push_back(command::JsEval{js::Raw{std::move(target)}});
        break;
      case StepKind::kPageScript:
        commands.push_back(command::JsEval{js::Raw{std::move(target)}, JsWorld::kMain});
        break;
      case StepKind::kShadowClick:
        commands.push_back(
            command::JsEval{js::ShadowClick{std::move(target), std::string(step.inner)}});
        break;
      case StepKind::kShadowRemove:
        commands.push_back(
            command::JsEval{js::ShadowRemove{std::move(target), std::string(step.inner)}});
        break;
      case StepKind::kMessage:
        commands.push_back(command::Debug{DebugType::Info, std::move(target)});
        break;
    }
  }
  return commands;
}

// Tests the element alone, not its ancestors. The marks of all entries are joined once, on the
// first call, into one selector list such as ".moove-gdpr-info-bar-hidden,
// .osano-cm-dialog--hidden"; with no marks at all the answer is false.
bool has_platform_hidden_mark(const html::Element& element) {
  static const std::string text = [] {
    std::string joined;
    for (const Recogniser* entry : catalogue()) {
      if (entry->hidden_when.empty()) continue;
      if (!joined.empty()) joined += ", ";
      joined += entry->hidden_when;
    }
    return joined;
  }();
  static const LazySelector marks(text);
  return !marks.empty() && marks.get().matches(element);
}

// All blockers are given the same scan, so the walk made for one serves the rest. They are
// appended in catalogue order, which is the order of precedence, and i must stay the entry's index
// in the scan.
void add_recognisers(BlockerList& blockers) {
  auto scan = std::make_shared<CatalogueScan>(catalogue());
  for (size_t i = 0; i < scan->entries().size(); ++i) {
    blockers.push_back(std::make_unique<RecogniserBlocker>(scan, i));
  }
}

}  // namespace dc::blockers
