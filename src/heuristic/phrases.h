#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "heuristic/normalise.h"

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

// What one language writes on a consent dialog's other controls, whole labels as banners print
// them: none of these is ever clicked as a refusal.
struct ControlTable {
  std::string_view language;
  std::span<const std::string_view> accepts;     // accept, agree, allow all
  std::span<const std::string_view> settings;    // open the settings or preferences
  std::span<const std::string_view> saves;       // save or confirm the choices made there
  std::span<const std::string_view> dismissals;  // acknowledge a notice: "OK", "Got it", "Close"
};

std::span<const ControlTable> control_tables();

enum class ControlKind {
  kAccept,
  kSettings,
  kSave,
  kDismiss,
};

// The name of a strength or kind as reports and the page runner write it: "weak", "strong",
// "explicit"; "accept", "settings", "save", "dismiss".
std::string_view name_of(RefusalStrength strength);
std::string_view name_of(ControlKind kind);

struct RefusalMatch {
  std::string_view language;
  RefusalStrength strength;
};

// The refusal that a normalised label is, whole, in any language; nullopt when it is none.
std::optional<RefusalMatch> match_refusal(std::string_view normalised_label);

// The kind of control that a normalised label is, whole, in any language; nullopt for a
// refusal or a label of no table.
std::optional<ControlKind> match_control(std::string_view normalised_label);

// The first term of each kind that a normalised text contains, as the table writes it, with
// the first language whose table has it; empty where none.
struct TermsFound {
  std::string cookie;
  std::string consent;
  std::string privacy;
  std::string_view cookie_language;
  std::string_view consent_language;
  std::string_view privacy_language;
  bool any() const { return !cookie.empty() || !consent.empty() || !privacy.empty(); }
};
TermsFound find_terms(std::string_view normalised_text);
// The cookie and consent terms of every table as one set, for a reader of much text that
// asks it of each piece (TermSet::found_in_raw).
const TermSet& cookie_and_consent_terms();

// The weakest refusal that counts in a dialog whose text holds `terms`, or nullopt when the
// dialog is not about cookies or consent. The weaker a refusal's wording, the more the dialog
// must say for itself: in an element named for consent any refusal does (privacy alone makes
// it about consent there); elsewhere a strong one needs consent, or cookies and privacy
// together, and where only cookies say what the dialog is about, only an explicit one.
std::optional<RefusalStrength> weakest_refusal(const TermsFound& terms, bool named);

// The tables normalised, as match_refusal, match_control and find_terms read them; built once
// per run, on the first page that needs them. The page runner gets the same data.
struct NormalisedTerm {
  std::string text;
  std::string_view written;  // as the table has it, for reports
  std::string_view language;
};
struct PhraseBook {
  // Every refusal, once: a label that is a bare verb in one language and a full refusal in
  // another counts as the stronger one. In the order of the tables.
  std::vector<std::pair<std::string, RefusalMatch>> refusals;
  // Every other control label, once, with its kind in the first table that has it.
  std::vector<std::pair<std::string, ControlKind>> controls;
  // Each term once, the first table's spelling; looked for in this order.
  std::vector<NormalisedTerm> cookie;
  std::vector<NormalisedTerm> consent;
  std::vector<NormalisedTerm> privacy;
};
const PhraseBook& phrase_book();

}  // namespace dc::heuristic
