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
  };
  return kEntries;
}

}  // namespace dc::blockers
