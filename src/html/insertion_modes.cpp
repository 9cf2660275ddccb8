// The insertion modes outside body and tables: from "initial" to "in head", "text", "in
// template", and the modes after the body and for framesets.

#include <cstring>
#include <string>

#include "html/tag_sets.h"
#include "html/token_text.h"
#include "html/tree_builder.h"

namespace dc::html {

using namespace token_text;
using dom::AttributeNamespace;
using dom::Namespace;
using dom::Node;
using dom::NodeKind;
using dom::Tag;

namespace {

// Public identifiers whose doctype puts the document in quirks mode (prefix match).
constexpr std::string_view kQuirkyPublicPrefixes[] = {
    "+//silmaril//dtd html pro v0r11 19970101//",
    "-//as//dtd html 3.0 aswedit + extensions//",
    "-//advasoft ltd//dtd html 3.0 aswedit + extensions//",
    "-//ietf//dtd html 2.0 level 1//",
    "-//ietf//dtd html 2.0 level 2//",
    "-//ietf//dtd html 2.0 strict level 1//",
    "-//ietf//dtd html 2.0 strict level 2//",
    "-//ietf//dtd html 2.0 strict//",
    "-//ietf//dtd html 2.0//",
    "-//ietf//dtd html 2.1e//",
    "-//ietf//dtd html 3.0//",
    "-//ietf//dtd html 3.2 final//",
    "-//ietf//dtd html 3.2//",
    "-//ietf//dtd html 3//",
    "-//ietf//dtd html level 0//",
    "-//ietf//dtd html level 1//",
    "-//ietf//dtd html level 2//",
    "-//ietf//dtd html level 3//",
    "-//ietf//dtd html strict level 0//",
    "-//ietf//dtd html strict level 1//",
    "-//ietf//dtd html strict level 2//",
    "-//ietf//dtd html strict level 3//",
    "-//ietf//dtd html strict//",
    "-//ietf//dtd html//",
    "-//metrius//dtd metrius presentational//",
    "-//microsoft//dtd internet explorer 2.0 html strict//",
    "-//microsoft//dtd internet explorer 2.0 html//",
    "-//microsoft//dtd internet explorer 2.0 tables//",
    "-//microsoft//dtd internet explorer 3.0 html strict//",
    "-//microsoft//dtd internet explorer 3.0 html//",
    "-//microsoft//dtd internet explorer 3.0 tables//",
    "-//netscape comm. corp.//dtd html//",
    "-//netscape comm. corp.//dtd strict html//",
    "-//o'reilly and associates//dtd html 2.0//",
    "-//o'reilly and associates//dtd html extended 1.0//",
    "-//o'reilly and associates//dtd html extended relaxed 1.0//",
    "-//sq//dtd html 2.0 hotmetal + extensions//",
    "-//softquad software//dtd hotmetal pro 6.0::19990601::extensions to html 4.0//",
    "-//softquad//dtd hotmetal pro 4.0::19971010::extensions to html 4.0//",
    "-//spyglass//dtd html 2.0 extended//",
    "-//sun microsystems corp.//dtd hotjava html//",
    "-//sun microsystems corp.//dtd hotjava strict html//",
    "-//w3c//dtd html 3 1995-03-24//",
    "-//w3c//dtd html 3.2 draft//",
    "-//w3c//dtd html 3.2 final//",
    "-//w3c//dtd html 3.2//",
    "-//w3c//dtd html 3.2s draft//",
    "-//w3c//dtd html 4.0 frameset//",
    "-//w3c//dtd html 4.0 transitional//",
    "-//w3c//dtd html experimental 19960712//",
    "-//w3c//dtd html experimental 970421//",
    "-//w3c//dtd w3 html//",
    "-//w3o//dtd w3 html 3.0//",
    "-//webtechs//dtd mozilla html 2.0//",
    "-//webtechs//dtd mozilla html//",
};

// The first test that hits decides. ascii_iequal needs the whole identifier to match, istarts_with
// only its beginning, so a listed prefix followed by "EN" or another language still counts.
dom::QuirksMode doctype_quirks(const Token& t) {
  if (t.force_quirks || t.name != "html") return dom::QuirksMode::kQuirks;
  std::string_view pub = t.public_id;
  std::string_view sys = t.system_id;
  if (t.has_public_id) {
    if (ascii_iequal(pub, "-//w3o//dtd w3 html strict 3.0//en//") ||
        ascii_iequal(pub, "-/w3c/dtd html 4.0 transitional/en") || ascii_iequal(pub, "html")) {
      return dom::QuirksMode::kQuirks;
    }
    for (std::string_view prefix : kQuirkyPublicPrefixes) {
      if (istarts_with(pub, prefix)) return dom::QuirksMode::kQuirks;
    }
  }
  if (t.has_system_id &&
      ascii_iequal(sys, "http://www.ibm.com/data/dtd/v11/ibmxhtml1-transitional.dtd")) {
    return dom::QuirksMode::kQuirks;
  }
  // The presence of a system id decides for HTML 4.01: "-//W3C//DTD HTML 4.01 Transitional//EN"
  // alone gives kQuirks, and kLimitedQuirks with a system id other than the one tested above. The
  // flag is what counts, so an empty system id is still a present one. XHTML 1.0 gives
  // kLimitedQuirks with or without one.
  if (t.has_public_id) {
    bool html401 = istarts_with(pub, "-//w3c//dtd html 4.01 frameset//") ||
                   istarts_with(pub, "-//w3c//dtd html 4.01 transitional//");
    if (html401 && !t.has_system_id) return dom::QuirksMode::kQuirks;
    if (istarts_with(pub, "-//w3c//dtd xhtml 1.0 frameset//") ||
        istarts_with(pub, "-//w3c//dtd xhtml 1.0 transitional//")) {
      return dom::QuirksMode::kLimitedQuirks;
    }
    if (html401) return dom::QuirksMode::kLimitedQuirks;
  }
  return dom::QuirksMode::kNoQuirks;
}

// The white space of a run, in order; the frameset modes drop everything else.
std::string_view only_space(std::string_view text, dom::Arena& arena) {
  if (all_space(text)) return text;
  std::string kept;
  for (char c : text) {
    if (is_space(c)) kept.push_back(c);
  }
  // `kept` dies with this call, so its bytes must move to the arena before a view of them is
  // returned. "a b\n" comes back as a space and a line feed.
  return arena.copy(kept);
}

}  // namespace

// False means the token is used up, true that the caller must hand in the same token again, now to
// the mode set here. The methods below keep the same convention.
bool TreeBuilder::initial(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [](std::string_view) {})) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kDoctype: {
      // One block holds the node, the name pointer and the two ids, in the layout that
      // doctype_name() and doctype_ids() read back. With 8-byte pointers the name lies at byte 24
      // and the ids at 32 and 48, 64 bytes in all.
      void* memory =
          arena_.allocate(sizeof(Node) + sizeof(const char*) + 2 * sizeof(std::string_view),
                          alignof(std::string_view));
      Node* node = new (memory) Node();
      node->kind = NodeKind::kDoctype;
      // Only the pointer is stored, and Node::name() finds the length by the closing NUL. A
      // doctype without a name therefore gets "" and not null, from which no string_view can be
      // made.
      const char* name = token.has_name ? token.name.data() : "";
      std::memcpy(node->tail_bytes(), &name, sizeof name);
      new (node->doctype_ids()) std::string_view(token.public_id);
      new (node->doctype_ids() + 1) std::string_view(token.system_id);
      append(document_, node);
      // Judged from the token, because the node keeps the ids but not the flags that tell a
      // missing id from an empty one.
      quirks_ = doctype_quirks(token);
      mode_ = Mode::kBeforeHtml;
      return false;
    }
    default:
      break;
  }
  // Content or the end of input came before any doctype, so the document is in quirks mode and
  // before_html gets the token.
  quirks_ = dom::QuirksMode::kQuirks;
  mode_ = Mode::kBeforeHtml;
  return true;
}

