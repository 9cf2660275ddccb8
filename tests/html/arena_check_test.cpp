// The checked build's reports on the arena: a wrong link, offset or position is reported where
// it is followed, and memory the arena has not handed out is poisoned for AddressSanitizer.
// Only a checked build (the sanitizer build, cmake/sanitize.cmake) checks; elsewhere these
// cases would read garbage, so they are skipped.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "html/arena.h"
#include "html/document.h"
#include "html/node.h"
#include "support/check.h"

namespace dc::html {
namespace {

#ifdef DC_CHECKED

// Where in `node` its link to `target` lies: the 4-byte-aligned offset holding the distance
// to it in 4-byte units (nodes keep no other value that equals it on these small pages).
size_t link_offset(const dom::Node& node, const dom::Node& target) {
  auto distance = static_cast<int32_t>(
      (reinterpret_cast<const char*>(&target) - reinterpret_cast<const char*>(&node)) / 4);
  for (size_t at = 0; at + sizeof distance <= sizeof(dom::Node); at += 4) {
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(&node) + at, sizeof value);
    if (value == distance) return at;
  }
  ADD_FAILURE() << "no link to the target";
  return 0;
}

// Overwrites the link from `node` to `target` with `distance` (in 4-byte units), as a fault in
// the tree builder would.
void corrupt_link(const dom::Node& node, const dom::Node& target, int32_t distance) {
  size_t at = link_offset(node, target);
  std::memcpy(reinterpret_cast<char*>(const_cast<dom::Node*>(&node)) + at, &distance,
              sizeof distance);
}

TEST(ArenaCheck, AWrongLinkIsReported) {
  struct Case {
    const char* what;
    // The distance the link is given, in 4-byte units, from the node that holds it.
    int32_t (*distance)(const dom::Node& node);
  };
  const Case cases[] = {
      {"past what the arena has handed out", [](const dom::Node&) { return int32_t{1} << 24; }},
      {"before the arena's range", [](const dom::Node&) { return -(int32_t{1} << 28); }},
      {"into the arena's header",
       [](const dom::Node& node) {
         const char* header = reinterpret_cast<const char*>(&dom::Arena::header_of(&node));
         return static_cast<int32_t>((header - reinterpret_cast<const char*>(&node)) / 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          Document document = Document::parse("<p>a</p><p>b</p>");
          const dom::Node& first = document.element_node(3);
          corrupt_link(first, document.element_node(4), c.distance(first));
          (void)first.next_sibling();
        },
        "assertion failed: Arena::holds");
  }
}

TEST(ArenaCheck, APositionOutsideTheDocumentOrderIsReported) {
  Document document = Document::parse("<template><b>x</b></template>");
  const dom::Node* contents = document.element_node(2).template_contents();
  ASSERT_NE(contents, nullptr);
  const dom::Node* b = contents->first_child();
  ASSERT_NE(b, nullptr);
  EXPECT_DEATH((void)b->sibling_position(), "assertion failed: element_index\\(\\) != kNone");
}

TEST(ArenaCheck, AnAttributeIndexPastTheAttributesIsReported) {
  Document document = Document::parse("<div id=a></div>");
  const dom::Node& div = document.element_node(3);
  ASSERT_EQ(div.value_at(0), std::optional<std::string_view>("a"));
  EXPECT_DEATH((void)div.value_at(1), "assertion failed: index < attribute_count\\(\\)");
}

// Text keeps its data's offset where an element keeps its tag.
TEST(ArenaCheck, TheTagOfTextIsNotRead) {
  Document document = Document::parse("<p>a<!--b--></p>");
  const dom::Node* text = document.element_node(3).first_child();
  ASSERT_NE(text, nullptr);
  const dom::Node* comment = text->next_sibling();
  for (const dom::Node* node : {text, comment}) {
    EXPECT_DEATH((void)node->tag(), "assertion failed: !has_data\\(\\)");
    EXPECT_FALSE(node->is_html(dom::Tag::kP));
  }
}

#ifdef DC_ASAN
TEST(ArenaCheck, MemoryNotHandedOutIsPoisoned) {
  EXPECT_DEATH(
      {
        dom::Arena arena;
        auto* p = static_cast<volatile char*>(arena.allocate(10, 1));
        p[0] = 'x';
        (void)p[64];
      },
      "use-after-poison");
}
#endif

#else

TEST(ArenaCheck, OnlyTheCheckedBuildChecks) {
  GTEST_SKIP() << "offsets are checked in the sanitizer build (DC_CHECKED)";
}

#endif

}  // namespace
}  // namespace dc::html
