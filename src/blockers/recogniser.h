#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace dc::blockers {

// A built-in recogniser is data: what shows that a page carries one consent dialog, and plans
// for answering it. One interpreter turns the chosen plan into browser commands, and one list
// (src/blockers/CMakeLists.txt) registers every recogniser in its order of precedence.

// What one step does in the live page. Selectors are evaluated by the page's own engine; a
// step whose target is missing there does nothing, and the next step still runs.
enum class StepKind {
  kClick,         // the first element matching `target`
  kClickAll,      // every element matching `target`, once each
  kRemove,        // the first element matching `target`
  kRemoveAll,     // every element matching `target`
  kPause,         // wait `pause_ms` (the default pause where it has no value)
  kScript,        // run the JavaScript `target` in the isolated world, where the DOM is shared
                  // with the page but its globals are not
  kPageScript,    // run the JavaScript `target` in the page's own world, for a dialog whose
                  // refusal is a function of the page (its globals are visible only there)
  kShadowClick,   // click the first match of `inner` in the open shadow root of the first
                  // element matching `target` (the page dump shows only that host element)
  kShadowRemove,  // remove the first match of `inner` in that shadow root
};

struct Step {
  StepKind kind;
  std::string_view target = {};
  std::string_view inner = {};
  std::optional<uint64_t> pause_ms = std::nullopt;
};

constexpr Step click(std::string_view selector) { return {StepKind::kClick, selector}; }
constexpr Step click_all(std::string_view selector) { return {StepKind::kClickAll, selector}; }
constexpr Step remove(std::string_view selector) { return {StepKind::kRemove, selector}; }
constexpr Step remove_all(std::string_view selector) { return {StepKind::kRemoveAll, selector}; }
constexpr Step pause() { return {StepKind::kPause}; }
constexpr Step pause(uint64_t milliseconds) { return {StepKind::kPause, {}, {}, milliseconds}; }
constexpr Step script(std::string_view line) { return {StepKind::kScript, line}; }
constexpr Step page_script(std::string_view line) { return {StepKind::kPageScript, line}; }
constexpr Step shadow_click(std::string_view host, std::string_view selector) {
  return {StepKind::kShadowClick, host, selector};
}
constexpr Step shadow_remove(std::string_view host, std::string_view selector) {
  return {StepKind::kShadowRemove, host, selector};
}

// One way of answering the dialog, used when `when` holds: an element of the page dump that
// matches it, is not plainly hidden and is not within the recogniser's `hidden_when` (an empty
// `when` always holds). The first plan of a recogniser whose condition holds is the one used.
struct Plan {
  std::string_view name;  // for the check tool, e.g. "reject on the first layer"
  std::string_view when;
  std::span<const Step> steps;
};

// What the program does with the dialog, as the README's platform table says (a test holds
// the two together).
enum class Outcome {
  kRefuses,    // consent is refused (first layer or settings)
  kDismisses,  // the dialog's own dismiss or close, where it has no refusal
  kRemoves,    // taken out of the page; the site will ask again
};

struct Recogniser {
  // Unique; what the check tool's dry run names as the blocker that took the page.
  std::string_view name;
  // A page is recognised when its URL, as the browser gave it, contains `url_text` (an empty
  // one is in every URL) and an element of its dump matches `detect` (list) and is not plainly
  // hidden (an empty `detect` needs no element). At least one of the two is set; an entry
  // with both needs both.
  std::string_view detect;
  std::string_view url_text;
  std::span<const Plan> plans;
  Outcome outcome = Outcome::kRefuses;
  // Marks of a dialog the platform keeps in the page once answered or closed: an element that
  // matches `detect` or a plan's `when` does not count when it or an ancestor matches this
  // selector (list), such as a "--hidden" class. Empty for none.
  std::string_view hidden_when = {};
};

// Every recogniser, in the order the selection asks them.
std::span<const Recogniser* const> catalogue();

}  // namespace dc::blockers
