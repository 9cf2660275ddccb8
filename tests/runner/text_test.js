// The page runner's text helpers on the case tables that the C++ heuristic's tests read
// (tests/heuristic/cases): both sides must give the same answer on every line.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const {execFileSync} = require("node:child_process");
const {loadText, readCases} = require("./load_text.js");

const text = loadText();

function meaning(label) {
  const refusal = text.refusalOf(label);
  if (refusal) return `refusal ${refusal.language} ${refusal.strength}`;
  return text.controlKindOf(label) || "-";
}

test("labels fold and match as on the C++ side", () => {
  for (const {line, fields: [label, folded, what]} of readCases("labels.tsv", 3)) {
    assert.equal(text.foldLabel(label), folded, `labels.tsv:${line}: ${label}`);
    assert.equal(text.foldLabel(folded), folded, `labels.tsv:${line}: folding twice: ${label}`);
    assert.equal(meaning(label), what, `labels.tsv:${line}: ${label}`);
  }
});

test("terms match at the start of a word as on the C++ side", () => {
  for (const {line, fields: [where, term, found]} of readCases("terms.tsv", 3)) {
    const got = text.textContainsTerm(text.foldLabel(where), text.foldLabel(term));
    assert.equal(got ? "yes" : "no", found, `terms.tsv:${line}: ${where} / ${term}`);
  }
});

test("texts give the terms and the weakest refusal that counts, as on the C++ side", () => {
  const term = (written, language) => (written === "" ? "-" : `${written}/${language}`);
  for (const {line, fields: [where, ...expected]} of readCases("texts.tsv", 6)) {
    const words = text.consentWordsIn(where);
    const got = [
      term(words.cookie, words.cookieLanguage),
      term(words.consent, words.consentLanguage),
      term(words.privacy, words.privacyLanguage),
      text.weakestRefusalIn(words, true) || "-",
      text.weakestRefusalIn(words, false) || "-",
    ];
    assert.deepEqual(got, expected, `texts.tsv:${line}: ${where}`);
  }
});

// What only the page's strings can hold: UTF-16, with surrogates that may stand alone.
test("a lone surrogate counts as U+FFFD, as invalid UTF-8 does", () => {
  assert.equal(text.foldLabel("a\ud800b"), "a\ufffdb");
  assert.equal(text.foldLabel("Reject all\udc00"), "reject all");
  assert.equal(text.foldLabel("\ud83c\udf6a Reject all"), "reject all");
});

test("whatever the page passes, a label is text or nothing", () => {
  for (const odd of [undefined, null, 42, {toString: () => "Reject all"}]) {
    assert.equal(text.foldLabel(odd), "");
    assert.equal(text.refusalOf(odd), null);
  }
});

// Every character, alone, inside a word and at the ends of a label, folded by both sides: the
// case tables hold the cases that matter, this catches a character they miss.
test("every character folds as on the C++ side", () => {
  const texts = [];
  for (let c = 1; c <= 0x10ffff; ++c) {
    if (c >= 0xd800 && c <= 0xdfff) continue;
    if (c > 0x30000 && c % 97 !== 0) continue;  // beyond the planes in use, a sample
    const ch = String.fromCodePoint(c);
    texts.push(`${ch}`, `a${ch}b c`, `x ${ch}`);
  }
  const input = texts.join("\0") + "\0";
  const output = execFileSync(process.env.DC_RUNNER_PRELUDE, ["--normalise"],
                              {input, encoding: "utf8", maxBuffer: 1 << 28});
  const folded = output.split("\0");
  assert.equal(folded.length, texts.length + 1);
  let wrong = 0;
  for (let i = 0; i < texts.length && wrong < 10; ++i) {
    const got = text.foldLabel(texts[i]);
    if (got !== folded[i]) {
      wrong += 1;
      const code = texts[i].codePointAt(texts[i].length > 1 ? 1 : 0).toString(16);
      assert.fail(`U+${code} in ${JSON.stringify(texts[i])}: ${JSON.stringify(got)}, ` +
                  `not ${JSON.stringify(folded[i])}`);
    }
  }
});
