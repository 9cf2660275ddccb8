#include "blockers/recogniser.h"

namespace dc::blockers {

// Each entry is defined in catalogue/<name>.cpp.
extern const Recogniser kOneTrust;
extern const Recogniser kCookieNotice;
extern const Recogniser kTruste;
extern const Recogniser kHuManity;
extern const Recogniser kFc;
extern const Recogniser kFandom;
// Open-source libraries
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
      // Open-source libraries
      &kCookieConsentV3,
      &kCookieConsentV2,
      &kCookieConsent,
      &kKlaro,
      &kOrejime,
  };
  return kEntries;
}

}  // namespace dc::blockers
