// The leading text of an element against a plain reading of its subtree: the same text, cut
// at the same place, whether the subtree is read node by node or, past a few thousand nodes,
// through the page's index of text nodes.

#include "heuristic/text.h"

#include <gtest/gtest.h>

#include <string>

#include "html/node.h"

namespace dc::heuristic {
namespace {

bool skipped(std::string_view tag) {
  return tag == "script" || tag == "style" || tag == "noscript";
}

// Every text node of the subtree, in order, each counted against the same bound of nodes.
LeadingText reference(const html::dom::Node& node, size_t max_bytes) {
  LeadingText out;
  size_t budget = max_bytes + 64;
  bool done = false;
  auto visit = [&](auto& self, const html::dom::Node& at) -> void {
    for (const html::dom::Node* child = at.first_child(); child != nullptr && !done;
         child = child->next_sibling()) {
      if (child->kind == html::dom::NodeKind::kText) {
        if (budget-- == 0) {
          out.truncated = done = true;
          return;
        }
        if (skipped(at.name())) continue;
        std::string_view data = child->data();
        size_t room = max_bytes - out.text.size();
        if (data.size() <= room) {
          out.text += data;
          continue;
        }
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80) --cut;
        out.text += data.substr(0, cut);
        out.truncated = done = true;
        return;
      }
      self(self, *child);
    }
  };
  visit(visit, node);
  return out;
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(LeadingText, AgreesWithAPlainReadingOfEverySubtree) {
  const std::string pages[] = {
      "<div>We use <b>cookies</b><script>x=1</script><p>Reject all</p></div>",
      "<div>caf\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC and more text than fits</div>",
      "<div><style>p{}</style><noscript>no</noscript><template>t</template>tail</div>",
      // Past the walk's bound: thousands of elements without text before the text.
      "<div id=a>" + repeat("<i></i>", 5000) + "late text<p>more</p></div><p>after</p>",
      "<div>" + repeat("<span>", 3000) + "deep" + repeat("</span>", 3000) + "</div>",
      // Many text nodes of skipped elements: the bound of nodes cuts them short.
      "<div>" + repeat("<script>s</script>", 300) + "text</div>",
  };
  for (const std::string& page : pages) {
    html::Document document = html::Document::parse(page);
    for (uint32_t i = 0; i < document.size(); ++i) {
      html::Element element = document.element(i);
      for (size_t max_bytes : {size_t{0}, size_t{5}, size_t{12}, size_t{400}}) {
        LeadingText got = leading_text(element, max_bytes);
        LeadingText expected = reference(element.node(), max_bytes);
        ASSERT_EQ(got.text, expected.text) << page.substr(0, 80) << " element " << i;
        ASSERT_EQ(got.truncated, expected.truncated) << page.substr(0, 80) << " element " << i;
      }
    }
  }
}

}  // namespace
}  // namespace dc::heuristic
