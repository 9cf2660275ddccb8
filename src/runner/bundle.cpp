// The runner's bundle. Its layout, which the pieces rely on:
//
//   (function () {
//   "use strict";
//   const PHRASES = <phrase_data_json()>;            the heuristic's tables and folding
//   const CANNOT_BLOCK = "<kCannotBlockText>";       the outcome where nothing is found
//   <the files of DC_RUNNER_SCRIPTS, in that order>  see src/runner/CMakeLists.txt
//   Object.defineProperty(globalThis, "<name>", {value: RUNNER});
//   })();
//
// Everything sits in one closure: the page cannot reach it, and the files share its scope.
// - text.js (the pure text helpers, equal to the C++ heuristic's) defines
//     foldLabel(text)      the label folded as heuristic::normalise folds it (folding twice
//                          changes nothing, so the helpers below take either form);
//     refusalOf(label)     null, or {language, strength} for a label that is a refusal
//                          ("weak", "strong" or "explicit", as RefusalStrength);
//     controlKindOf(label) null, or "accept", "settings", "save" or "dismiss" (ControlKind);
//     consentWordsIn(text) {cookie, consent, privacy, cookieLanguage, consentLanguage,
//                          privacyLanguage}: the first term of each kind the folded text holds
//                          and its table's language ("" where none), as find_terms finds them;
//     weakestRefusalIn(words, named)  the weakest strength that counts in such a dialog, or
//                          null where it is not about cookies or consent (weakest_refusal).
// - run.js defines RUNNER, with start(taskJson) and outcome(runId).

#include "runner/bundle.h"

#include <cstdint>

#include "run/messages.h"
#include "runner/json.h"
#include "runner/phrase_data.h"

namespace dc::runner {

extern const std::string_view kScriptSources;

namespace {

std::string body() { return data_prelude() + std::string(kScriptSources); }

}  // namespace

const std::string& definitions() {
  static const std::string once = body();
  return once;
}

namespace {

struct Built {
  std::string name;
  std::string script;
  std::string hash;
};

const Built& built() {
  static const Built once = [] {
    const std::string& inner = definitions();
    Built b;
    b.name = "__declineCookiesRunner_" + hash_hex(inner);
    b.script = "(function () {\n" + inner + "\nObject.defineProperty(globalThis, \"" + b.name +
               "\", {value: RUNNER, configurable: true});\n})();\n";
    b.hash = hash_hex(b.script);
    return b;
  }();
  return once;
}

}  // namespace

std::string data_prelude() {
  return "\"use strict\";\nconst PHRASES = " + phrase_data_json() +
         ";\nconst CANNOT_BLOCK = " + json_string(kCannotBlockText) + ";\n";
}

std::string hash_hex(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<size_t>(i)] = kHex[hash & 0xf];
  return out;
}

const std::string& script() { return built().script; }
const std::string& global_name() { return built().name; }
const std::string& script_hash() { return built().hash; }

}  // namespace dc::runner
