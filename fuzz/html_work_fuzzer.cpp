// The HTML tree builder's work on any input: elements created, attributes copied, stack
// entries and nodes moved stay within fixed multiples of the input's length (parse_work.h), for
// whole documents and for fragments in the contexts that pick each insertion mode; and the
// recognisers' scan of the document stays within a fixed multiple of its elements
// (scan_work.h). Small inputs are enough to show a shape whose work grows faster than the page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "html/document_builder.h"
#include "parse_work.h"
#include "scan_work.h"

namespace {

struct Context {
  dc::html::dom::Namespace ns;
  std::string_view name;
};

// Fragment contexts: one per insertion mode that a context can select, and the tokenizer
// states a context sets.
constexpr Context kContexts[] = {
    {dc::html::dom::Namespace::kHtml, "body"},     {dc::html::dom::Namespace::kHtml, "td"},
    {dc::html::dom::Namespace::kHtml, "tr"},       {dc::html::dom::Namespace::kHtml, "tbody"},
    {dc::html::dom::Namespace::kHtml, "table"},    {dc::html::dom::Namespace::kHtml, "caption"},
    {dc::html::dom::Namespace::kHtml, "colgroup"}, {dc::html::dom::Namespace::kHtml, "select"},
    {dc::html::dom::Namespace::kHtml, "template"}, {dc::html::dom::Namespace::kHtml, "html"},
    {dc::html::dom::Namespace::kHtml, "head"},     {dc::html::dom::Namespace::kHtml, "frameset"},
    {dc::html::dom::Namespace::kHtml, "textarea"}, {dc::html::dom::Namespace::kHtml, "script"},
    {dc::html::dom::Namespace::kSvg, "svg"},       {dc::html::dom::Namespace::kSvg, "desc"},
    {dc::html::dom::Namespace::kMathMl, "math"},   {dc::html::dom::Namespace::kMathMl, "mi"},
};

void check(const dc::html::Document& document, std::string_view text, std::string_view what) {
  std::string excess = dc::fuzz::excess_work(document.stats(), text.size());
  if (!excess.empty()) {
    dc::fuzz::fail(
        "work within fixed multiples of the input",
        std::string(what) + ": " + excess + "input \"" + dc::fuzz::c_escaped(text) + "\"");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  dc::html::Document document = dc::html::dom::parse(text);
  check(document, text, "document");
  std::string excess = dc::fuzz::excess_scan_work(document, "https://www.example.org/");
  if (!excess.empty()) {
    dc::fuzz::fail("recognisers' work within a fixed multiple of the page",
                   excess + "input \"" + dc::fuzz::c_escaped(text) + "\"");
  }
  if (size > 0) {
    const Context& context = kContexts[data[0] % std::size(kContexts)];
    std::string_view rest = text.substr(1);
    check(dc::html::dom::parse_fragment(rest, context.ns, context.name), rest, "fragment");
  }
  return 0;
}
