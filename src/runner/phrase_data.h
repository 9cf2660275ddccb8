#pragma once

#include <string>

namespace dc::runner {

// The heuristic's phrase tables and its text folding as a JSON object, for the page runner,
// which decides on labels and texts in the live page exactly as the C++ side does on a dump:
//
//   {"strengths": ["weak", "strong", "explicit"],     weakest first
//    "refusals": [[label, language, strength], ...],  folded, each once
//    "controls": [[label, kind], ...],                folded; kind "accept", "settings", ...
//    "terms": {"cookie": [[folded, written, language], ...], "consent": [...],
//              "privacy": [...]},                     looked for in this order
//    "fold": [[code point, folded text], ...],        every character folding changes
//    "classes": {"spaces": [[first, last], ...], "invisible": [...], "edge": [...],
//                "cjk": [...]}}                       code point ranges, sorted
//
// Folding is a table, not String.prototype.normalize: the C++ folds a chosen set of letters
// (ø, ł, đ, ß, æ, ı, Greek final sigma) that Unicode decomposition leaves alone, and leaves
// others (ё, й) that it would change. Only ASCII is written (the rest as \u escapes), so the
// text means the same whatever the reader takes its encoding to be.
std::string phrase_data_json();

}  // namespace dc::runner
