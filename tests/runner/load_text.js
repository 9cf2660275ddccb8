// Loads src/runner/text.js for node's tests as the page gets it: after the bundle's data
// prelude, which the program itself prints (runner-prelude, named by DC_RUNNER_PRELUDE), in a
// context of its own. The file stays what it is in the page, plain top-level declarations.
"use strict";

const {execFileSync} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");

const SOURCE_DIR = path.join(__dirname, "..", "..");

function loadText() {
  const tool = process.env.DC_RUNNER_PRELUDE;
  if (!tool) throw new Error("DC_RUNNER_PRELUDE does not name the program that prints the prelude");
  const prelude = execFileSync(tool, {encoding: "utf8"});
  const text = fs.readFileSync(path.join(SOURCE_DIR, "src", "runner", "text.js"), "utf8");
  const exported =
      "({foldLabel, refusalOf, controlKindOf, consentWordsIn, weakestRefusalIn, " +
      "textContainsTerm})";
  return vm.runInNewContext(`${prelude}\n${text}\n${exported}`, {}, {filename: "text.js"});
}

// \uXXXX, \u{X...}, \t, \n and \\ in a field, as the C++ test reads them.
function unescape(field) {
  return field.replace(/\\(u\{([0-9a-fA-F]+)\}|u([0-9a-fA-F]{4})|.)/g, (all, what, braced, four) => {
    if (braced || four) return String.fromCodePoint(parseInt(braced || four, 16));
    return what === "t" ? "\t" : what === "n" ? "\n" : what;
  });
}

// The rows of a case table of tests/heuristic/cases: {line, fields}.
function readCases(name, fields) {
  const file = path.join(SOURCE_DIR, "tests", "heuristic", "cases", name);
  const rows = [];
  fs.readFileSync(file, "utf8").split("\n").forEach((line, index) => {
    if (line === "" || line[0] === "#") return;
    const row = {line: index + 1, fields: line.split("\t").map(unescape)};
    if (row.fields.length !== fields) {
      throw new Error(`${name}:${row.line}: ${row.fields.length} fields, not ${fields}`);
    }
    rows.push(row);
  });
  if (rows.length === 0) throw new Error(`${file}: no cases`);
  return rows;
}

module.exports = {loadText, readCases};
