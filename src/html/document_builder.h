#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "html/document.h"
#include "html/node.h"

namespace dc::html {

namespace dom {

inline constexpr uint32_t kChromiumMaxTreeDepth = 512;

struct ParseOptions {
  // Parse as a browser with scripting enabled: <noscript> content is raw text.
  bool scripting = true;
  // When non-zero, elements deeper than this are attached to the element at this depth
  // instead, as Chromium does at 512 (kChromiumMaxTreeDepth) so that code walking the tree
  // recursively stays within its stack. Off by default: the time the parser takes is linear
  // without it (see TreeBuilder), and a page dumped from the browser is never deeper anyway.
  uint32_t max_tree_depth = 0;
  // When non-zero, the address space the document's arena reserves instead of what the
  // input's length calls for (DocumentBuilder), so that tests reach the cut-off of an arena
  // that fills up.
  size_t arena_capacity = 0;
};

// Parses `text` (UTF-8) as a complete HTML document, as the HTML Standard's parsing section
// describes. Never fails: any text gives a document with an html, head and body element. The
// document points into `text`, which must outlive it, unless it owns the text (the
// std::string overload; Document::parse copies a view).
Document parse(std::string_view text, const ParseOptions& options = {});
Document parse(std::string&& text, const ParseOptions& options = {});
inline Document parse(const char* text, const ParseOptions& options = {}) {
  return parse(std::string_view(text), options);
}

// Parses `text` as the HTML fragment parsing algorithm does for a context element of namespace
// `context_ns` and local name `context_name` (as innerHTML would). The document node holds an
// html element whose children are the fragment.
Document parse_fragment(std::string_view text, Namespace context_ns, std::string_view context_name,
                        const ParseOptions& options = {});

// Input stream preprocessing: CR LF and lone CR become LF, written to `out`. Returns false
// (and leaves `out` alone) when the text has no CR, the usual case, so it can be used as it is.
bool normalize_newlines(std::string_view text, std::string& out);

}  // namespace dom

}  // namespace dc::html
