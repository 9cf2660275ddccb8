#include "heuristic/marks.h"

#include <array>

#include "heuristic/normalise.h"
#include "heuristic/text.h"
#include "html/tree.h"

namespace dc::heuristic {
namespace {

// Words that ids and classes of consent dialogs use, in any language's pages; "cmp" only as
// a word of its own ("cmp-banner", "my_cmp"), since inside generated names it is chance.
constexpr std::string_view kNameWords[] = {"cookie", "consent", "gdpr", "rgpd", "dsgvo"};
constexpr std::string_view kShortNameWords[] = {"cmp"};

// Raw aria-label words worth a close look; a label with any non-ASCII letter is looked at
// closely as well, since its words are folded first.
constexpr std::string_view kLabelWords[] = {"cookie",     "consent",     "privacy",
                                            "gdpr",       "datenschutz", "einwillig",
                                            "zustimmung", "rgpd",        "privacidad"};

constexpr std::string_view kPageTags[] = {"html", "body", "main", "article"};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : c; }

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Where `word` (lower case) occurs in `text` ASCII case-insensitively, from `from`; npos if not.
size_t find_ascii_icase(std::string_view text, std::string_view word, size_t from = 0) {
  if (word.size() > text.size()) return std::string_view::npos;
  for (size_t i = from; i + word.size() <= text.size(); ++i) {
    size_t j = 0;
    while (j < word.size() && lower(text[i + j]) == word[j]) ++j;
    if (j == word.size()) return i;
  }
  return std::string_view::npos;
}

std::string_view name_word(std::string_view value) {
  // A class list of megabytes is no banner's; its start is enough to tell.
  value = value.substr(0, 1024);
  for (std::string_view word : kNameWords) {
    if (find_ascii_icase(value, word) != std::string_view::npos) return word;
  }
  for (std::string_view word : kShortNameWords) {
    for (size_t at = find_ascii_icase(value, word); at != std::string_view::npos;
         at = find_ascii_icase(value, word, at + 1)) {
      bool starts = at == 0 || !is_ascii_alpha(value[at - 1]);
      bool ends = at + word.size() == value.size() || !is_ascii_alpha(value[at + word.size()]);
      if (starts && ends) return word;
    }
  }
  return {};
}

bool has_token(std::string_view value, std::string_view token) {
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && html::is_html_space(value[i])) ++i;
    size_t start = i;
    while (i < value.size() && !html::is_html_space(value[i])) ++i;
    if (i > start && html::ascii_iequal(value.substr(start, i - start), token)) return true;
  }
  return false;
}

bool label_may_name_consent(std::string_view label) {
  for (char c : label) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  for (std::string_view word : kLabelWords) {
    if (find_ascii_icase(label, word) != std::string_view::npos) return true;
  }
  return false;
}

std::string shorten(std::string_view value) {
  constexpr size_t kMax = 40;
  return display_text(value, kMax);
}

}  // namespace

bool is_control(const html::Element& element) {
  std::string_view tag = element.tag_name();
  if (tag == "button" || tag == "a") return true;
  if (tag == "input") {
    std::optional<std::string_view> type = element.attribute("type");
    return type && (html::ascii_iequal(*type, "button") || html::ascii_iequal(*type, "submit"));
  }
  std::optional<std::string_view> role = element.attribute("role");
  return role && has_token(*role, "button");
}

DialogMarks dialog_marks(const html::Element& element) {
  DialogMarks marks;
  std::string_view tag = element.tag_name();
  for (std::string_view page : kPageTags) {
    if (tag == page) return marks;
  }
  if (is_control(element)) return marks;
  if (tag == "dialog") marks.dialog = "<dialog>";
  if (std::optional<std::string_view> role = element.attribute("role")) {
    if (has_token(*role, "dialog")) marks.dialog = "role=dialog";
    if (has_token(*role, "alertdialog")) marks.dialog = "role=alertdialog";
  }
  if (marks.dialog.empty()) {
    std::optional<std::string_view> modal = element.attribute("aria-modal");
    if (modal && html::ascii_iequal(*modal, "true")) {
      marks.dialog = "aria-modal";
    } else if (element.has_attribute("aria-describedby")) {
      marks.dialog = "aria-describedby";
    }
  }
  if (std::optional<std::string_view> id = element.id()) marks.name = name_word(*id);
  if (marks.name.empty()) {
    if (std::optional<std::string_view> classes = element.class_value()) {
      marks.name = name_word(*classes);
    }
  }
  if (std::optional<std::string_view> label = element.attribute("aria-label")) {
    marks.label = label_may_name_consent(*label);
  }
  return marks;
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
