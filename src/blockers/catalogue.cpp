#include "blockers/recogniser.h"

namespace dc::blockers {

// Each entry is defined in catalogue/<name>.cpp.
extern const Recogniser kOneTrust;
extern const Recogniser kCookieNotice;
extern const Recogniser kTruste;
extern const Recogniser kHuManity;
extern const Recogniser kFc;
extern const Recogniser kFandom;
// Commercial consent platforms.
extern const Recogniser kConsentmanager;
extern const Recogniser kCookiebot;
extern const Recogniser kUsercentrics;
extern const Recogniser kDidomi;
extern const Recogniser kInMobiChoice;
extern const Recogniser kSourcepoint;
extern const Recogniser kOsano;
// WordPress plugins and mid-size platforms.
extern const Recogniser kCookieYes;
extern const Recogniser kComplianz;
extern const Recogniser kCivicCookieControl;
extern const Recogniser kCookieScript;
extern const Recogniser kTermly;
extern const Recogniser kBorlabs;
extern const Recogniser kCookieFirst;
extern const Recogniser kIubenda;
extern const Recogniser kEzoic;
extern const Recogniser kEuCookieCompliance;
extern const Recogniser kCookieLawInfo;
// Open-source libraries.
extern const Recogniser kCookieConsentV3;
extern const Recogniser kCookieConsentV2;
extern const Recogniser kCookieConsent;
extern const Recogniser kKlaro;
extern const Recogniser kOrejime;

std::span<const Recogniser* const> catalogue() {
  // The order of precedence: the first recogniser that takes a page answers it. The original
  // six stand first, so that every page they take still goes to them.
  static const Recogniser* const kEntries[] = {
      &kOneTrust,
      &kCookieNotice,
      &kTruste,
      &kHuManity,
      &kFc,
      &kFandom,
      // Commercial consent platforms.
      &kConsentmanager,
      &kCookiebot,
      &kUsercentrics,
      &kDidomi,
      &kInMobiChoice,
      &kSourcepoint,
      &kOsano,
      // WordPress plugins and mid-size platforms.
      &kCookieYes,
      &kComplianz,
      &kCivicCookieControl,
      &kCookieScript,
      &kTermly,
      &kBorlabs,
      &kCookieFirst,
      &kIubenda,
      &kEzoic,
      &kEuCookieCompliance,
      &kCookieLawInfo,
      // Open-source libraries.
      &kCookieConsentV3,
      &kCookieConsentV2,
      &kCookieConsent,
      &kKlaro,
      &kOrejime,
  };
  return kEntries;
}

}  // namespace dc::blockers
