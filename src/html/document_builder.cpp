#include "html/document_builder.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "html/arena.h"
#include "html/name_index.h"
#include "html/tree_builder.h"

namespace dc::html {

namespace dom {

bool normalize_newlines(std::string_view text, std::string& out) {
  size_t cr = text.find('\r');
  if (cr == std::string_view::npos) return false;
  out.clear();
  out.reserve(text.size());
  size_t start = 0;
  while (cr != std::string_view::npos) {
    out.append(text.substr(start, cr - start));
    out.push_back('\n');
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
    cr = text.find('\r', start);
  }
  out.append(text.substr(start));
  return true;
}

}  // namespace dom

// Fills a Document: runs the tree builder over the prepared text, then numbers the elements.
class DocumentBuilder {
 public:
  static Document parse(std::string_view text, const dom::ParseOptions& options,
                        dom::Namespace context_ns = dom::Namespace::kHtml,
                        std::string_view context_name = {}) {
    Document document;
    build(document, prepare(document, text), options, context_ns, context_name);
    return document;
  }

  static Document parse(OwnedBytes text, size_t size, const dom::ParseOptions& options) {
    Document document;
    document.owned_bytes_ = std::move(text);
    build(document, prepare(document, {document.owned_bytes_.get(), size}), options);
    return document;
  }

  static Document parse(std::string&& text, const dom::ParseOptions& options) {
    Document document;
    std::string normalized;
    if (dom::normalize_newlines(text, normalized)) {
      document.owned_text_ = std::make_unique<std::string>(std::move(normalized));
    } else {
      document.owned_text_ = std::make_unique<std::string>(std::move(text));
    }
    build(document, without_bom(*document.owned_text_), options);
    return document;
  }

 private:
  static std::string_view without_bom(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
  }

  // The text as the tokenizer reads it: without a byte order mark, and with line breaks
  // normalised into a copy the document keeps, only when there is a CR to normalise.
  static std::string_view prepare(Document& document, std::string_view text) {
    text = without_bom(text);
    std::string normalized;
    if (dom::normalize_newlines(text, normalized)) {
      document.owned_text_ = std::make_unique<std::string>(std::move(normalized));
      text = *document.owned_text_;
    }
    return text;
  }

  // What the arena reserves for an input of `bytes`: more than the tree of any input of that
  // length can take. The tree builder's work is linear in the input, and the densest shapes
  // come to about 14 bytes of arena per byte ("x<i>" repeated: a text node and an element
  // for every 4 bytes; "<b><p>x", whose copies the clone budget bounds, about as much), real
  // pages to 3. Only address space is reserved; memory is taken as the arena fills. Past
  // Arena::kMaxCapacity (pages of about 200 MB of the densest markup, several GB of real
  // pages) the document is cut short.
  static constexpr size_t kReservedPerInputByte = 48;
  static constexpr size_t kReservedFloor = size_t{16} << 20;

  static void build(Document& document, std::string_view text, const dom::ParseOptions& options,
                    dom::Namespace context_ns = dom::Namespace::kHtml,
                    std::string_view context_name = {}) {
    dom::Arena& arena = *document.arena_;
    arena.reserve(options.arena_capacity != 0
                      ? options.arena_capacity
                      : kReservedFloor + std::min(text.size(), dom::Arena::kMaxCapacity) *
                                             kReservedPerInputByte);
    // Gone before the finishing pass, so that what the parser alone needs (the stack of open
    // elements, which holds every element on a page that closes none) is given back before
    // the element list and the index take memory.
    std::optional<TreeBuilder> builder(std::in_place, text, arena, options);
    dom::Node* root = nullptr;
    try {
      arena.set_page(text);
      if (!context_name.empty()) builder->set_fragment_context(context_ns, context_name);
      root = builder->run();
    } catch (const dom::Arena::Exhausted&) {
      // Only hundreds of megabytes of the densest markup fill the reserved range: the
      // document is the tree built so far.
      root = builder->document_node();
    }
    document.node_ = root;
    document.quirks_ = builder->quirks_mode();
    document.stats_ = builder->stats();
    size_t elements = builder->elements_created();
    builder.reset();
    arena.release_unused();
    if (root == nullptr) return;
    // Exact size: growing the vector would hold the old and the new copy at once.
    document.elements_.reserve(elements);
    document.arena_base_ = arena.base();
    number_elements(document, root);
  }

