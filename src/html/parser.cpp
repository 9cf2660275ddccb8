#include "html/parser.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "html/ascii.h"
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

std::string_view foreign_attribute_name(uint32_t row) { return kForeignAttributes[row].local; }

int foreign_attribute_row(const char* name) {
  const ForeignAttribute* f = foreign_attribute_of(name);
  return f != nullptr ? static_cast<int>(f - kForeignAttributes) : -1;
}

AttributeNamespace Attribute::ns() const {
  const ForeignAttribute* f = foreign_attribute_of(name_);
  return f != nullptr ? f->ns : AttributeNamespace::kNone;
}

std::string_view Attribute::prefix() const {
  const ForeignAttribute* f = foreign_attribute_of(name_);
  return f != nullptr ? f->prefix : std::string_view();
}

bool Attribute::is_named(std::string_view qualified) const {
  std::string_view p = prefix();
  if (p.empty()) return ascii_iequal(name(), qualified);
  return qualified.size() == p.size() + 1 + name_size_ &&
         ascii_iequal(qualified.substr(0, p.size()), p) && qualified[p.size()] == ':' &&
         ascii_iequal(qualified.substr(p.size() + 1), name());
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

std::string_view Node::name() const {
  if (kind == NodeKind::kDoctype) return doctype_name();
  if (kind != NodeKind::kElement) return {};
  if (small_ != 0) return own_name();
  return known_tag_name(tag);
}

std::string_view Node::data() const {
  if (kind != NodeKind::kText && kind != NodeKind::kComment) return {};
  return {data_pointer(), data_size()};
}

const char* Node::own_name() const {
  const char* name;
  std::memcpy(&name, tail_bytes() + sizeof(ElementTail), sizeof name);
  return name;
}

void Node::set_own_name(const char* name) {
  std::memcpy(tail_bytes() + sizeof(ElementTail), &name, sizeof name);
  small_ = 1;
}

const char* Node::doctype_name() const {
  const char* name;
  std::memcpy(&name, tail_bytes(), sizeof name);
  return name;
}

std::string_view* Node::doctype_ids() const {
  return reinterpret_cast<std::string_view*>(tail_bytes() + sizeof(const char*));
}

AttributeList Node::attributes() const {
  uint32_t n = attribute_count();
  if (n == 0) return {};
  return {attributes_slot(), n};
}

uint32_t Node::far_attribute_index(std::string_view name) const {
  AttributeList all = attributes();
  for (size_t i = kFarAttribute; i < all.size(); ++i) {
    Attribute a = all[i];
    if (a.name() == name && a.prefix().empty()) return static_cast<uint32_t>(i);
  }
  return kNone;
}

std::optional<std::string_view> Node::attribute(std::string_view name) const {
  for (const Attribute& a : attributes()) {
    if (a.name() == name && a.ns() == AttributeNamespace::kNone) return a.value();
  }
  return std::nullopt;
}

const Node* Node::template_contents() const {
  return is_html(Tag::kTemplate) ? at(*contents_slot()) : nullptr;
}

std::string_view Node::public_id() const {
  return kind == NodeKind::kDoctype ? doctype_ids()[0] : std::string_view();
}

std::string_view Node::system_id() const {
  return kind == NodeKind::kDoctype ? doctype_ids()[1] : std::string_view();
}

Arena::~Arena() {
  if (base_ != nullptr) munmap(base_, capacity_);
}

namespace {

constexpr int kReserveFlags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE;

// `size` bytes of address space at a multiple of `align`, null where there is none. First
// twice what is needed, so that such a start lies within it, the rest given back at once; where
// the process may not take that much address space (a limit on it), the aligned starts below
// where the system would place the range, one by one.
char* reserve_aligned(size_t size, size_t align) {
  void* p = mmap(nullptr, size + align, PROT_NONE, kReserveFlags, -1, 0);
  if (p != MAP_FAILED) {
    auto start = reinterpret_cast<uintptr_t>(p);
    uintptr_t aligned = (start + align - 1) & ~static_cast<uintptr_t>(align - 1);
    if (aligned > start) munmap(p, aligned - start);
    if (uintptr_t end = start + size + align; end > aligned + size) {
      munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    }
    return reinterpret_cast<char*>(aligned);
  }
  void* probe = mmap(nullptr, size, PROT_NONE, kReserveFlags, -1, 0);
  if (probe == MAP_FAILED) return nullptr;
  munmap(probe, size);
  uintptr_t candidate = reinterpret_cast<uintptr_t>(probe) & ~static_cast<uintptr_t>(align - 1);
  constexpr int kTries = 64;
  for (int i = 0; i < kTries && candidate >= align; ++i, candidate -= align) {
    void* q = mmap(reinterpret_cast<void*>(candidate), size, PROT_NONE,
                   kReserveFlags | MAP_FIXED_NOREPLACE, -1, 0);
    if (q == reinterpret_cast<void*>(candidate)) return static_cast<char*>(q);
    // A kernel that takes the address only as a hint may have put the range elsewhere.
    if (q != MAP_FAILED) munmap(q, size);
  }
  return nullptr;
}

}  // namespace

void Arena::reserve(size_t capacity) {
  if (base_ != nullptr) return;
  constexpr size_t kPage = 4096;
  capacity = std::clamp<size_t>((capacity + kPage - 1) & ~(kPage - 1), kFirstCommit, kMaxCapacity);
  // Only address space: nothing is charged until a piece is made writable.
  for (; capacity >= kFirstCommit; capacity /= 2) {
    if (char* p = reserve_aligned(capacity, kMaxCapacity)) {
      base_ = p;
      capacity_ = capacity;
      return;
    }
  }
}

void Arena::set_page(std::string_view page) {
  if (next_ == nullptr) allocate(0, 1);
  header()->page = page.data();
  header()->page_size = page.size();
  page_ = reinterpret_cast<uintptr_t>(page.data());
  page_size_ = page.size();
}

uint32_t Arena::place_elsewhere(std::string_view text, uint32_t& offset) {
  offset = 0;
  if (text.empty()) return 0;
  auto p = reinterpret_cast<uintptr_t>(text.data());
  auto base = reinterpret_cast<uintptr_t>(base_);
  if (p >= base && p < reinterpret_cast<uintptr_t>(next_)) {
    offset = static_cast<uint32_t>(p - base);
    return static_cast<uint32_t>(text.size()) | StoredAttribute::kInArena;
  }
  auto it = interned_.find(text);
  if (it == interned_.end()) {
    std::string_view copied = copy(text);
    it = interned_.emplace(copied, static_cast<uint32_t>(copied.data() - base_)).first;
  }
  offset = it->second;
  return static_cast<uint32_t>(text.size()) | StoredAttribute::kInArena;
}

uint32_t Arena::place_data_elsewhere(std::string_view data, bool& in_arena) {
  if (next_ == nullptr) allocate(0, 1);
  in_arena = false;
  if (data.empty()) return 0;
  auto p = reinterpret_cast<uintptr_t>(data.data());
  in_arena = true;
  auto base = reinterpret_cast<uintptr_t>(base_);
  if (p < base || p + data.size() > reinterpret_cast<uintptr_t>(next_)) {
    p = reinterpret_cast<uintptr_t>(copy(data).data());
  }
  return static_cast<uint32_t>(p - base);
}

void Arena::store_name_elsewhere(std::string_view name, StoredAttribute& stored) {
  if (int row = foreign_attribute_row(name.data()); row >= 0) {
    stored.name_ = 0;
    stored.name_size_ = StoredAttribute::kForeign | static_cast<uint32_t>(row);
    return;
  }
  stored.name_size_ = place_elsewhere(name.substr(0, StoredAttribute::kMaxNameSize), stored.name_);
}

void* Arena::allocate_slow(size_t size, size_t align) {
  if (next_ == nullptr) {
    reserve(kDefaultCapacity);
    // No address space at all, or no memory behind it, is the system's shortage, not the
    // page's size: the run stops as on any allocation that fails.
    if (base_ == nullptr) throw std::bad_alloc();
    next_ = end_ = base_;
    // The header first, at the start of the range (header_of).
    if (mprotect(base_, kFirstCommit, PROT_READ | PROT_WRITE) != 0) throw std::bad_alloc();
    committed_ = kFirstCommit;
    end_ = base_ + committed_;
    new (base_) Header();
    next_ = base_ + sizeof(Header);
    return allocate(size, align);
  }
  uintptr_t aligned =
      (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
  size_t needed = aligned + size - reinterpret_cast<uintptr_t>(base_);
  if (needed > capacity_) throw Exhausted{};
  // Each piece as large as all before it (up to kMaxCommit), so that a large page takes a few
  // dozen calls to the system rather than thousands.
  size_t grow = std::clamp(committed_, kFirstCommit, kMaxCommit);
  size_t target = std::min(capacity_, std::max(needed, committed_ + grow));
  target = std::min(capacity_, (target + kFirstCommit - 1) & ~(kFirstCommit - 1));
  if (mprotect(base_ + committed_, target - committed_, PROT_READ | PROT_WRITE) != 0) {
    throw std::bad_alloc();
  }
  committed_ = target;
  end_ = base_ + committed_;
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

  static Document parse(std::unique_ptr<char[]> text, size_t size,
                        const dom::ParseOptions& options) {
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
  // come to about 20 bytes of arena per byte ("x<i>" repeated: a text node and an element
  // for every 4 bytes; "<b><p>x", whose copies the clone budget bounds, 19), real pages to
  // 1.5. Only address space is reserved; memory is taken as the arena fills. Past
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
    TreeBuilder builder(text, arena, options);
    dom::Node* root = nullptr;
    try {
      arena.set_page(text);
      if (!context_name.empty()) builder.set_fragment_context(context_ns, context_name);
      root = builder.run();
    } catch (const dom::Arena::Exhausted&) {
      // Only hundreds of megabytes of the densest markup fill the reserved range: the
      // document is the tree built so far.
      root = builder.document_node();
    }
    document.node_ = root;
    document.quirks_ = builder.quirks_mode();
    document.stats_ = builder.stats();
    if (root == nullptr) return;
    // Exact size: growing the vector would hold the old and the new copy at once.
    document.elements_.reserve(builder.elements_created());
    document.arena_base_ = arena.base();
    number_elements(document, root);
  }

  // The finishing pass: the elements outside template contents in document order, each with
  // its index, its position among its siblings and its id and class attributes. Walked
  // without a stack, as Element::text() walks, so that a deep page takes no memory for it:
  // down to a first child, else on to the next sibling of the node or of its nearest
  // ancestor that has one. An element's position is one more than that of the element
  // sibling before it, the last one numbered at its level.
  static void number_elements(Document& document, dom::Node* root) {
    dom::Node* html = root->first_child();
    while (html != nullptr && html->kind != dom::NodeKind::kElement) html = html->next_sibling();
    if (html == nullptr) return;
    add(document, html, 1);
    dom::Node* node = html->first_child();
    uint32_t position = 0;
    while (node != nullptr) {
      if (node->kind == dom::NodeKind::kElement) {
        add(document, node, ++position);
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

  // The attributes of Document::dialog_marked(), told apart by length first: the pass
  // asks it of nearly every attribute of the page.
  static bool marks_dialog(std::string_view name) {
    switch (name.size()) {
      case 4:
        return name == "role";
      case 10:
        return name == "aria-modal" || name == "aria-label";
      case 16:
        return name == "aria-describedby";
      default:
        return false;
    }
  }

  // Inlined into the pass, which calls it for every element of the page.
  [[gnu::always_inline]] static void add(Document& document, dom::Node* node, uint32_t position) {
    auto index = static_cast<uint32_t>(document.elements_.size());
    node->extra_ = static_cast<int32_t>(index);
    dom::Node::ElementTail& tail = *node->tail();
    tail.sibling_position = position;
    tail.id_attribute = tail.class_attribute = dom::Node::kNoAttribute;
    bool dialog_marks = node->tag == dom::Tag::kDialog;
    const dom::StoredAttribute* attributes = node->attributes_slot();
    for (size_t i = 0; i < node->attribute_count(); ++i) {
      // Names are lower-case from the tokenizer; adjusted foreign ones are neither.
      uint32_t size = attributes[i].local_name_size();
      if (size != 2 && size != 5) {
        if (!dialog_marks && (size == 4 || size == 10 || size == 16)) {
          dialog_marks = marks_dialog(attributes[i].get().name());
        }
        continue;
      }
      std::string_view name = attributes[i].get().name();
      auto stored = static_cast<uint16_t>(std::min<size_t>(i, dom::Node::kFarAttribute));
      if (tail.id_attribute == dom::Node::kNoAttribute && name == "id") {
        tail.id_attribute = stored;
      } else if (tail.class_attribute == dom::Node::kNoAttribute && name == "class") {
        tail.class_attribute = stored;
      }
    }
    if (dialog_marks) document.dialog_marked_.push_back(index);
    document.elements_.push_back(document.arena_->offset_of(node));
  }
};

Document Document::parse(std::string_view text) {
  // A copy of the text, which the document then owns.
  return DocumentBuilder::parse(std::string(text), {});
}

Document Document::parse(std::string&& text) { return DocumentBuilder::parse(std::move(text), {}); }

Document Document::parse(std::unique_ptr<char[]> text, size_t size) {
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

std::string dump(const Document& document) { return dump_children(*document.node()); }

std::string dump_children(const Node& parent) {
  std::string out;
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
      case NodeKind::kText: {
        // The pieces of one text node of the Standard's tree: this and the text nodes after it.
        out += '"';
        out += n->data();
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

}  // namespace dc::html
