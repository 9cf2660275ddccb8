// The tree builder's driver: fragment set-up, the token loop and the dispatch to the
// insertion modes and foreign content.

#include "html/tree_builder.h"

#include <string>

#include "html/token_text.h"

namespace dc::html {

using namespace token_text;
using dom::AttributeNamespace;
using dom::Namespace;
using dom::Node;
using dom::NodeKind;
using dom::Tag;

TreeBuilder::TreeBuilder(std::string_view input, dom::Arena& arena,
                         const dom::ParseOptions& options)
    : input_(input),
      arena_(arena),
      options_(options),
      tags_(arena),
      tokenizer_(input, arena, tags_) {
  // The budget is fixed here from the input size alone: 3,200 bytes of input give 4096 + 100 =
  // 4196.
  stats_.clone_budget = clone_budget(input.size());
}

// Must run before run(), which takes a non-null context_ as the sign of a fragment parse. The tag
// is looked up by the lower-cased name, but the spelling check uses the name as given, so one that
// differs only in case still gets its own copy in the arena.
void TreeBuilder::set_fragment_context(Namespace ns, std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = dc::html::lower(c);
  std::string_view canonical;
  Tag tag = tags_.intern(lower, &canonical);
  context_ =
      new_element(ns, tag, name == dom::known_tag_name(tag) ? nullptr : arena_.copy_cstr(name), 0);
}

Node* TreeBuilder::adjusted_current() const {
  return context_ != nullptr && open_.size() == 1 ? context_ : current();
}

void TreeBuilder::start_fragment() {
  // The HTML fragment parsing algorithm: an html root on its own, the tokenizer in the state
  // the context element's content would put it in, the mode the context implies.
  Token root;
  root.tag = Tag::kHtml;
  root.name = "html";
  Node* html = create_element(root, Namespace::kHtml);
  // Appended to the document directly, since the stack is still empty and there is no current node
  // to insert into.
  append(document_, html);
  open_.push(html);
  // Only HTML elements switch the tokenizer: an SVG title as context leaves its state as it was.
  if (context_->ns == Namespace::kHtml) {
    switch (context_->tag()) {
      case Tag::kTitle:
      case Tag::kTextarea:
        tokenizer_.set_state(Tokenizer::State::kRcdata);
        break;
      case Tag::kStyle:
      case Tag::kXmp:
      case Tag::kIframe:
      case Tag::kNoembed:
      case Tag::kNoframes:
        tokenizer_.set_state(Tokenizer::State::kRawtext);
        break;
      case Tag::kScript:
        tokenizer_.set_state(Tokenizer::State::kScriptData);
        break;
      case Tag::kNoscript:
        if (options_.scripting) tokenizer_.set_state(Tokenizer::State::kRawtext);
        break;
      case Tag::kPlaintext:
        tokenizer_.set_state(Tokenizer::State::kPlaintext);
        break;
      default:
        break;
    }
    // Pushed before the reset below, which by the Standard's steps takes a template's mode from
    // this stack.
    if (context_->tag() == Tag::kTemplate) template_modes_.push_back(Mode::kInTemplate);
  }
  reset_insertion_mode();
}

bool TreeBuilder::context_is(Tag tag) const {
  return context_ != nullptr && context_->is_html(tag);
}

Node* TreeBuilder::run() {
  document_ = new_container(NodeKind::kDocument);
  if (context_ != nullptr) start_fragment();
  Token token;
  for (;;) {
    // Asked again before every token, because the previous one may have changed the current node.
    // The emptiness test comes first, as adjusted_current() needs an open element.
    tokenizer_.set_cdata_allowed(!open_.empty() && adjusted_current()->ns != Namespace::kHtml);
    tokenizer_.next(token);
    // The flag lasts for one token, whatever its kind. A run "\nab" goes on as "ab", while a lone
    // "\n" is dropped whole so that no mode receives an empty run.
    if (skip_newline_) {
      skip_newline_ = false;
      if (token.kind == TokenKind::kCharacters && token.data[0] == '\n') {
        token.data.remove_prefix(1);
        if (token.data.empty()) continue;
      }
    }
    // The same token goes round until a handler returns false; handlers may change mode_ or
    // shorten the token in between.
    while (dispatch(token)) {
    }
    // Tested after the dispatch, so that the insertion modes see the end of input too.
    if (token.kind == TokenKind::kEof) break;
  }
  // Stop parsing: pop all the nodes off the stack of open elements.
  while (!open_.empty()) pop();
  return document_;
}

Node* TreeBuilder::document_node() {
  // Slots may hold null, hence the check. Resetting the slot directly instead of calling pop()
  // avoids left_stack(), which could copy option content and so create more nodes.
  for (int32_t i = open_.top_slot(); i >= 0; --i) {
    if (Node* node = open_.at(i)) node->set_stack_slot(-1);
  }
  return document_;
}

bool TreeBuilder::dispatch(Token& token) {
  // Nothing is open before the root element exists, so there is no node whose namespace could be
  // examined.
  if (open_.empty()) return process(mode_, token);
  const Node* node = adjusted_current();
  if (node->ns == Namespace::kHtml || token.kind == TokenKind::kEof) return process(mode_, token);
  bool start = token.kind == TokenKind::kStartTag;
  bool chars = token.kind == TokenKind::kCharacters;
  if (is_mathml_text_integration_point(node)) {
    if (chars || (start && token.tag != Tag::kMglyph && token.tag != Tag::kMalignmark)) {
      return process(mode_, token);
    }
  }
  if (node->ns == Namespace::kMathMl && node->tag() == Tag::kAnnotationXml && start &&
      token.tag == Tag::kSvg) {
    return process(mode_, token);
  }
  // End tags don't qualify: with an integration point itself as the adjusted current node, they
  // fall through to foreign_content().
  if (is_html_integration_point(node) && (start || chars)) return process(mode_, token);
  return foreign_content(token);
}

// Takes the mode as a parameter instead of reading mode_, so a token can be handled by another
// mode's rules without switching.
bool TreeBuilder::process(Mode mode, Token& token) {
  switch (mode) {
    case Mode::kInitial:
      return initial(token);
    case Mode::kBeforeHtml:
      return before_html(token);
    case Mode::kBeforeHead:
      return before_head(token);
    case Mode::kInHead:
      return in_head(token);
    case Mode::kInHeadNoscript:
      return in_head_noscript(token);
    case Mode::kAfterHead:
      return after_head(token);
    case Mode::kInBody:
      return in_body(token);
    case Mode::kText:
      return text(token);
    case Mode::kInTable:
      return in_table(token);
    case Mode::kInTableText:
      return in_table_text(token);
    case Mode::kInCaption:
      return in_caption(token);
    case Mode::kInColumnGroup:
      return in_column_group(token);
    case Mode::kInTableBody:
      return in_table_body(token);
    case Mode::kInRow:
      return in_row(token);
    case Mode::kInCell:
      return in_cell(token);
    case Mode::kInTemplate:
      return in_template(token);
    case Mode::kAfterBody:
      return after_body(token);
    case Mode::kInFrameset:
      return in_frameset(token);
    case Mode::kAfterFrameset:
      return after_frameset(token);
    case Mode::kAfterAfterBody:
      return after_after_body(token);
    case Mode::kAfterAfterFrameset:
      return after_after_frameset(token);
  }
  // Reached only for a value outside the enumeration; false lets the loop in run() move on.
  return false;
}

}  // namespace dc::html
