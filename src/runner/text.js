// Labels and texts as the heuristic reads them, for the live page: the same folding, the same
// phrase tables and the same decisions as src/heuristic/ (normalise, phrases, the finder's rule
// of which refusal counts in which dialog). The data is PHRASES, which the bundle puts before
// this file (src/runner/phrase_data.cpp); nothing here is a second copy of a table. Lookups go
// through objects without a prototype, so that no label ("constructor", "__proto__") finds
// something the tables do not hold.

function textRangesHave(ranges, c) {
  for (let i = 0; i < ranges.length; ++i) {
    if (c < ranges[i][0]) return false;
    if (c <= ranges[i][1]) return true;
  }
  return false;
}

function textTablesFrom(data) {
  const fold = Object.create(null);
  for (const [c, folded] of data.fold) fold[c] = folded;
  const refusals = Object.create(null);
  for (const [label, language, strength] of data.refusals) refusals[label] = {language, strength};
  const controls = Object.create(null);
  for (const [label, kind] of data.controls) controls[label] = kind;
  return {
    fold,
    refusals,
    controls,
    terms: data.terms,
    spaces: data.classes.spaces,
    invisible: data.classes.invisible,
    edge: data.classes.edge,
    cjk: data.classes.cjk,
  };
}

// Built on first use, so that a page where nothing is read (the automatic mode on a page without
// a dialog) does not pay for it.
let textTables = null;

function textTablesNow() {
  if (textTables === null) textTables = textTablesFrom(PHRASES);
  return textTables;
}

// The code point at `at` of a string and how many code units it takes; a lone surrogate
// counts as U+FFFD, as invalid UTF-8 does on the C++ side.
function textCodePointAt(text, at) {
  const unit = text.charCodeAt(at);
  if (unit >= 0xd800 && unit <= 0xdbff && at + 1 < text.length) {
    const low = text.charCodeAt(at + 1);
    if (low >= 0xdc00 && low <= 0xdfff) {
      return [0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00), 2];
    }
  }
  if (unit >= 0xd800 && unit <= 0xdfff) return [0xfffd, 1];
  return [unit, 1];
}

function textIsWordCharacter(c) {
  const TEXT = textTablesNow();
  if (c < 0x80) {
    return (c >= 0x30 && c <= 0x39) || (c >= 0x61 && c <= 0x7a) || (c >= 0x41 && c <= 0x5a);
  }
  return !textRangesHave(TEXT.spaces, c) && !textRangesHave(TEXT.edge, c) &&
         !textRangesHave(TEXT.cjk, c);
}

// Text as the heuristic compares it (heuristic::normalise): case and diacritics folded by the
// table, every run of blanks one blank, invisible characters dropped, punctuation and symbols
// cut off at both ends.
function foldLabel(text) {
  const TEXT = textTablesNow();
  text = typeof text === "string" ? text : "";
  let out = "";
  let kept = 0;
  let pendingSpace = false;
  for (let at = 0; at < text.length; ) {
    const [c, units] = textCodePointAt(text, at);
    const written = c === 0xfffd ? "\ufffd" : text.substr(at, units);
    at += units;
    if (textRangesHave(TEXT.invisible, c)) continue;
    if (textRangesHave(TEXT.spaces, c)) {
      pendingSpace = true;
      continue;
    }
    const edge = textRangesHave(TEXT.edge, c);
    if (out === "" && edge) continue;
    if (pendingSpace && out !== "") out += " ";
    pendingSpace = false;
    const folded = TEXT.fold[c];
    out += folded === undefined ? written : folded;
    if (!edge) kept = out.length;
  }
  return out.substring(0, kept);
}