// Both ways out to kBeforeHead push an html element on open_, so the later modes can count on a
// root, as after_body does with open_.root().
bool TreeBuilder::before_html(Token& token) {
  switch (token.kind) {
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kComment:
      // No element is open yet, so the document is named as the parent.
      insert_comment(token, document_);
      return false;
    case TokenKind::kCharacters:
      if (split_space(token, [](std::string_view) {})) return false;
      break;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) {
        Node* html = create_element(token, Namespace::kHtml);
        append(document_, html);
        open_.push(html);
        mode_ = Mode::kBeforeHead;
        return false;
      }
      break;
    case TokenKind::kEndTag:
      // An end tag in the set falls through and is run again once the html element exists; the
      // others vanish without creating anything.
      if (!tag_sets::kBeforeHeadEndTags.contains(token.tag)) return false;
      break;
    default:
      break;
  }
  // A made-up tag without attributes stands in for the html tag the page left out. The real token
  // is still unhandled, hence the true at the end.
  Token fake;
  fake.tag = Tag::kHtml;
  fake.name = "html";
  Node* html = create_element(fake, Namespace::kHtml);
  append(document_, html);
  open_.push(html);
  mode_ = Mode::kBeforeHead;
  return true;
}

// Both the written and the implied head are kept in head_, since after_head has to put that
// element back on the stack later.
bool TreeBuilder::before_head(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [](std::string_view) {})) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      // The root exists already; in_body deals with the repeated tag, and the mode stays as it is.
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kHead) {
        head_ = insert_element(token);
        mode_ = Mode::kInHead;
        return false;
      }
      break;
    case TokenKind::kEndTag:
      if (!tag_sets::kBeforeHeadEndTags.contains(token.tag)) return false;
      break;
    default:
      break;
  }
  // Missing structure is filled in one step per mode. For a page that is just "x", before_html
  // makes the html element, this line the head, in_head closes it and after_head makes the body,
  // each returning true, until in_body gets the "x".
  head_ = insert_html(Tag::kHead);
  mode_ = Mode::kInHead;
  return true;
}

