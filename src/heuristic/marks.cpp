#include "heuristic/marks.h"

#include <algorithm>
#include <array>
#include <span>

#include "heuristic/normalise.h"
#include "heuristic/text.h"
#include "html/ascii.h"
#include "html/node.h"

namespace dc::heuristic {
namespace {

// Words that ids and classes of consent dialogs use, in any language's pages; "cmp" only as
// a word of its own ("cmp-banner", "my_cmp"), since inside generated names it is chance.
// name_word looks for them by their first two letters.
constexpr std::string_view kNameWords[] = {"cookie", "consent", "gdpr", "rgpd", "dsgvo"};
constexpr std::string_view kShortNameWords[] = {"cmp"};

// Raw aria-label words worth a close look; a label with any non-ASCII letter is looked at
// closely as well, since its words are folded first.
constexpr std::string_view kLabelWords[] = {"cookie",     "consent",     "privacy",
                                            "gdpr",       "datenschutz", "einwillig",
                                            "zustimmung", "rgpd",        "privacidad"};

constexpr std::string_view kPageTags[] = {"html", "body", "main", "article"};

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool starts_with_ascii_icase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && html::ascii_iequal(text.substr(0, word.size()), word);
}

// Which word of kNameWords or kShortNameWords may start with a character, by its first two
// letters: every id and class of the page is scanned, so most characters are decided by one
// table look-up and the rest by a second letter.
constexpr std::array<uint8_t, 256> kNameStarts = [] {
  std::array<uint8_t, 256> table{};
  for (char c : std::string_view("cgrdCGRD")) table[static_cast<unsigned char>(c)] = 1;
  return table;
}();

std::string_view name_word(std::string_view value) {
  // A class list of megabytes is no banner's; its start is enough to tell.
  value = value.substr(0, 1024);
  for (size_t i = 0; i + 3 <= value.size(); ++i) {
    if (!kNameStarts[static_cast<unsigned char>(value[i])]) continue;
    char second = html::ascii_lower(value[i + 1]);
    std::string_view rest = value.substr(i);
    switch (html::ascii_lower(value[i])) {
      case 'c':
        if (second == 'o') {
          for (std::string_view word : {kNameWords[0], kNameWords[1]}) {
            if (starts_with_ascii_icase(rest, word)) return word;
          }
        } else if (second == 'm' && starts_with_ascii_icase(rest, kShortNameWords[0])) {
          bool starts = i == 0 || !is_ascii_alpha(value[i - 1]);
          bool ends = rest.size() == 3 || !is_ascii_alpha(rest[3]);
          if (starts && ends) return kShortNameWords[0];
        }
        break;
      case 'g':
        if (second == 'd' && starts_with_ascii_icase(rest, kNameWords[2])) return kNameWords[2];
        break;
      case 'r':
        if (second == 'g' && starts_with_ascii_icase(rest, kNameWords[3])) return kNameWords[3];
        break;
      case 'd':
        if (second == 's' && starts_with_ascii_icase(rest, kNameWords[4])) return kNameWords[4];
        break;
    }
  }
  return {};
}

// Where `word` (lower case) occurs in `text` ASCII case-insensitively.
bool contains_ascii_icase(std::string_view text, std::string_view word) {
  for (size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (starts_with_ascii_icase(text.substr(i), word)) return true;
  }
  return false;
}

bool has_token(std::string_view value, std::string_view token) {
  return html::any_html_word(
      value, [token](std::string_view word) { return html::ascii_iequal(word, token); });
}

bool label_may_name_consent(std::string_view label) {
  // As for classes: no label of megabytes names a banner.
  label = label.substr(0, 1024);
  for (char c : label) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  for (std::string_view word : kLabelWords) {
    if (contains_ascii_icase(label, word)) return true;
  }
  return false;
}

std::string shorten(std::string_view value) {
  constexpr size_t kMax = 40;
  return display_text(value, kMax);
}

}  // namespace

