#include "xml/reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "xml/printable.h"

namespace dc::xml {
namespace {

std::string at(const Position& position) {
  return "@" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

std::string dump(const Token& token) {
  switch (token.kind) {
    case TokenKind::kStartTag:
      return "<" + token.name + ">" + at(token.position);
    case TokenKind::kEndTag:
      return "</" + token.name + ">" + at(token.position);
    case TokenKind::kEmptyElementTag: {
      std::string out = "<" + token.name;
      for (const Attribute& attribute : token.attributes) {
        out += " " + attribute.name + "=\"" + printable(attribute.value) + "\"";
      }
      return out + "/>" + at(token.position);
    }
    case TokenKind::kText:
      return "text(\"" + printable(token.text) + "\")" + at(token.position);
    case TokenKind::kEndOfFile:
      return "eof" + at(token.position);
  }
  return "?";
}

std::string dump(const Error& error) {
  const char* kind = error.kind == ErrorKind::kRead        ? "read"
                     : error.kind == ErrorKind::kAttribute ? "attribute"
                                                           : "markup";
  return kind + at(error.position) + " " + error.message;
}

// Every token up to the end of the input or the first error, in one line.
std::string read_all(Input& input, ReaderOptions options = {}) {
  Reader reader(input, options);
  std::string out;
  for (;;) {
    ReadResult result = reader.next();
    if (!out.empty()) out += " ";
    if (!result.ok()) return out + dump(*result.error);
    out += dump(result.token);
    if (result.token.kind == TokenKind::kEndOfFile) return out;
  }
}

std::string read_text(std::string_view text, size_t chunk_size = static_cast<size_t>(-1)) {
  StringInput input(text, chunk_size);
  return read_all(input);
}

struct Case {
  const char* input;
  const char* expected;
};

// Inputs the reader accepts, with every token and its place.
constexpr Case kAccepted[] = {
    {"", "eof@1:1"},
    {"<root>\n  <click element=\"#a\"/>\n</root>",
     "<root>@1:1 text(\"\\n  \")@1:7 <click element=\"#a\"/>@2:3 text(\"\\n\")@2:24 </root>@3:1 "
     "eof@3:8"},
    // No root element, several top-level elements, text at the top level.
    {"<a/><b x='1'/> tail ", "<a/>@1:1 <b x=\"1\"/>@1:5 text(\" tail \")@1:15 eof@1:21"},
    // Elements still open at the end are fine.
    {"<root><inner>", "<root>@1:1 <inner>@1:7 eof@1:14"},
    {"<a></a \n>", "<a>@1:1 </a>@1:4 eof@2:2"},
    {"<a\n/>", "<a/>@1:1 eof@2:3"},
    // '>' inside a quoted value ends no tag, in empty-element and start tags alike.
    {"<js source=\"a > b\"/>", "<js source=\"a > b\"/>@1:1 eof@1:21"},
    {"<root title=\"a>b\"><x/></root>", "<root>@1:1 <x/>@1:19 </root>@1:23 eof@1:30"},
    // Values are raw bytes: no reference expanded, line breaks kept, either quote.
    {"<js source=\"a &amp; b&#10;\"/>", "<js source=\"a &amp; b&#10;\"/>@1:1 eof@1:30"},
    {"<js source=\"a\nb\"/>", "<js source=\"a\\nb\"/>@1:1 eof@2:5"},
    {"<click element='a[href=\"x\"]'/>", "<click element=\"a[href=\\\"x\\\"]\"/>@1:1 eof@1:31"},
    {"<click element = \"a\"\tx=''/>", "<click element=\"a\" x=\"\"/>@1:1 eof@1:28"},
    // Text is neither trimmed nor expanded.
    {" &lt;x&gt; ", "text(\" &lt;x&gt; \")@1:1 eof@1:12"},
    // Passed over: comments (with "--" inside), declaration, processing instructions, doctype.
    {"<!-- a -- b ---><a/>", "<a/>@1:17 eof@1:21"},
    {"<?xml version=\"1.0\"?><?pi x?><r/>", "<r/>@1:30 eof@1:34"},
    {"<!DOCTYPE r [<!ENTITY e \"]>\"><!-- ' ] > -->]><r/>", "<r/>@1:46 eof@1:50"},
    {"<!DOCTYPE html PUBLIC \"-//x\" 'y>'><r/>", "<r/>@1:35 eof@1:39"},
    {"<a><![CDATA[x<y/>]]]></a>", "<a>@1:1 text(\"x<y/>]\")@1:4 </a>@1:22 eof@1:26"},
    // A start tag's attributes are not examined.
    {"<root a b=c d=\"1\" d=\"2\" e\"f=\"g\">", "<root>@1:1 eof@1:33"},
    {"<click element=\"a\"><wait time=\"1\"/></click>",
     "<click>@1:1 <wait time=\"1\"/>@1:20 </click>@1:36 eof@1:44"},
    // Columns count bytes.
    {"<a>\xC3\xA9</a>", "<a>@1:1 text(\"\xC3\xA9\")@1:4 </a>@1:6 eof@1:10"},
};

TEST(XmlReader, ReadsAcceptedInputs) {
  for (const Case& c : kAccepted) {
    EXPECT_EQ(read_text(c.input), c.expected) << "input: " << printable(c.input);
  }
  // A NUL is a byte of text like any other, in a CDATA section too: neither its end nor
  // the end of the input.
  using namespace std::string_view_literals;
  EXPECT_EQ(read_text("<a>x\0<![CDATA[y\0z]]></a>"sv),
            "<a>@1:1 text(\"x\\0\")@1:4 text(\"y\\0z\")@1:6 </a>@1:21 eof@1:25");
}

TEST(XmlReader, ChunkBoundariesChangeNothing) {
  for (const Case& c : kAccepted) {
    for (size_t chunk : {1, 2, 3, 7}) {
      EXPECT_EQ(read_text(c.input, chunk), c.expected)
          << "input: " << printable(c.input) << ", chunk size " << chunk;
    }
  }
}

// Inputs with a fault, with everything read before it and the error with its place.
constexpr Case kRejected[] = {
    {"</x>", "markup@1:1 end tag </x> with no open element"},
    {"<a/></a>", "<a/>@1:1 markup@1:5 end tag </a> with no open element"},
    {"<root></roo>", "<root>@1:1 markup@1:7 mismatched end tag: expected </root>, found </roo>"},
    {"<a><b></a>", "<a>@1:1 <b>@1:4 markup@1:7 mismatched end tag: expected </b>, found </a>"},
    {"<r>\n\t<x/>\n</y>",
     "<r>@1:1 text(\"\\n\\t\")@1:4 <x/>@2:2 text(\"\\n\")@2:6 markup@3:1 mismatched end tag: "
     "expected </r>, found </y>"},
    {"<a>\xC3\xA9</b>",
     "<a>@1:1 text(\"\xC3\xA9\")@1:4 markup@1:6 mismatched end tag: expected </a>, found </b>"},
    {"<a></a b>", "<a>@1:1 markup@1:8 unexpected text after the name in end tag </a>"},
    {"<click element=\"a\" element=\"b\"/>", "attribute@1:20 attribute \"element\" repeated"},
    {"<click element/>", "attribute@1:8 attribute \"element\" has no value"},
    {"<click element />", "attribute@1:8 attribute \"element\" has no value"},
    {"<click element=/>", "attribute@1:8 attribute \"element\" has no value"},
    {"<click element=a/>", "attribute@1:16 value of attribute \"element\" is not quoted"},
    {"<click ele\"ment=\"a\"/>", "attribute@1:11 quote character in attribute name"},
    {"<click =\"a\"/>", "attribute@1:8 '=' without an attribute name"},
    // The first fault in writing order is the one reported.
    {"<click a='1' a='2' b=3/>", "attribute@1:14 attribute \"a\" repeated"},
    {"<click b=3 a='1' a='2'/>", "attribute@1:10 value of attribute \"b\" is not quoted"},
    {"<a/><!-- x", "<a/>@1:1 markup@1:5 unclosed comment"},
    {"<!-- x --", "markup@1:1 unclosed comment"},
    {"<a b=\"x>", "markup@1:1 unexpected end of file inside a tag"},
    {"<a", "markup@1:1 unexpected end of file inside a tag"},
    {"<", "markup@1:1 unexpected end of file inside a tag"},
    {"<a></a", "<a>@1:1 markup@1:4 unexpected end of file inside a tag"},
    {"<!", "markup@1:1 unexpected end of file inside a tag"},
    {"<![CDATA[x]]", "markup@1:1 unclosed CDATA section"},
    {"<?xml version=\"1.0\"", "markup@1:1 unclosed processing instruction"},
    {"<!DOCTYPE r [ <!ENTITY e 'x'> >", "markup@1:1 unclosed document type declaration"},
    {"<!ELEMENT r>",
     "markup@1:1 '<!' starts no comment, CDATA section or document type declaration"},
    {"< a/>", "markup@1:1 expected an element name after '<'"},
    {"<a>< /a>", "<a>@1:1 markup@1:4 expected an element name after '<'"},
    {"</ a>", "markup@1:1 expected an element name after '</'"},
    {"<a / >", "markup@1:4 '/' inside a tag must be followed by '>'"},
    {"<root\n<click element=\"a\"/>", "markup@2:1 '<' inside a tag: is a '>' missing before it?"},
    // Bytes from the input are shown escaped in messages.
    {"<a>\n</\xFF\">",
     "<a>@1:1 text(\"\\n\")@1:4 markup@2:1 mismatched end tag: expected </a>, "
     "found </\\xFF\\\">"},
};

TEST(XmlReader, ReportsFaultsWithTheirPlace) {
  for (const Case& c : kRejected) {
    EXPECT_EQ(read_text(c.input), c.expected) << "input: " << printable(c.input);
    EXPECT_EQ(read_text(c.input, 1), c.expected) << "input: " << printable(c.input);
  }
}

TEST(XmlReader, KeepsReportingTheFirstError) {
  StringInput input("</a><b/>");
  Reader reader(input);
  for (int i = 0; i < 3; ++i) {
    ReadResult result = reader.next();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(dump(*result.error), "markup@1:1 end tag </a> with no open element");
  }
}

TEST(XmlReader, GivesAttributePlaces) {
  StringInput input("<click\n  element=\"a\"\n  x='b'/>");
  Reader reader(input);
  ReadResult result = reader.next();
  ASSERT_TRUE(result.ok()) << dump(*result.error);
  ASSERT_EQ(result.token.attributes.size(), 2u);
  EXPECT_EQ(at(result.token.attributes[0].position), "@2:3");
  EXPECT_EQ(at(result.token.attributes[0].value_position), "@2:12");
  EXPECT_EQ(at(result.token.attributes[1].position), "@3:3");
  EXPECT_EQ(at(result.token.attributes[1].value_position), "@3:6");
}

TEST(XmlReader, PassesOverTextWhenAskedTo) {
  StringInput input("a<r>b<![CDATA[c]]>d</r>e");
  EXPECT_EQ(read_all(input, ReaderOptions{.report_text = false}), "<r>@1:2 </r>@1:20 eof@1:25");
}

// Fails with `error` once `text` has been handed out.
class FailingInput : public Input {
 public:
  FailingInput(std::string text, int error) : text_(std::move(text)), error_(error) {}
  Chunk read(char* buffer, size_t capacity) override {
    if (done_ || text_.empty()) return {0, error_};
    done_ = true;
    size_t n = std::min(capacity, text_.size());
    text_.copy(buffer, n);
    return {n, 0};
  }

 private:
  std::string text_;
  int error_;
  bool done_ = false;
};

TEST(XmlReader, ReportsReadErrorsWhereTheyHappen) {
  const Case cases[] = {
      {"", "read@1:1 read error: Input/output error"},
      {"<a>", "<a>@1:1 read@1:4 read error: Input/output error"},
      {"<a>xy", "<a>@1:1 text(\"xy\")@1:4 read@1:6 read error: Input/output error"},
      {"<a b='x", "read@1:8 read error: Input/output error"},
      {"<!-- x", "read@1:7 read error: Input/output error"},
  };
  for (const Case& c : cases) {
    FailingInput input(c.input, EIO);
    EXPECT_EQ(read_all(input), c.expected) << "input: " << c.input;
  }
}

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/xml_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

using FileInputTest = TempDir;

TEST_F(FileInputTest, ReadsAFileInChunks) {
  std::string path = dir_ + "/r.xml";
  // Longer than one chunk, so the element straddles a buffer boundary.
  std::string text(Reader::kChunkSize - 3, ' ');
  text += "<click element=\"a\"/>";
  FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  FileInput::OpenResult opened = FileInput::open(path);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(read_all(opened.input, ReaderOptions{.report_text = false}),
            "<click element=\"a\"/>@1:65534 eof@1:65554");
}

TEST_F(FileInputTest, ReportsOpenAndReadErrors) {
  EXPECT_EQ(FileInput::open(dir_ + "/missing.xml").error, ENOENT);
  // A directory opens but cannot be read.
  FileInput::OpenResult opened = FileInput::open(dir_);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(read_all(opened.input), "read@1:1 read error: Is a directory");
}

}  // namespace
}  // namespace dc::xml
