#include "blockers/recogniser_blocker.h"

#include <algorithm>
#include <utility>

#include "blockers/fixed_selector.h"
#include "html/ascii.h"
#include "html/visibility.h"

namespace dc::blockers {
namespace {

bool is_ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Splits `text` at the characters in `separators` that stand outside brackets, parentheses
// and quotes.
std::vector<std::string_view> split_top_level(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  int depth = 0;
  char quote = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      --depth;
    } else if (depth == 0 && separators.find(c) != std::string_view::npos) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

namespace {

// The value of an attribute selector [id^=VALUE] or [id^="VALUE"] at the start of `text`, with
// no escapes or flags; empty otherwise.
std::string_view id_prefix_at(std::string_view text) {
  constexpr std::string_view kOpen = "[id^=";
  if (!text.starts_with(kOpen)) return {};
  text.remove_prefix(kOpen.size());
  std::string_view value;
  if (!text.empty() && (text[0] == '"' || text[0] == '\'')) {
    size_t close = text.find(text[0], 1);
    if (close == std::string_view::npos) return {};
    value = text.substr(1, close - 1);
    text.remove_prefix(close + 1);
  } else {
    size_t end = 0;
    while (end < text.size() && is_ident_char(text[end])) ++end;
    value = text.substr(0, end);
    text.remove_prefix(end);
  }
  if (!text.starts_with("]") || value.find('\\') != std::string_view::npos) return {};
  return value;
}

}  // namespace

std::optional<SelectorKeys> selector_keys(std::string_view selector) {
  SelectorKeys keys;
  for (std::string_view complex : split_top_level(selector, ",")) {
    std::vector<std::string_view> compounds = split_top_level(complex, " \t\n>+~");
    while (!compounds.empty() && compounds.back().empty()) compounds.pop_back();
    if (compounds.empty()) return std::nullopt;
    std::string_view compound = compounds.back();
    std::string_view id, class_name, id_prefix;
    int depth = 0;
    for (size_t i = 0; i < compound.size(); ++i) {
      char c = compound[i];
      if (c == '[' && depth == 0 && id_prefix.empty()) id_prefix = id_prefix_at(compound.substr(i));
      if (c == '(' || c == '[') ++depth;
      if (c == ')' || c == ']') --depth;
      if (depth != 0 || (c != '#' && c != '.')) continue;
      size_t end = i + 1;
      while (end < compound.size() && is_ident_char(compound[end])) ++end;
      if (end < compound.size() && compound[end] == '\\') return std::nullopt;
      std::string_view name = compound.substr(i + 1, end - i - 1);
      if (c == '#' && id.empty()) id = name;
      if (c == '.' && class_name.empty()) class_name = name;
      i = end - 1;
    }
    if (!id.empty()) {
      keys.ids.push_back(id);
    } else if (!class_name.empty()) {
      keys.classes.push_back(class_name);
    } else if (!id_prefix.empty()) {
      keys.id_prefixes.push_back(id_prefix);
    } else {
      return std::nullopt;
    }
  }
  return keys;
}

const html::Selector& LazySelector::get() const {
  if (!parsed_) parsed_ = parse_fixed_selector(text_);
  return *parsed_;
}

CatalogueScan::CatalogueScan(std::span<const Recogniser* const> entries) : entries_(entries) {
  parsed_.resize(entries.size());
  for (size_t e = 0; e < entries.size(); ++e) {
    const Recogniser& entry = *entries[e];
    Parsed& parsed = parsed_[e];
    for (const Plan& plan : entry.plans) parsed.conditions.emplace_back(plan.when);
    if (entry.detect.empty()) continue;
    parsed.detect = LazySelector(entry.detect);
    parsed.hidden_when = LazySelector(entry.hidden_when);
  }
  keys_.resize(entries.size());
  for (size_t e = 0; e < entries.size(); ++e) {
    if (!entries[e]->detect.empty()) keys_[e] = selector_keys(entries[e]->detect);
  }
}

bool CatalogueScan::is_shown(size_t index, const html::Element& element) const {
  if (is_plainly_hidden(element)) return false;
  const LazySelector& hidden_when = parsed_[index].hidden_when;
  if (hidden_when.empty()) return true;
  for (std::optional<html::Element> at = element; at; at = at->parent()) {
    if (hidden_when.get().matches(*at)) return false;
  }
  return true;
}

void CatalogueScan::scan(const html::Document& html) {
  scanned_ = &html;
  found_.assign(entries_.size(), false);
  for (size_t e = 0; e < entries_.size(); ++e) {
    if (entries_[e]->detect.empty()) continue;
    // Every element that can match carries one of the keys, so none lies before the first
    // element that carries one; without keys, every element is tried.
    uint32_t start = 0;
    if (const std::optional<SelectorKeys>& keys = keys_[e]) {
      start = html::kNone;
      for (std::string_view id : keys->ids) start = std::min(start, html.first_with_id(id));
      for (std::string_view name : keys->classes) {
        start = std::min(start, html.first_with_class(name));
      }
      for (std::string_view prefix : keys->id_prefixes) {
        start = std::min(start, html.first_with_id_prefix(prefix));
      }
    }
    const html::Selector* detect = nullptr;
    for (uint32_t i = start; i < html.size() && !found_[e]; ++i) {
      if (detect == nullptr) detect = &parsed_[e].detect.get();
      html::Element element = html.element(i);
      found_[e] = detect->matches(element) && is_shown(e, element);
    }
  }
}

bool CatalogueScan::detects(size_t index, std::string_view url, const html::Document& html) {
  const Recogniser& entry = *entries_[index];
  if (!entry.url_text.empty() && url.find(entry.url_text) == std::string_view::npos) return false;
  if (entry.detect.empty()) return true;
  if (scanned_ != &html) scan(html);
  return found_[index];
}

const Plan* CatalogueScan::choose_plan(size_t index, const html::Document& html) const {
  const Recogniser& entry = *entries_[index];
  const Parsed& parsed = parsed_[index];
  for (size_t p = 0; p < entry.plans.size(); ++p) {
    const LazySelector& condition = parsed.conditions[p];
    if (condition.empty()) return &entry.plans[p];
    bool shown = false;
    html::for_each_match(html, condition.get(), [&](const html::Element& element) {
      shown = is_shown(index, element);
      return !shown;
    });
    if (shown) return &entry.plans[p];
  }
  return nullptr;
}

bool RecogniserBlocker::matches(std::string_view url, const html::Document& html) const {
  return scan_->detects(index_, url, html) && scan_->choose_plan(index_, html) != nullptr;
}

std::vector<QuteCommand> RecogniserBlocker::block(std::string_view,
                                                  const html::Document& html) const {
  const Plan* plan = scan_->choose_plan(index_, html);
  return plan != nullptr ? commands_for(plan->steps) : std::vector<QuteCommand>{};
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
    }
  }
  return commands;
}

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

void add_recognisers(BlockerList& blockers) {
  auto scan = std::make_shared<CatalogueScan>(catalogue());
  for (size_t i = 0; i < scan->entries().size(); ++i) {
    blockers.push_back(std::make_unique<RecogniserBlocker>(scan, i));
  }
}

}  // namespace dc::blockers
