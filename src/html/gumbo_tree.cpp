#include "html/gumbo_tree.h"

#include <gumbo.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fatal.h"

namespace dc::html {

namespace {

// Every block gumbo allocates, linked through a header in front of it, so that the whole
// output can be freed with a loop: gumbo_destroy_output recurses once per level of nesting and
// overflows the stack on deeply nested pages (20,000 levels need more than 256 KB).
class GumboArena : public TreeStorage {
 public:
  GumboArena() = default;
  // The blocks are freed once, by the one owner.
  GumboArena(const GumboArena&) = delete;
  GumboArena& operator=(const GumboArena&) = delete;
  ~GumboArena() override {
    while (head_.next != &head_) release(head_.next);
  }

  static void* allocate(void* arena, size_t size) {
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (block == nullptr) fatal("Out of memory while parsing the page");
    Block& head = static_cast<GumboArena*>(arena)->head_;
    block->next = head.next;
    block->previous = &head;
    head.next->previous = block;
    head.next = block;
    return block + 1;
  }
  static void deallocate(void*, void* pointer) {
    if (pointer != nullptr) release(static_cast<Block*>(pointer) - 1);
  }

 private:
  // 16 bytes on 64-bit targets, which keeps the blocks aligned as malloc aligns them.
  struct alignas(std::max_align_t) Block {
    Block* next;
    Block* previous;
  };

  static void release(Block* block) {
    block->previous->next = block->next;
    block->next->previous = block->previous;
    std::free(block);
  }

  Block head_{&head_, &head_};
};

std::string ascii_lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// The element's name as the HTML Standard's tree construction leaves it: lower-case, except
// for the SVG names that the standard gives back their mixed case (e.g. "foreignObject").
std::string_view element_name(const GumboElement& element, Tree& tree) {
  if (element.tag != GUMBO_TAG_UNKNOWN && element.tag_namespace != GUMBO_NAMESPACE_SVG) {
    return gumbo_normalized_tagname(element.tag);
  }
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
    if (const char* adjusted = gumbo_normalize_svg_tagname(&original)) return adjusted;
  }
  if (original.data == nullptr || original.length == 0) {
    // An element the parser created itself always has a known tag; keep a name regardless.
    return gumbo_normalized_tagname(element.tag);
  }
  return tree.intern(ascii_lowered({original.data, original.length}));
}

uint32_t add_element(const GumboElement& element, uint32_t parent, Tree& tree) {
  uint32_t index = tree.add_element(parent, element_name(element, tree));
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    tree.add_attribute(attribute->name, attribute->value);
  }
  return index;
}

// Copies the elements of gumbo's tree into `tree` in document order, with an explicit stack
// so that deeply nested pages cannot overflow the call stack.
void convert(const GumboNode& root, Tree& tree) {
  struct Open {
    const GumboElement* element;
    uint32_t index;
    unsigned next_child;
  };
  std::vector<Open> open;
  open.push_back({&root.v.element, add_element(root.v.element, kNone, tree), 0});
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next_child == top.element->children.length) {
      open.pop_back();
      continue;
    }
    const auto* child = static_cast<const GumboNode*>(top.element->children.data[top.next_child++]);
    if (child->type == GUMBO_NODE_ELEMENT) {
      uint32_t index = add_element(child->v.element, top.index, tree);
      open.push_back({&child->v.element, index, 0});  // invalidates `top`
    } else if (child->type == GUMBO_NODE_TEMPLATE) {
      // Template contents are inert, and the page's own querySelector does not see them.
      add_element(child->v.element, top.index, tree);
    }
  }
}

}  // namespace

std::unique_ptr<Tree> parse_with_gumbo(std::string_view text) {
  auto tree = std::make_unique<Tree>();
  auto arena = std::make_unique<GumboArena>();
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &GumboArena::allocate;
  options.deallocator = &GumboArena::deallocate;
  options.userdata = arena.get();
  // Recording a parse error copies the whole stack of open elements, so a page of unclosed
  // elements costs quadratic time and memory (100 KB of "<div>" took 5 s and 3 GB). The
  // errors are never looked at.
  options.max_errors = 0;
  // The output lives in the arena, which the tree keeps; gumbo_destroy_output is never called.
  GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
  tree->keep(std::move(arena));
  tree->reserve(text.size() / 64 + 16, text.size() / 64 + 16);
  convert(*output->root, *tree);
  return tree;
}

}  // namespace dc::html