// Whether a folded term occurs in a folded text at the start of a word (heuristic::contains_term);
// a term in a script without blanks matches anywhere.
function textContainsTerm(folded, term) {
  const TEXT = textTablesNow();
  if (term === "") return false;
  const anywhere = textRangesHave(TEXT.cjk, textCodePointAt(term, 0)[0]);
  for (let at = folded.indexOf(term); at !== -1; at = folded.indexOf(term, at + 1)) {
    if (anywhere || at === 0) return true;
    let before = at - 1;
    const unit = folded.charCodeAt(before);
    if (unit >= 0xdc00 && unit <= 0xdfff && before > 0) {
      const high = folded.charCodeAt(before - 1);
      if (high >= 0xd800 && high <= 0xdbff) --before;
    }
    if (!textIsWordCharacter(textCodePointAt(folded, before)[0])) return true;
  }
  return false;
}

// The refusal a label is, whole, in any language: null, or {language, strength} with strength
// "weak", "strong" or "explicit".
function refusalOf(label) {
  const TEXT = textTablesNow();
  const found = TEXT.refusals[foldLabel(label)];
  return found === undefined ? null : {language: found.language, strength: found.strength};
}

// What another control of a consent dialog does, by its whole label: "accept", "settings",
// "save", "dismiss", or null (a refusal is none of these). A control that accepts is never
// clicked; "settings" and "save" only on the way to a refusal; "dismiss" only on a notice
// that offers no choice at all.
function controlKindOf(label) {
  const TEXT = textTablesNow();
  const kind = TEXT.controls[foldLabel(label)];
  return kind === undefined ? null : kind;
}

// The first term of each kind in a text, as the table writes it, and its language; "" where
// none (heuristic::find_terms).
function consentWordsIn(text) {
  const TEXT = textTablesNow();
  const folded = foldLabel(text);
  const words = {cookie: "", consent: "", privacy: "",
                 cookieLanguage: "", consentLanguage: "", privacyLanguage: ""};
  for (const kind of ["cookie", "consent", "privacy"]) {
    for (const [term, written, language] of TEXT.terms[kind]) {
      if (textContainsTerm(folded, term)) {
        words[kind] = written;
        words[kind + "Language"] = language;
        break;
      }
    }
  }
  return words;
}

// The weakest refusal that counts in a dialog with these words, or null when the dialog is not
// about cookies or consent (heuristic::weakest_refusal): in an element named for consent
// any refusal does, privacy alone included; elsewhere a "strong" one needs consent, or cookies
// and privacy together, and cookies alone only let an "explicit" one count.
function weakestRefusalIn(words, named) {
  const cookie = words.cookie !== "";
  const consent = words.consent !== "";
  const privacy = words.privacy !== "";
  if (named) return cookie || consent || privacy ? "weak" : null;
  if (!cookie && !consent) return null;
  return consent || (cookie && privacy) ? "strong" : "explicit";
}

function textIsBidiControl(c) {
  return c === 0x061c || c === 0x200e || c === 0x200f || (c >= 0x202a && c <= 0x202e) ||
         (c >= 0x2066 && c <= 0x2069);
}

// A label as a message shows it (heuristic::display_text): blanks collapsed, at most
// `maxChars` characters (60 by default) and "…" where it was cut, and each bidirectional
// control written as an escape ("\u202E"), so that page text cannot reorder the message
// around it.
function displayLabel(text, maxChars) {
  const TEXT = textTablesNow();
  text = typeof text === "string" ? text : "";
  const max = maxChars === undefined ? 60 : maxChars;
  let out = "";
  let chars = 0;
  let pendingSpace = false;
  for (let at = 0; at < text.length; ) {
    const [c, units] = textCodePointAt(text, at);
    const written = c === 0xfffd ? "\ufffd" : text.substr(at, units);
    at += units;
    if (textRangesHave(TEXT.spaces, c)) {
      pendingSpace = true;
      continue;
    }
    const blank = pendingSpace && out !== "";
    if (chars + (blank ? 2 : 1) > max) {
      out += "…";
      break;
    }
    if (blank) {
      out += " ";
      chars += 1;
    }
    pendingSpace = false;
    out += textIsBidiControl(c) ? "\\u" + c.toString(16).toUpperCase().padStart(4, "0") : written;
    chars += 1;
  }
  return out;
}
