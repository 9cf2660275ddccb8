#include "heuristic/phrases.h"

#include <unordered_map>
#include <vector>

#include "heuristic/normalise.h"

namespace dc::heuristic {
namespace {

struct NormalisedTerm {
  std::string text;
  std::string_view written;  // as the table has it, for reports
};

// The tables normalised once per run, on the first page that gets this far.
struct PhraseBook {
  std::unordered_map<std::string, RefusalMatch> refusals;
  std::vector<NormalisedTerm> cookie;
  std::vector<NormalisedTerm> consent;
  std::vector<NormalisedTerm> privacy;

  PhraseBook() {
    for (const LanguageTable& table : language_tables()) {
      for (const RefusalPhrase& phrase : table.refusals) {
        auto [at, added] = refusals.try_emplace(normalise(phrase.text),
                                                RefusalMatch{table.language, phrase.strength});
        // A label that is a bare verb in one language and a full refusal in another counts
        // as the stronger one.
        if (!added && phrase.strength > at->second.strength) {
          at->second = {table.language, phrase.strength};
        }
      }
      add(cookie, table.cookie_terms);
      add(consent, table.consent_terms);
      add(privacy, table.privacy_terms);
    }
  }

  static void add(std::vector<NormalisedTerm>& to, std::span<const std::string_view> terms) {
    for (std::string_view term : terms) {
      std::string text = normalise(term);
      bool known = false;
      for (const NormalisedTerm& have : to) known = known || have.text == text;
      if (!known) to.push_back({std::move(text), term});
    }
  }
};

const PhraseBook& phrase_book() {
  static const PhraseBook book;
  return book;
}

std::string first_found(const std::vector<NormalisedTerm>& terms, std::string_view text) {
  for (const NormalisedTerm& term : terms) {
    if (contains_term(text, term.text)) return std::string(term.written);
  }
  return {};
}

}  // namespace

std::optional<RefusalMatch> match_refusal(std::string_view normalised_label) {
  const PhraseBook& book = phrase_book();
  auto found = book.refusals.find(std::string(normalised_label));
  if (found == book.refusals.end()) return std::nullopt;
  return found->second;
}

TermsFound find_terms(std::string_view normalised_text) {
  const PhraseBook& book = phrase_book();
  return {first_found(book.cookie, normalised_text), first_found(book.consent, normalised_text),
          first_found(book.privacy, normalised_text)};
}

}  // namespace dc::heuristic
