#include "html/parser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "html/tree.h"
#include "html/tree_builder.h"

namespace dc::html {

namespace dom {

namespace {

constexpr std::string_view kTagNames[] = {
#define DC_TAG(id, name) name,
#include "html/tag_names.inc"
#undef DC_TAG
};

}  // namespace

std::string_view known_tag_name(Tag tag) {
  size_t i = static_cast<size_t>(tag);
  return i < std::size(kTagNames) ? kTagNames[i] : std::string_view();
}

namespace {

// Open addressing over the known names; every tag of the page is looked up here.
class KnownTagIndex {
 public:
  KnownTagIndex() {
    slots_.fill(kEmpty);
    for (size_t i = 0; i < std::size(kTagNames); ++i) {
      size_t slot = hash(kTagNames[i]);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & kMask;
      slots_[slot] = static_cast<uint16_t>(i);
    }
  }
  Tag find(std::string_view name) const {
    if (name.empty()) return Tag::kFirstDynamic;
    for (size_t slot = hash(name);; slot = (slot + 1) & kMask) {
      uint16_t i = slots_[slot];
      if (i == kEmpty) return Tag::kFirstDynamic;
      if (kTagNames[i] == name) return static_cast<Tag>(i);
    }
  }

 private:
  static constexpr size_t kSize = 1024;
  static constexpr size_t kMask = kSize - 1;
  static constexpr uint16_t kEmpty = 0xFFFF;
  static size_t hash(std::string_view name) {
    auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(name[i])); };
    size_t n = name.size();
    return (n * 97 + byte(0) * 31 + byte(n - 1) * 7 + byte(n / 2) * 3) & kMask;
  }
  std::array<uint16_t, kSize> slots_;
};

}  // namespace

Tag lookup_known_tag(std::string_view lower_name) {
  static const KnownTagIndex index;
  return index.find(lower_name);
}

namespace {

// The adjusted foreign attributes. An adjusted attribute's name points into this table, which
// is how it knows its namespace without a field of its own.
struct ForeignAttribute {
  char local[8];
  std::string_view qualified;
  std::string_view prefix;
  AttributeNamespace ns;
};

constexpr ForeignAttribute kForeignAttributes[] = {
    {"actuate", "xlink:actuate", "xlink", AttributeNamespace::kXlink},
    {"arcrole", "xlink:arcrole", "xlink", AttributeNamespace::kXlink},
    {"href", "xlink:href", "xlink", AttributeNamespace::kXlink},
    {"role", "xlink:role", "xlink", AttributeNamespace::kXlink},
    {"show", "xlink:show", "xlink", AttributeNamespace::kXlink},
    {"title", "xlink:title", "xlink", AttributeNamespace::kXlink},
    {"type", "xlink:type", "xlink", AttributeNamespace::kXlink},
    {"lang", "xml:lang", "xml", AttributeNamespace::kXml},
    {"space", "xml:space", "xml", AttributeNamespace::kXml},
    {"xmlns", "xmlns", "", AttributeNamespace::kXmlns},
    {"xlink", "xmlns:xlink", "xmlns", AttributeNamespace::kXmlns},
};

const ForeignAttribute* foreign_attribute_of(const char* name) {
  auto p = reinterpret_cast<uintptr_t>(name);
  auto begin = reinterpret_cast<uintptr_t>(std::begin(kForeignAttributes));
  auto end = reinterpret_cast<uintptr_t>(std::end(kForeignAttributes));
  if (p < begin || p >= end) return nullptr;
  return &kForeignAttributes[(p - begin) / sizeof(ForeignAttribute)];
}

}  // namespace

AttributeNamespace Attribute::ns() const {
  const ForeignAttribute* f = foreign_attribute_of(name_);
  return f != nullptr ? f->ns : AttributeNamespace::kNone;
}

std::string_view Attribute::prefix() const {
  const ForeignAttribute* f = foreign_attribute_of(name_);
  return f != nullptr ? f->prefix : std::string_view();
}

bool Attribute::adjust_foreign() {
  for (const ForeignAttribute& f : kForeignAttributes) {
    if (name() == f.qualified) {
      set_name(f.local);
      return true;
    }
  }
  return false;
}

std::span<const Attribute> Node::attributes() const {
  if (kind != NodeKind::kElement || size_ == 0) return {};
  return {attributes_slot(), size_};
}

std::optional<std::string_view> Node::attribute(std::string_view name) const {
  for (const Attribute& a : attributes()) {
    if (a.name() == name && a.ns() == AttributeNamespace::kNone) return a.value();
  }
  return std::nullopt;
}

const Node* Node::template_contents() const {
  return is_html(Tag::kTemplate) ? contents_slot() : nullptr;
}

std::string_view Node::public_id() const {
  return kind == NodeKind::kDoctype ? doctype_ids()[0] : std::string_view();
}

std::string_view Node::system_id() const {
  return kind == NodeKind::kDoctype ? doctype_ids()[1] : std::string_view();
}

void* Arena::allocate_in_new_block(size_t size, size_t align) {
  auto align_up = [align](uintptr_t p) {
    return (p + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
  };
  if (size > kBlockSize / 4) {
    // Large pieces get a block of their own so that a block is never mostly wasted.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size + align));
    allocated_ += size + align;
    return reinterpret_cast<void*>(align_up(reinterpret_cast<uintptr_t>(blocks_.back().get())));
  }
  uintptr_t aligned = align_up(reinterpret_cast<uintptr_t>(next_));
  if (next_ == nullptr || aligned + size > reinterpret_cast<uintptr_t>(end_)) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    next_ = blocks_.back().get();
    end_ = next_ + kBlockSize;
    allocated_ += kBlockSize;
    aligned = align_up(reinterpret_cast<uintptr_t>(next_));
  }
  next_ = reinterpret_cast<char*>(aligned + size);
  return reinterpret_cast<void*>(aligned);
}

