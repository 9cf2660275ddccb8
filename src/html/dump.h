#pragma once

#include <string>

#include "html/document.h"
#include "html/node.h"

namespace dc::html {

namespace dom {

// The document in the html5lib tree-construction dump form ("| <html>" lines), for tests.
std::string dump(const Document& document);
// The same for the children of `parent` (at depth 0), such as a fragment's html root.
std::string dump_children(const Node& parent);

}  // namespace dom

}  // namespace dc::html
