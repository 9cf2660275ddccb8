// The tokenizer's scans read names, values and text many bytes at a time where enough input
// is left; these cases put each kind of stop at every offset of such a block, with more or
// less input after it, where the html5lib suite (short inputs) does not reach.
#include "html/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dc::html {
namespace {

// The tokens of `input` in a compact form: "S:name a=v b=w" for a start tag ("/" at the end
// where it is self-closing), "E:name", "T:text" for each character token, joined by "|".
std::string dump(std::string_view input) {
  dom::Arena arena;
  TagTable tags(arena);
  Tokenizer tokenizer(input, arena, tags);
  std::string out;
  Token token;
  for (tokenizer.next(token); token.kind != TokenKind::kEof; tokenizer.next(token)) {
    if (!out.empty()) out += "|";
    switch (token.kind) {
      case TokenKind::kStartTag:
      case TokenKind::kEndTag:
        out += token.kind == TokenKind::kStartTag ? "S:" : "E:";
        out += token.name;
        for (const dom::Attribute& a : token.attributes) {
          out += " " + std::string(a.name()) + "=" + std::string(a.value());
        }
        if (token.self_closing) out += "/";
        break;
      case TokenKind::kCharacters:
        out += "T:" + std::string(token.data);
        break;
      default:
        out += "?";
    }
  }
  return out;
}

TEST(Tokenizer, NamesEndWhereTheyShouldAtEveryOffset) {
  struct Case {
    std::string_view tag;
    std::string_view tokens;
  };
  const Case cases[] = {
      {"<div>", "S:div"},
      {"<DiV>", "S:div"},
      {"</Div >", "E:div"},
      {"<a\x01"
       "b>",
       "S:a\x01"
       "b"},  // control bytes other than white space are name bytes
      {"<a\x0b"
       "b\x1f"
       "c>",
       "S:a\x0b"
       "b\x1f"
       "c"},
      {"<x-averyveryverylongname-past-one-block>", "S:x-averyveryverylongname-past-one-block"},
      {"<X-AVERYVERYVERYLONGNAME-PAST-ONE-BLOCK>", "S:x-averyveryverylongname-past-one-block"},
      {"<abcdefgh>", "S:abcdefgh"},  // names of 8 and 9 bytes either side of the cache key
      {"<abcdefghi>", "S:abcdefghi"},
      {"<p\tid=a\nclass=b\fc>", "S:p id=a class=b c="},
      {"<br/>", "S:br/"},
      {"<p ID=1 Data-Long-Attribute-Name=2 x\x01y=3>",
       "S:p id=1 data-long-attribute-name=2 x\x01y=3"},
      {"<p a=1 b='2'c=\"3\"/ d>", "S:p a=1 b=2 c=3 d="},
      {"<p =a b = c>", "S:p =a= b=c"},
      {"<p a=\"x&amp;y\" b='&lt&gt;' c=&notit; d=&notin;>",
       "S:p a=x&y b=<> c=&notit; d=\xE2\x88\x89"},
  };
  // How much input follows decides whether a name is read by blocks or byte by byte.
  for (const Case& c : cases) {
    for (size_t after = 0; after <= 40; ++after) {
      std::string rest(after, 'r');
      std::string expected(c.tokens);
      if (after > 0) expected += "|T:" + rest;
      EXPECT_EQ(dump(std::string(c.tag) + rest), expected)
          << c.tag << " with " << after << " after";
    }
  }
}

TEST(Tokenizer, TextAndValuesStopAtEveryOffset) {
  for (size_t length = 0; length <= 80; ++length) {
    std::string run(length, 'v');
    std::string text = length > 0 ? "T:" + run + "|" : "";
    for (std::string_view rest : {"", "<i>", "<i>0123456789abcdef0123456789abcdef"}) {
      std::string tail = rest.empty() ? ""
                                      : "|S:i" + std::string(rest.size() > 3 ? "|T:" : "") +
                                            std::string(rest.substr(3));
      EXPECT_EQ(dump(run + "<b>" + std::string(rest)), text + "S:b" + tail) << length;
      EXPECT_EQ(dump(run + "&amp;" + std::string(rest)), text + "T:&" + tail) << length;
      EXPECT_EQ(dump(run + std::string(1, '\0') + std::string(rest)),
                text + "T:" + std::string(1, '\0') + tail)
          << length;
      EXPECT_EQ(dump("<p a=\"" + run + "\">" + std::string(rest)), "S:p a=" + run + tail) << length;
      EXPECT_EQ(dump("<p a='" + run + "&lt;" + run + "'>" + std::string(rest)),
                "S:p a=" + run + "<" + run + tail)
          << length;
    }
    // A value the input ends in is dropped with its tag.
    EXPECT_EQ(dump("<p a=\"" + run), "") << length;
  }
}

TEST(Tokenizer, DropsLaterDuplicatesInEachTagAlone) {
  // Past 16 attributes duplicates are looked up in a set, which must start empty in each tag,
  // also after a tag without attributes.
  std::string many;
  std::string kept;
  for (int i = 0; i < 20; ++i) {
    many += " a" + std::to_string(i) + "=" + std::to_string(i);
    kept += " a" + std::to_string(i) + "=" + std::to_string(i);
  }
  EXPECT_EQ(dump("<p" + many + " a3=x a19=y><b><i" + many + ">"), "S:p" + kept + "|S:b|S:i" + kept);
  EXPECT_EQ(dump("<p a=1 A=2 b=3 a=4>"), "S:p a=1 b=3");
}

}  // namespace
}  // namespace dc::html