ElementMarks marks_of(const html::Element& element) {
  ElementMarks marks;
  std::optional<std::string_view> role;
  std::optional<std::string_view> type;
  std::optional<std::string_view> label;
  bool modal = false;
  bool described = false;
  // Attribute names are lower case in the tree (the tokenizer folds them), so they compare
  // exactly.
  for (const html::dom::Attribute& attribute : element.node().attributes()) {
    std::string_view name = attribute.name();
    if (name == "role") {
      role = attribute.value();
    } else if (name == "type") {
      type = attribute.value();
    } else if (name.starts_with("aria-")) {
      if (name == "aria-modal") modal = html::ascii_iequal(attribute.value(), "true");
      if (name == "aria-describedby") described = true;
      if (name == "aria-label") label = attribute.value();
    }
  }
  std::string_view tag = element.tag_name();
  marks.control = tag == "button" || tag == "a" || (role && has_token(*role, "button")) ||
                  (tag == "input" && type &&
                   (html::ascii_iequal(*type, "button") || html::ascii_iequal(*type, "submit")));
  if (marks.control) return marks;
  for (std::string_view page : kPageTags) {
    if (tag == page) return marks;
  }
  DialogMarks& dialog = marks.dialog;
  if (tag == "dialog") dialog.dialog = "<dialog>";
  if (role && has_token(*role, "dialog")) dialog.dialog = "role=dialog";
  if (role && has_token(*role, "alertdialog")) dialog.dialog = "role=alertdialog";
  if (dialog.dialog.empty() && modal) dialog.dialog = "aria-modal";
  if (dialog.dialog.empty() && described) dialog.dialog = "aria-describedby";
  if (std::optional<std::string_view> id = element.id()) dialog.name = name_word(*id);
  if (dialog.name.empty()) {
    if (std::optional<std::string_view> classes = element.class_value()) {
      dialog.name = name_word(*classes);
    }
  }
  dialog.label = label && label_may_name_consent(*label);
  return marks;
}

std::vector<uint32_t> dialog_candidates(const html::Document& document) {
  // A consent word that name_word finds in an element's id or class list lies within one id or
  // class, where name_word finds it as well: no element named for consent comes before the
  // first element of the distinct names it finds.
  auto names_consent = [](std::string_view name) { return !name_word(name).empty(); };
  uint32_t first_named = std::min(document.first_with_id_where(names_consent),
                                  document.first_with_class_where(names_consent));
  std::vector<uint32_t> candidates;
  auto add_if_marked = [&](uint32_t i) {
    if (marks_of(document.element(i)).dialog.any()) candidates.push_back(i);
  };
  // The elements before the first named one, on most pages all of them, are candidates only
  // where the parser noted a dialog's mark; after it, also where they have an id or a class.
  std::span<const uint32_t> marked = document.dialog_marked();
  auto next_marked = marked.begin();
  for (; next_marked != marked.end() && *next_marked < first_named; ++next_marked) {
    add_if_marked(*next_marked);
  }
  for (uint32_t i = std::min(first_named, document.size()); i < document.size(); ++i) {
    bool has_mark = next_marked != marked.end() && *next_marked == i;
    if (has_mark) ++next_marked;
    if (has_mark || document.has_id_or_class(i)) add_if_marked(i);
  }
  return candidates;
}

std::optional<std::string> control_label(const html::Element& element, uint32_t subtree_end,
                                         size_t max_bytes) {
  std::string label;
  if (element.tag_name() == "input") {
    label = std::string(element.attribute("value").value_or("").substr(0, max_bytes));
  } else {
    LeadingText text = leading_text(element, subtree_end, max_bytes);
    if (text.truncated) return std::nullopt;
    label = std::move(text.text);
  }
  if (normalise(label).empty()) {
    if (std::optional<std::string_view> aria = element.attribute("aria-label")) {
      if (aria->size() > max_bytes) return std::nullopt;
      label = std::string(*aria);
    }
  }
  return label;
}

std::string describe(const html::Element& element) {
  std::string out = "<" + std::string(element.tag_name());
  for (std::string_view name : {"id", "class", "role", "aria-label"}) {
    if (std::optional<std::string_view> value = element.attribute(name)) {
      out += " " + std::string(name) + "=" + shorten(*value);
    }
  }
  return out + ">";
}

}  // namespace dc::heuristic