// Other modes, such as after_head, in_template and in_frameset, lend their tokens to this method.
// A branch they can reach must therefore not take for granted that mode_ is kInHead or that the
// head is the current node.
bool TreeBuilder::in_head(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (tag_sets::kHeadVoidElements.contains(token.tag)) {
        insert_element(token);
        // These elements have no content and no end tag; left on the stack, they would become the
        // parent of whatever follows.
        pop();
        return false;
      }
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kTitle:
          raw_text(token, Tokenizer::State::kRcdata);
          return false;
        case Tag::kNoscript:
          // Without scripting the content of noscript is parsed as markup in a mode of its own;
          // with scripting it is a single run of raw text.
          if (!options_.scripting) {
            insert_element(token);
            mode_ = Mode::kInHeadNoscript;
            return false;
          }
          raw_text(token, Tokenizer::State::kRawtext);
          return false;
        case Tag::kNoframes:
        case Tag::kStyle:
          raw_text(token, Tokenizer::State::kRawtext);
          return false;
        case Tag::kScript:
          raw_text(token, Tokenizer::State::kScriptData);
          return false;
        case Tag::kTemplate:
          // A template opens three things besides its element: a marker that keeps outer
          // formatting elements from being reopened inside, the mode, and an entry in
          // template_modes_. Each closing path, here and in in_template, has to take back the
          // marker and the entry.
          insert_element(token);
          formatting_.push_marker();
          frameset_ok_ = false;
          mode_ = Mode::kInTemplate;
          template_modes_.push_back(Mode::kInTemplate);
          return false;
        case Tag::kHead:
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      switch (token.tag) {
        case Tag::kHead:
          pop();
          mode_ = Mode::kAfterHead;
          return false;
        // These three end the head without being used up: they leave the switch, and after_head
        // sees them next.
        case Tag::kBody:
        case Tag::kHtml:
        case Tag::kBr:
          break;
        case Tag::kTemplate:
          // A stray end tag must stop here, or the lines below would take a marker and a mode
          // entry that belong to no open template.
          if (!has_template()) return false;
          generate_all_implied_end_tags();
          pop_until(Tag::kTemplate);
          formatting_.clear_to_marker();
          template_modes_.pop_back();
          // Comes last because it picks the mode from what is still open: the template must be off
          // the stack and its entry gone, so that an enclosing template finds its own entry at the
          // back.
          reset_insertion_mode();
          return false;
        default:
          return false;
      }
      break;
    default:
      break;
  }
  // Only the head is left to close at this point, so one pop ends it, just as its own end tag
  // would.
  pop();
  mode_ = Mode::kAfterHead;
  return true;
}

