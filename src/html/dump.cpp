/*
 * Writes a parsed tree as indented text, one "| " line per node, attribute or template "content"
 * marker, though text holding line breaks spans several. The walk starts at the children of a
 * given node and keeps its pending nodes on an explicit stack, so a deep tree costs heap memory
 * rather than call depth. Output order depends entirely on the order in which nodes are pushed.
 */
#include "html/dump.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dc::html {

namespace dom {

namespace {

// Nothing is escaped, so quotes and line breaks in the value appear as they are.
void dump_text(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

std::string attribute_dump_name(const Attribute& a) {
  switch (a.ns()) {
    case AttributeNamespace::kXlink:
      return "xlink " + std::string(a.name());
    case AttributeNamespace::kXml:
      return "xml " + std::string(a.name());
    case AttributeNamespace::kXmlns:
      return "xmlns " + std::string(a.name());
    case AttributeNamespace::kNone:
      break;
  }
  return std::string(a.name());
}

}  // namespace

std::string dump(const Document& document) { return dump_children(*document.node()); }

std::string dump_children(const Node& parent) {
  std::string out;
  // A null node stands for the "content" line of a template.
  struct Item {
    const Node* node;
    int depth;
  };
  std::vector<Item> todo;
  auto push_children = [&todo](const Node* parent, int depth) {
    size_t at = todo.size();
    for (const Node* c = parent->first_child(); c != nullptr; c = c->next_sibling()) {
      todo.push_back({c, depth});
    }
    // Only the entries just added are reversed, so the first child pops first and older entries
    // keep their place: children a, b, c pushed over x leave x, c, b, a.
    std::reverse(todo.begin() + static_cast<ptrdiff_t>(at), todo.end());
  };
  push_children(&parent, 0);
  while (!todo.empty()) {
    Item item = todo.back();
    todo.pop_back();
    const Node* n = item.node;
    if (n == nullptr) {
      out += "| ";
      out.append(static_cast<size_t>(item.depth) * 2, ' ');
      out += "content\n";
      continue;
    }
    out += "| ";
    out.append(static_cast<size_t>(item.depth) * 2, ' ');
    switch (n->kind) {
      case NodeKind::kDoctype:
        out += "<!DOCTYPE ";
        out += n->name();
        // Either id brings out both, the absent one as an empty pair of quotes: <!DOCTYPE html ""
        // "about:legacy-compat">.
        if (!n->public_id().empty() || !n->system_id().empty()) {
          out += " \"";
          out += n->public_id();
          out += "\" \"";
          out += n->system_id();
          out += '"';
        }
        out += ">\n";
        break;
      case NodeKind::kComment:
        out += "<!-- ";
        out += n->data();
        out += " -->\n";
        break;
      case NodeKind::kText: {
        // The pieces of one text node of the Standard's tree: this and the text nodes after it.
        out += '"';
        out += n->data();
        // Text nodes push no children, so the next sibling is already on top of the stack. The
        // parent check keeps text from another level out of this run.
        while (!todo.empty() && todo.back().node != nullptr &&
               todo.back().node->kind == NodeKind::kText &&
               todo.back().node->parent() == n->parent() && todo.back().depth == item.depth) {
          out += todo.back().node->data();
          todo.pop_back();
        }
        out += "\"\n";
        break;
      }
      case NodeKind::kElement: {
        out += '<';
        if (n->ns == Namespace::kSvg) out += "svg ";
        if (n->ns == Namespace::kMathMl) out += "math ";
        out += n->name();
        out += ">\n";
        std::vector<std::pair<std::string, std::string_view>> attributes;
        for (const Attribute& a : n->attributes()) {
          attributes.emplace_back(attribute_dump_name(a), a.value());
        }
        // Sorted by the name as printed, prefix included, so the output does not depend on source
        // order: "class" comes before "xlink href".
        std::sort(attributes.begin(), attributes.end());
        for (const auto& [name, value] : attributes) {
          out += "| ";
          out.append(static_cast<size_t>(item.depth + 1) * 2, ' ');
          out += name;
          out += '=';
          dump_text(out, value);
          out += '\n';
        }
        if (n->template_contents() != nullptr) {
          // `todo` is a stack: the contents go first so that the "content" line pops first.
          push_children(n->template_contents(), item.depth + 2);
          todo.push_back({nullptr, item.depth + 1});
        }
        // Pushed last, so the element's own children print before any "content" line.
        push_children(n, item.depth + 1);
        break;
      }
      case NodeKind::kDocument:
      case NodeKind::kFragment:
        break;
    }
  }
  return out;
}

}  // namespace dom

}  // namespace dc::html
