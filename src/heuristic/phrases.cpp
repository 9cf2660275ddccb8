/*
 * Folds the language and control tables once, on first use, into one book with hash indexes, and
 * answers label and text queries from it. Label queries compare whole strings and fold nothing
 * themselves, so callers must pass text that has been through normalise. What find_terms returns
 * is the input of weakest_refusal, which reads only whether each term is empty. The set of cookie
 * and consent terms is built apart from the book and shares no state with it.
 */
#include "heuristic/phrases.h"

#include <unordered_map>
#include <vector>

#include "heuristic/normalise.h"

namespace dc::heuristic {
namespace {

// The book and the indexes that answer a label in one look-up.
struct IndexedBook {
  PhraseBook book;
  // Positions in book.refusals, not pointers, since the vector reallocates as it grows; entries
  // must not be removed or reordered.
  std::unordered_map<std::string, size_t> refusal_at;
  std::unordered_map<std::string, ControlKind> control_of;

  IndexedBook() {
    for (const LanguageTable& table : language_tables()) {
      for (const RefusalPhrase& phrase : table.refusals) {
        std::string label = normalise(phrase.text);
        // The size before the append is the position the new entry will take: the first label gets
        // 0, the second distinct one 1. The map copies the label as its key, so moving it
        // afterwards is fine.
        auto [at, added] = refusal_at.try_emplace(label, book.refusals.size());
        if (added) {
          book.refusals.emplace_back(std::move(label),
                                     RefusalMatch{table.language, phrase.strength});
        } else if (RefusalMatch& have = book.refusals[at->second].second;
                   phrase.strength > have.strength) {
          // Language and strength change together, so a report names the table that gave the
          // strength. On a tie the earlier table stays.
          have = {table.language, phrase.strength};
        }
      }
      add(book.cookie, table.cookie_terms, table.language);
      add(book.consent, table.consent_terms, table.language);
      add(book.privacy, table.privacy_terms, table.language);
    }
    // Runs after every refusal is indexed, because the check below must see the refusals of all
    // languages.
    for (const ControlTable& table : control_tables()) {
      // The order decides when one table lists a label under two kinds: accept wins over settings,
      // then save, then dismiss.
      for (auto [labels, kind] : {std::pair{table.accepts, ControlKind::kAccept},
                                  std::pair{table.settings, ControlKind::kSettings},
                                  std::pair{table.saves, ControlKind::kSave},
                                  std::pair{table.dismissals, ControlKind::kDismiss}}) {
        for (std::string_view written : labels) {
          std::string label = normalise(written);
          // The refusal test comes first, so a refusal never enters control_of and match_control
          // returns nullopt for it.
          if (refusal_at.contains(label) || !control_of.try_emplace(label, kind).second) continue;
          book.controls.emplace_back(std::move(label), kind);
        }
      }
    }
  }

  static void add(std::vector<NormalisedTerm>& to, std::span<const std::string_view> terms,
                  std::string_view language) {
    for (std::string_view term : terms) {
      std::string text = normalise(term);
      bool known = false;
      // Compares folded text, so two spellings that fold alike keep only the first.
      for (const NormalisedTerm& have : to) known = known || have.text == text;
      if (!known) to.push_back({std::move(text), term, language});
    }
  }
};

const IndexedBook& indexed_book() {
  static const IndexedBook book;
  return book;
}

const NormalisedTerm* first_found(const std::vector<NormalisedTerm>& terms, std::string_view text) {
  for (const NormalisedTerm& term : terms) {
    // The order of the terms decides, not their place in the text: with terms A, B and a text
    // holding B before A, A is returned.
    if (contains_term(text, term.text)) return &term;
  }
  return nullptr;
}

}  // namespace

const PhraseBook& phrase_book() { return indexed_book().book; }

std::string_view name_of(RefusalStrength strength) {
  switch (strength) {
    case RefusalStrength::kWeak:
      return "weak";
    case RefusalStrength::kStrong:
      return "strong";
    case RefusalStrength::kExplicit:
      return "explicit";
  }
  return {};
}

std::string_view name_of(ControlKind kind) {
  switch (kind) {
    case ControlKind::kAccept:
      return "accept";
    case ControlKind::kSettings:
      return "settings";
    case ControlKind::kSave:
      return "save";
    case ControlKind::kDismiss:
      return "dismiss";
  }
  return {};
}

std::optional<RefusalMatch> match_refusal(std::string_view normalised_label) {
  const IndexedBook& indexed = indexed_book();
  // The map is keyed by std::string without a transparent hash, so a view has to be copied for the
  // look-up.
  auto found = indexed.refusal_at.find(std::string(normalised_label));
  if (found == indexed.refusal_at.end()) return std::nullopt;
  return indexed.book.refusals[found->second].second;
}

std::optional<ControlKind> match_control(std::string_view normalised_label) {
  const IndexedBook& indexed = indexed_book();
  auto found = indexed.control_of.find(std::string(normalised_label));
  if (found == indexed.control_of.end()) return std::nullopt;
  return found->second;
}

std::optional<RefusalStrength> weakest_refusal(const TermsFound& terms, bool named) {
  bool cookie = !terms.cookie.empty();
  bool consent = !terms.consent.empty();
  bool privacy = !terms.privacy.empty();
  if (named) {
    if (!cookie && !consent && !privacy) return std::nullopt;
    return RefusalStrength::kWeak;
  }
  if (!cookie && !consent) return std::nullopt;
  // Privacy alone has already returned above, so here it matters only beside cookies: cookies with
  // privacy give kStrong, cookies alone kExplicit.
  return consent || privacy ? RefusalStrength::kStrong : RefusalStrength::kExplicit;
}

TermsFound find_terms(std::string_view normalised_text) {
  const PhraseBook& book = phrase_book();
  TermsFound found;
  auto take = [&](const std::vector<NormalisedTerm>& terms, std::string& term,
                  std::string_view& language) {
    if (const NormalisedTerm* first = first_found(terms, normalised_text)) {
      term = first->written;
      language = first->language;
    }
  };
  take(book.cookie, found.cookie, found.cookie_language);
  take(book.consent, found.consent, found.consent_language);
  take(book.privacy, found.privacy, found.privacy_language);
  return found;
}

const TermSet& cookie_and_consent_terms() {
  // From the language tables themselves, not the whole phrase book: a page that only needs
  // these need not fold every label of every table.
  struct Terms {
    std::vector<std::string> texts;
    TermSet set;
    // Needs texts declared before set: members are initialised in that order, and the views point
    // into texts.
    Terms() : texts(folded()), set(std::vector<std::string_view>(texts.begin(), texts.end())) {}
    static std::vector<std::string> folded() {
      std::vector<std::string> texts;
      for (const LanguageTable& table : language_tables()) {
        for (auto terms : {table.cookie_terms, table.consent_terms}) {
          for (std::string_view term : terms) texts.push_back(normalise(term));
        }
      }
      return texts;
    }
  };
  static const Terms terms;
  return terms.set;
}

}  // namespace dc::heuristic