// Entered only with scripting off. The mode is left by popping the noscript element and returning
// to kInHead, either for its end tag or because a token does not belong here.
bool TreeBuilder::in_head_noscript(Token& token) {
  switch (token.kind) {
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      return in_head(token);
    case TokenKind::kStartTag:
      if (tag_sets::kHeadNoscriptStartTags.contains(token.tag)) return in_head(token);
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kHead:
        case Tag::kNoscript:
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kNoscript) {
        pop();
        mode_ = Mode::kInHead;
        return false;
      }
      // Of the other end tags only br gets through: it closes the noscript here and then, run
      // again, the head in in_head.
      if (token.tag != Tag::kBr) return false;
      break;
    default:
      break;
  }
  pop();
  mode_ = Mode::kInHead;
  return true;
}

bool TreeBuilder::after_head(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (tag_sets::kHeadStartTags.contains(token.tag)) {
        // The head element goes back on the stack for the token, and off again.
        open_.push(head_);
        bool again = in_head(token);
        // Not a pop, since the token may have left its own element above the head. After a
        // template start tag the stack is html, head, template, and only the middle one may go.
        remove_from_stack(head_);
        return again;
      }
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        case Tag::kBody:
          insert_element(token);
          // A written body tag rules out a later frameset, while the implied body at the end of
          // this method leaves frameset_ok_ as it was.
          frameset_ok_ = false;
          mode_ = Mode::kInBody;
          return false;
        case Tag::kFrameset:
          insert_element(token);
          mode_ = Mode::kInFrameset;
          return false;
        case Tag::kHead:
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      // in_head does the closing, and drops the tag if no template is open.
      if (token.tag == Tag::kTemplate) return in_head(token);
      if (!tag_sets::kAfterHeadEndTags.contains(token.tag)) return false;
      break;
    default:
      break;
  }
  insert_html(Tag::kBody);
  mode_ = Mode::kInBody;
  return true;
}

// Serves the elements whose content is plain text. That element is the current node, so one pop
// closes it, and original_mode_ names the mode to resume.
bool TreeBuilder::text(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      insert_characters(token.data);
      return false;
    // The end of input closes the element but is not used up: the resumed mode still has to act on
    // it.
    case TokenKind::kEof:
      pop();
      mode_ = original_mode_;
      return true;
    // The name is not compared, because in the raw text states the tokenizer yields an end tag
    // only where it matches the open element.
    case TokenKind::kEndTag:
      pop();
      mode_ = original_mode_;
      return false;
    default:
      return false;
  }
}