  // The finishing pass: the elements outside template contents in document order, each with
  // its index, its position among its siblings and its id and class attributes, which go
  // into the document's index of ids and classes on the way (IndexFiller). Walked
  // without a stack, as Element::text() walks, so that a deep page takes no memory for it:
  // down to a first child, else on to the next sibling of the node or of its nearest
  // ancestor that has one. An element's position is one more than that of the element
  // sibling before it, the last one numbered at its level.
  static void number_elements(Document& document, dom::Node* root) {
    dom::Node* html = root->first_child();
    while (html != nullptr && html->kind != dom::NodeKind::kElement) html = html->next_sibling();
    if (html == nullptr) return;
    IndexFiller index(*document.ids_, *document.classes_);
    add(document, index, html, 1);
    dom::Node* node = html->first_child();
    uint32_t position = 0;
    while (node != nullptr) {
      if (node->kind == dom::NodeKind::kElement) {
        add(document, index, node, ++position);
        if (dom::Node* child = node->first_child()) {
          node = child;
          position = 0;
          continue;
        }
      }
      while (node != html && node->next_sibling() == nullptr) {
        node = node->parent();
        position = node->tail()->sibling_position;
      }
      node = node == html ? nullptr : node->next_sibling();
    }
  }

  // Out of the pass's way: a push inlined there slows it on every element.
  [[gnu::noinline]] static void note_rare_tag(Document& document, uint32_t index) {
    document.rare_tagged_.push_back(index);
  }

  // Inlined into the pass, which calls it for every element of the page.
  [[gnu::always_inline]] static void add(Document& document, IndexFiller& index_filler,
                                         dom::Node* node, uint32_t position) {
    auto index = static_cast<uint32_t>(document.elements_.size());
    node->set_element_index(index);
    node->tail()->sibling_position = position;
    bool dialog_marks = false;
    if (Document::is_rare_tag(node->tag())) [[unlikely]] {
      note_rare_tag(document, index);
      dialog_marks = node->tag() == dom::Tag::kDialog;
    }
    if (node->has_attribute_tail()) {
      add_attributes(document, index_filler, node, index, dialog_marks);
    } else if (dialog_marks) {
      document.dialog_marked_.push_back(index);
    }
    document.elements_.push_back(document.arena_->offset_of(node));
  }

  // The part of add() for an element that keeps an AttributeTail (one with attributes, or
  // html and body).
  [[gnu::always_inline]] static void add_attributes(Document& document, IndexFiller& index_filler,
                                                    dom::Node* node, uint32_t index,
                                                    bool dialog_marks) {
    const dom::StoredAttribute* attributes = node->attributes_slot();
    uint32_t count = node->attribute_count();
    dom::Node::AttributeTail& tail = *node->attribute_tail();
    tail.id_attribute = tail.class_attribute = dom::Node::kNoAttribute;
    const dom::StoredAttribute* id = nullptr;
    const dom::StoredAttribute* class_list = nullptr;
    for (size_t i = 0; i < count; ++i) {
      // Names are lower-case from the tokenizer; adjusted foreign ones are neither.
      uint32_t size = attributes[i].local_name_size();
      if (size != 2 && size != 5) {
        if (!dialog_marks && (size == 4 || size == 10 || size == 16)) {
          dialog_marks = Document::marks_dialog(attributes[i].local_name());
        }
        continue;
      }
      std::string_view name = attributes[i].local_name();
      auto stored = static_cast<uint8_t>(std::min<size_t>(i, dom::Node::kFarAttribute));
      if (id == nullptr && name == "id") {
        tail.id_attribute = stored;
        id = &attributes[i];
      } else if (class_list == nullptr && name == "class") {
        tail.class_attribute = stored;
        class_list = &attributes[i];
      }
    }
    if (id != nullptr) index_filler.add_id(id->value(), index);
    if (class_list != nullptr) index_filler.add_classes(class_list->value(), index);
    if (dialog_marks) document.dialog_marked_.push_back(index);
  }
};

Document Document::parse(std::string_view text) {
  // A copy of the text, which the document then owns.
  return DocumentBuilder::parse(std::string(text), {});
}

Document Document::parse(std::string&& text) { return DocumentBuilder::parse(std::move(text), {}); }

Document Document::parse(OwnedBytes text, size_t size) {
  return DocumentBuilder::parse(std::move(text), size, {});
}

namespace dom {

Document parse(std::string_view text, const ParseOptions& options) {
  return DocumentBuilder::parse(text, options);
}

Document parse_fragment(std::string_view text, Namespace context_ns, std::string_view context_name,
                        const ParseOptions& options) {
  return DocumentBuilder::parse(text, options, context_ns, context_name);
}

Document parse(std::string&& text, const ParseOptions& options) {
  return DocumentBuilder::parse(std::move(text), options);
}

}  // namespace dom

}  // namespace dc::html
