// Runs the html5lib tokenizer suite (JSON) against the tokenizer.
#include "html/tokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "html/arena.h"
#include "html/attribute.h"
#include "html/document_builder.h"
#include "support/utf8.h"

namespace dc::html {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The suite's second round of unescaping: \uHHHH sequences (pairs joined) to UTF-8.
std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // The last hex digit sits at i + 5, so a sequence cut short by the end of the text fails this
    // bound and its backslash is copied as it is.
    if (text[i] == '\\' && i + 5 < text.size() + 0 && text[i + 1] == 'u') {
      uint32_t cp = static_cast<uint32_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16));
      // This leaves i on the last hex digit, and the loop's own ++i then steps past it.
      i += 5;
      // A high surrogate looks ahead for a second escape at i + 1 to i + 6. If that one is not a
      // low surrogate, i stays put and the next turn decodes it by itself.
      if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 < text.size() && text[i + 1] == '\\' &&
          text[i + 2] == 'u') {
        uint32_t low = static_cast<uint32_t>(std::stoul(text.substr(i + 3, 4), nullptr, 16));
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          i += 6;
        }
      }
      append_utf8(cp, out);
    } else {
      out += text[i];
    }
  }
  return out;
}

json unescape_all(const json& value) {
  if (value.is_string()) return unescape(value.get<std::string>());
  if (value.is_array()) {
    json out = json::array();
    for (const json& v : value) out.push_back(unescape_all(v));
    return out;
  }
  if (value.is_object()) {
    json out = json::object();
    // Keys are unescaped as well, because attribute names are the keys of a start tag's object.
    for (auto it = value.begin(); it != value.end(); ++it)
      out[unescape(it.key())] = unescape_all(it.value());
    return out;
  }
  // Numbers, booleans and null hold no escapes, so they pass through unchanged.
  return value;
}

json tokenize(const std::string& raw_input, Tokenizer::State state, const std::string& last_tag) {
  std::string normalized;
  // The input and the arena are declared before the tokenizer and so are destroyed after it.
  std::string input = dom::normalize_newlines(raw_input, normalized) ? normalized : raw_input;
  dom::Arena arena;
  TagTable tags(arena);
  Tokenizer tokenizer(input, arena, tags);
  tokenizer.set_state(state);
  // CDATA sections are only recognised in foreign content, and no tree is built here that could
  // supply any.
  tokenizer.set_cdata_allowed(false);
  // In the RCDATA, RAWTEXT and script data states an end tag counts only if it matches the last
  // start tag. A run that begins in such a state has seen none, so the name is given here.
  if (!last_tag.empty()) tokenizer.set_last_start_tag(last_tag);
  json out = json::array();
  std::string text;
  bool in_text = false;
  Token token;
  // The tokenizer may hand over one run of text in several pieces. They are gathered into a single
  // "Character" entry, which is written when another kind of token or the end arrives.
  auto flush = [&] {
    if (in_text) out.push_back(json::array({"Character", text}));
    in_text = false;
    text.clear();
  };
  for (;;) {
    tokenizer.next(token);
    if (token.kind == TokenKind::kEof) break;
    if (token.kind == TokenKind::kCharacters) {
      text += token.data;
      in_text = true;
      continue;
    }
    // Pending text must go out before the token that ended it, or the output order would be wrong.
    flush();
    switch (token.kind) {
      case TokenKind::kStartTag: {
        json attributes = json::object();
        for (const dom::Attribute& a : token.attributes) {
          attributes[std::string(a.name())] = std::string(a.value());
        }
        json t = json::array({"StartTag", std::string(token.name), attributes});
        // The fourth item is present only for a self-closing tag; otherwise the array ends at the
        // attributes.
        if (token.self_closing) t.push_back(true);
        out.push_back(t);
        break;
      }
      case TokenKind::kEndTag:
        out.push_back(json::array({"EndTag", std::string(token.name)}));
        break;
      case TokenKind::kComment:
        out.push_back(json::array({"Comment", std::string(token.data)}));
        break;
      case TokenKind::kDoctype:
        // A missing name or identifier becomes null, which differs from an empty string. The last
        // item is the correctness flag, the inverse of force_quirks.
        out.push_back(
            json::array({"DOCTYPE", token.has_name ? json(std::string(token.name)) : json(nullptr),
                         token.has_public_id ? json(std::string(token.public_id)) : json(nullptr),
                         token.has_system_id ? json(std::string(token.system_id)) : json(nullptr),
                         !token.force_quirks}));
        break;
      default:
        break;
    }
  }
  // Text that runs up to the end of the input has no later token to flush it.
  flush();
  return out;
}

Tokenizer::State state_named(const std::string& name) {
  static const std::map<std::string, Tokenizer::State> kStates = {
      {"Data state", Tokenizer::State::kData},
      {"PLAINTEXT state", Tokenizer::State::kPlaintext},
      {"RCDATA state", Tokenizer::State::kRcdata},
      {"RAWTEXT state", Tokenizer::State::kRawtext},
      {"Script data state", Tokenizer::State::kScriptData},
      {"CDATA section state", Tokenizer::State::kCdataSection},
  };
  // An unknown state name throws here instead of running in some other state.
  return kStates.at(name);
}

TEST(Html5libTokenizer, CasesMatch) {
  fs::path dir = fs::path(DC_SHARED_DIR) / "testdata/html5lib/tokenizer";
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no html5lib suite at " << dir;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".test") files.push_back(entry.path());
  }
  // Directory iteration has no specified order, so sorting keeps the failure output stable.
  std::sort(files.begin(), files.end());
  int total = 0;
  int passed = 0;
  for (const fs::path& path : files) {
    std::ifstream in(path);
    json suite = json::parse(in);
    // xmlViolation.test expects the XML infoset coercion, which an HTML parser does not do.
    if (!suite.contains("tests")) continue;
    // Counts tests within one file from 0, once per test however many states it runs in, so the
    // number in a failure finds its entry in "tests".
    int index = 0;
    for (const json& test : suite["tests"]) {
      bool double_escaped = test.value("doubleEscaped", false);
      std::string input = test["input"].get<std::string>();
      json expected = test["output"];
      if (double_escaped) {
        // Input and expected output are escaped alike, so both must be decoded before comparing.
        input = unescape(input);
        expected = unescape_all(expected);
      }
      std::vector<std::string> states = {"Data state"};
      if (test.contains("initialStates"))
        states = test["initialStates"].get<std::vector<std::string>>();
      std::string last_tag = test.value("lastStartTag", "");
      for (const std::string& state : states) {
        // Totals count runs: a test with two initial states adds two.
        ++total;
        json got = tokenize(input, state_named(state), last_tag);
        if (got == expected) {
          ++passed;
        } else {
          // This failure is not fatal, so the remaining states, tests and files still run.
          ADD_FAILURE() << path.filename().string() << " #" << index << " ("
                        << test["description"].get<std::string>() << ", " << state << ")\nexpected "
                        << expected.dump() << "\ngot      " << got.dump();
        }
      }
      ++index;
    }
  }
  std::printf("html5lib tokenizer: %d of %d runs pass\n", passed, total);
}

}  // namespace
}  // namespace dc::html
