#include "gumbo_parse.h"

#include <gumbo.h>

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "run/fatal.h"

namespace dc::bench {

namespace {

// Every block gumbo allocates, linked through a header in front of it, so that the whole
// output can be freed with a loop: gumbo_destroy_output recurses once per level of nesting and
// overflows the stack on deeply nested pages (20,000 levels need more than 256 KB).
class GumboArena {
 public:
  GumboArena() = default;
  // The blocks are freed once, by the one owner.
  GumboArena(const GumboArena&) = delete;
  GumboArena& operator=(const GumboArena&) = delete;
  ~GumboArena() {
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

// Counts the elements of gumbo's tree with an explicit stack, so that deeply nested pages
// cannot overflow the call stack. Template contents are left out, as in our Document.
size_t count_elements(const GumboNode& root) {
  size_t count = 0;
  std::vector<const GumboNode*> todo = {&root};
  while (!todo.empty()) {
    const GumboNode* node = todo.back();
    todo.pop_back();
    if (node->type == GUMBO_NODE_TEMPLATE) ++count;
    if (node->type != GUMBO_NODE_ELEMENT) continue;
    ++count;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
      todo.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
  }
  return count;
}

}  // namespace

size_t parse_with_gumbo(std::string_view text) {
  GumboArena arena;
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = &GumboArena::allocate;
  options.deallocator = &GumboArena::deallocate;
  options.userdata = &arena;
  // Recording a parse error copies the whole stack of open elements, so a page of unclosed
  // elements costs quadratic time and memory (100 KB of "<div>" took 5 s and 3 GB). The
  // errors are never looked at.
  options.max_errors = 0;
  // The output lives in the arena, which frees it; gumbo_destroy_output is never called.
  GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
  return count_elements(*output->root);
}

}  // namespace dc::bench
