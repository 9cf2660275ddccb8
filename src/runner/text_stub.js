// Stands in for text.js until it lands: folds labels and finds the phrase tables' words, close
// enough to the C++ heuristic for the live runner to be tried. Delete when text.js arrives.

function foldLabel(text) {
  let s = String(text).normalize("NFKD").replace(/[\u0300-\u036f]/g, "").toLowerCase();
  s = s.replace(/ß/g, "ss").replace(/æ/g, "ae").replace(/œ/g, "oe");
  s = s.replace(/[\u00ad\u200b-\u200d\u2060\ufeff]/g, "").replace(/[\u2018\u2019\u02bc]/g, "'");
  s = s.replace(/\s+/gu, " ");
  return s.replace(/^[\s\p{P}\p{S}]+|[\s\p{P}\p{S}]+$/gu, "");
}

const STUB_REFUSALS = new Map();
for (const table of PHRASES) {
  for (const [text, strength] of table.refusals) {
    const folded = foldLabel(text);
    if (!STUB_REFUSALS.has(folded)) {
      STUB_REFUSALS.set(folded, {language: table.language, strength: strength});
    }
  }
}

function refusalOf(label) { return STUB_REFUSALS.get(label) || null; }

function stubHasTerm(text, term) {
  const t = foldLabel(term);
  let at = text.indexOf(t);
  while (at >= 0) {
    if (at === 0 || !/[\p{L}\p{N}]/u.test(text[at - 1]) || /[\u3040-\u9fff\uac00-\ud7af]/.test(t)) {
      return true;
    }
    at = text.indexOf(t, at + 1);
  }
  return false;
}

function consentWordsIn(text) {
  const folded = foldLabel(text);
  const found = {cookie: "", consent: "", privacy: ""};
  for (const table of PHRASES) {
    for (const kind of ["cookie", "consent", "privacy"]) {
      if (found[kind]) continue;
      for (const term of table[kind]) {
        if (stubHasTerm(folded, term)) {
          found[kind] = term;
          break;
        }
      }
    }
  }
  return found;
}