std::string_view Arena::copy(std::string_view text) {
  if (text.empty()) return {};
  char* p = static_cast<char*>(allocate(text.size(), 1));
  std::memcpy(p, text.data(), text.size());
  return {p, text.size()};
}

const char* Arena::copy_cstr(std::string_view text) {
  char* p = static_cast<char*>(allocate(text.size() + 1, 1));
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\0';
  return p;
}

Document::Document() : arena_(std::make_unique<Arena>()) {}
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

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

namespace {

std::string_view without_bom(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

}  // namespace

void Document::build(std::string_view text, const ParseOptions& options, Namespace context_ns,
                     std::string_view context_name) {
  TreeBuilder builder(text, *arena_, options);
  if (!context_name.empty()) builder.set_fragment_context(context_ns, context_name);
  root_ = builder.run();
  quirks_ = builder.quirks_mode();
  elements_created_ = builder.elements_created();
  attributes_created_ = builder.attributes_created();
  stats_ = builder.stats();
}

// The text as the tokenizer reads it: without a byte order mark, and with line breaks
// normalised into a copy the document keeps, only when there is a CR to normalise.
std::string_view Document::prepare(std::string_view text) {
  text = without_bom(text);
  std::string normalized;
  if (normalize_newlines(text, normalized)) {
    owned_text_ = std::make_unique<std::string>(std::move(normalized));
    text = *owned_text_;
  }
  return text;
}

Document parse(std::string_view text, const ParseOptions& options) {
  Document document;
  document.build(document.prepare(text), options);
  return document;
}

Document parse_fragment(std::string_view text, Namespace context_ns, std::string_view context_name,
                        const ParseOptions& options) {
  Document document;
  document.build(document.prepare(text), options, context_ns, context_name);
  return document;
}

Document parse(std::string&& text, const ParseOptions& options) {
  Document document;
  std::string normalized;
  if (normalize_newlines(text, normalized)) {
    document.owned_text_ = std::make_unique<std::string>(std::move(normalized));
  } else {
    document.owned_text_ = std::make_unique<std::string>(std::move(text));
  }
  std::string_view view = without_bom(*document.owned_text_);
  document.build(view, options);
  return document;
}

namespace {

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

std::string dump(const Document& document) { return dump_children(*document.root()); }

std::string dump_children(const Node& parent) {
  std::string out;
  struct Item {
    const Node* node;
    int depth;
  };
  std::vector<Item> todo;
  auto push_children = [&todo](const Node* parent, int depth) {
    size_t at = todo.size();
    for (const Node* c = parent->first_child(); c != nullptr; c = c->next_sibling) {
      todo.push_back({c, depth});
    }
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
      case NodeKind::kText:
        dump_text(out, n->data());
        out += '\n';
        break;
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

namespace {

// Keeps the parsed document (and the copy of the page it points into) for the Tree.
class DomStorage : public TreeStorage {
 public:
  explicit DomStorage(dom::Document document) : document_(std::move(document)) {}
  const dom::Document& document() const { return document_; }

 private:
  dom::Document document_;
};

std::string_view qualified_name(const dom::Attribute& a, Tree& tree) {
  if (a.prefix().empty()) return a.name();
  std::string name(a.prefix());
  name += ':';
  name += a.name();
  return tree.intern(name);
}

}  // namespace

std::unique_ptr<Tree> parse_to_tree(std::string_view text, const dom::ParseOptions& options) {
  return parse_to_tree(std::string(text), options);
}

std::unique_ptr<Tree> parse_to_tree(const char* text, const dom::ParseOptions& options) {
  return parse_to_tree(std::string_view(text), options);
}

std::unique_ptr<Tree> parse_to_tree(std::string&& text, const dom::ParseOptions& options) {
  auto storage = std::make_unique<DomStorage>(dom::parse(std::move(text), options));
  const dom::Node* document = storage->document().root();
  auto tree = std::make_unique<Tree>();
  // Exact sizes: growing the vectors would hold the old and the new copy at once.
  tree->reserve(storage->document().elements_created(), storage->document().attributes_created());
  // Elements in document order with an explicit stack; template contents are inert and left
  // out, as the page's own querySelector does not see them either.
  struct Open {
    const dom::Node* next;
    uint32_t index;
  };
  std::vector<Open> open;
  const dom::Node* html = document->first_child();
  while (html != nullptr && html->kind != dom::NodeKind::kElement) html = html->next_sibling;
  if (html != nullptr) {
    auto add = [&tree](const dom::Node* node, uint32_t parent) {
      uint32_t index = tree->add_element(parent, node->name());
      for (const dom::Attribute& a : node->attributes()) {
        tree->add_attribute(qualified_name(a, *tree), a.value());
      }
      return index;
    };
    open.push_back({html->first_child(), add(html, kNone)});
    while (!open.empty()) {
      Open& top = open.back();
      const dom::Node* child = top.next;
      if (child == nullptr) {
        open.pop_back();
        continue;
      }
      top.next = child->next_sibling;
      if (child->kind == dom::NodeKind::kText) tree->add_text(top.index, child->data());
      if (child->kind != dom::NodeKind::kElement) continue;
      uint32_t index = add(child, top.index);
      open.push_back({child->first_child(), index});  // invalidates `top`
    }
  }
  tree->keep(std::move(storage));
  return tree;
}

}  // namespace dc::html