// Stays undecided until a start tag shows what the template holds, then moves to the mode that
// expects such a tag and runs the token again there. A tr, for example, leads to kInTableBody and
// a td to kInRow.
bool TreeBuilder::in_template(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
    case TokenKind::kComment:
    case TokenKind::kDoctype:
      return in_body(token);
    case TokenKind::kStartTag: {
      Mode next;
      // Head elements say nothing about the kind of content, so they are handled without changing
      // the entry in template_modes_.
      if (tag_sets::kHeadStartTags.contains(token.tag)) return in_head(token);
      switch (token.tag) {
        case Tag::kCaption:
        case Tag::kColgroup:
        case Tag::kTbody:
        case Tag::kTfoot:
        case Tag::kThead:
          next = Mode::kInTable;
          break;
        case Tag::kCol:
          next = Mode::kInColumnGroup;
          break;
        case Tag::kTr:
          next = Mode::kInTableBody;
          break;
        case Tag::kTd:
        case Tag::kTh:
          next = Mode::kInRow;
          break;
        default:
          next = Mode::kInBody;
          break;
      }
      // Replaces the entry instead of adding one: template_modes_ holds one per open template, and
      // closing the template pops exactly one.
      template_modes_.back() = next;
      mode_ = next;
      return true;
    }
    case TokenKind::kEndTag:
      if (token.tag == Tag::kTemplate) return in_head(token);
      return false;
    case TokenKind::kEof:
      // Without an open template there is nothing left to close, and returning true would hand in
      // the end of input again without end.
      if (!has_template()) return false;
      pop_until(Tag::kTemplate);
      formatting_.clear_to_marker();
      template_modes_.pop_back();
      reset_insertion_mode();
      // Each pass closes one template, the innermost, and the end of input comes round again for
      // those outside it.
      return true;
  }
  return false;
}

// Nothing is popped when the body ends, so content that turns up late can go on where the body
// left off, simply by returning to kInBody.
bool TreeBuilder::after_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) {
            // Formatting elements still in force are reopened first, so that the space lands
            // inside them as it would in the body.
            reconstruct_formatting();
            insert_characters(s);
          })) {
        return false;
      }
      break;
    case TokenKind::kComment:
      // Goes to the html element, behind the body, and not to the current node, which may still
      // lie within the body.
      insert_comment(token, open_.root());
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kHtml) {
        // With a context_ element, in fragment parsing, the tag is ignored and the mode stays.
        if (context_ == nullptr) mode_ = Mode::kAfterAfterBody;
        return false;
      }
      break;
    case TokenKind::kEof:
      return false;
  }
  mode_ = Mode::kInBody;
  return true;
}

bool TreeBuilder::in_frameset(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      insert_characters(only_space(token.data, arena_));
      return false;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kHtml:
          return in_body(token);
        // A nested frameset needs no change of mode; the stack alone records the depth.
        case Tag::kFrameset:
          insert_element(token);
          return false;
        case Tag::kFrame:
          insert_element(token);
          pop();
          return false;
        case Tag::kNoframes:
          return in_head(token);
        default:
          return false;
      }
    case TokenKind::kEndTag:
      if (token.tag == Tag::kFrameset) {
        // Only the root is open, so there is no frameset to close, and the root must stay.
        if (open_.size() == 1) return false;
        pop();
        if (!current_is(Tag::kFrameset)) mode_ = Mode::kAfterFrameset;
      }
      return false;
    default:
      return false;
  }
}

// Only white space, comments, noframes and the html tags have an effect here; other tokens are
// dropped and do not reopen the frameset.
bool TreeBuilder::after_frameset(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      insert_characters(only_space(token.data, arena_));
      return false;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kNoframes) return in_head(token);
      return false;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kHtml) mode_ = Mode::kAfterAfterFrameset;
      return false;
    default:
      return false;
  }
}

// Differs from after_body mainly in the place of comments, which now become children of the
// document, behind the html element. Other late content returns to the body in the same way.
bool TreeBuilder::after_after_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kDoctype:
      return in_body(token);
    case TokenKind::kCharacters:
      if (split_space(token, [this](std::string_view s) {
            reconstruct_formatting();
            insert_characters(s);
          })) {
        return false;
      }
      break;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      break;
    case TokenKind::kEof:
      return false;
    default:
      break;
  }
  mode_ = Mode::kInBody;
  return true;
}

// The last mode of a frameset page. Unlike after_after_body it has no way back to the body: tokens
// it does not name are dropped.
bool TreeBuilder::after_after_frameset(Token& token) {
  switch (token.kind) {
    case TokenKind::kComment:
      insert_comment(token, document_);
      return false;
    case TokenKind::kDoctype:
      return in_body(token);
    case TokenKind::kCharacters:
      insert_characters(only_space(token.data, arena_));
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kNoframes) return in_head(token);
      return false;
    default:
      return false;
  }
}

}  // namespace dc::html
