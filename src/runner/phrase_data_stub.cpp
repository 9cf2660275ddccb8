// Stands in for the export of the refusal tables until it lands: the tables as JSON, in the
// shape the runner's text helpers read. Delete this file when src/runner/phrase_data.cpp
// arrives.

#include <string>

#include "heuristic/phrases.h"
#include "runner/json.h"

namespace dc::runner {

std::string phrase_data_json() {
  static constexpr const char* kStrength[] = {"weak", "strong", "explicit"};
  std::string out = "[";
  for (const heuristic::LanguageTable& table : heuristic::language_tables()) {
    if (out.size() > 1) out += ',';
    out += "{\"language\":" + json_string(table.language) + ",\"refusals\":[";
    bool first = true;
    for (const heuristic::RefusalPhrase& phrase : table.refusals) {
      out += first ? "[" : ",[";
      first = false;
      out +=
          json_string(phrase.text) + ",\"" + kStrength[static_cast<int>(phrase.strength)] + "\"]";
    }
    auto terms = [&out](const char* name, auto span) {
      out += std::string(",\"") + name + "\":[";
      bool first_term = true;
      for (std::string_view term : span) {
        if (!first_term) out += ',';
        first_term = false;
        out += json_string(term);
      }
      out += ']';
    };
    out += ']';
    terms("cookie", table.cookie_terms);
    terms("consent", table.consent_terms);
    terms("privacy", table.privacy_terms);
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace dc::runner
