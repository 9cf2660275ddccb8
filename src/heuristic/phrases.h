#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dc::heuristic {

// How sure a refusal label is to belong to a consent dialog; the order is the order of
// strength.
enum class RefusalStrength {
  // A bare verb ("Decline", "Reject", "Ablehnen"): the same word answers meeting invitations,
  // friend requests and code reviews, so it counts only in an element named for consent.
  kWeak,
  // Wording that consent dialogs use but that is not only theirs ("Reject all", "Tout
  // refuser"): track-changes dialogs have "Reject all" too.
  kStrong,
  // Wording that says it is about cookies or consent ("Reject all cookies", "Only necessary",
  // "Continue without accepting", "Nur notwendige Cookies").
  kExplicit,
};

struct RefusalPhrase {
  std::string_view text;
  RefusalStrength strength;
};

// What one language says on consent dialogs, written as banners write it (the heuristic
// normalises both sides). Refusals are whole labels; terms are looked for at the start of a
// word in the dialog's text (so "cookie" also finds "cookies" and "Cookie-Einstellungen").
struct LanguageTable {
  std::string_view language;  // English name, for the check tool's report
  std::span<const RefusalPhrase> refusals;
  // Words for cookies: a dialog that names them is about them.
  std::span<const std::string_view> cookie_terms;
  // Consent and personal data, the other thing a consent dialog is about.
  std::span<const std::string_view> consent_terms;
  // Privacy and tracking: also the subject of policies, settings pages and parcel tracking,
  // so alone they count only in an element named for consent.
  std::span<const std::string_view> privacy_terms;
};

std::span<const LanguageTable> language_tables();

struct RefusalMatch {
  std::string_view language;
  RefusalStrength strength;
};

// The refusal that a normalised label is, whole, in any language; nullopt when it is none.
std::optional<RefusalMatch> match_refusal(std::string_view normalised_label);

// The first term of each kind that a normalised text contains, as the table writes it; empty
// where none.
struct TermsFound {
  std::string cookie;
  std::string consent;
  std::string privacy;
  bool any() const { return !cookie.empty() || !consent.empty() || !privacy.empty(); }
};
TermsFound find_terms(std::string_view normalised_text);

}  // namespace dc::heuristic
