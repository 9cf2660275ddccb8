// The table insertion modes: in table, in table text, in caption, in column group, in table
// body, in row and in cell.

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

// Handles tokens while a table or one of its parts is open, with one method for each insertion
// mode. A result of false means the token is used up; true means the same token must go through
// again under the mode_ now set, so missing or unclosed levels are repaired one step at a time.
// Row and section handlers pass what they don't treat to in_table, caption and cell handlers to
// in_body. Closing a table, section, row or caption first checks that it is in table scope, and
// drops the token if not.
bool TreeBuilder::in_table(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      if (current()->ns == Namespace::kHtml &&
          tag_sets::kTableTextTargets.contains(current()->tag())) {
        pending_table_text_.clear();
        pending_table_text_dirty_ = false;
        // in_table also runs on behalf of in_row and in_table_body, with mode_ still theirs, so
        // the mode saved here may be any of these and not just "in table".
        original_mode_ = mode_;
        mode_ = Mode::kInTableText;
        return true;
      }
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      switch (token.tag) {
        case Tag::kCaption:
          clear_to_context(tag_sets::kTableContext);
          // The marker fences off formatting elements opened before the caption; in_caption clears
          // back to it when the caption closes.
          formatting_.push_marker();
          insert_element(token);
          mode_ = Mode::kInCaption;
          return false;
        case Tag::kColgroup:
          clear_to_context(tag_sets::kTableContext);
          insert_element(token);
          mode_ = Mode::kInColumnGroup;
          return false;
        case Tag::kCol:
          clear_to_context(tag_sets::kTableContext);
          // A <col> needs a column group around it, so one is made and the token goes round again:
          // in_column_group then inserts the <col> itself.
          insert_html(Tag::kColgroup);
          mode_ = Mode::kInColumnGroup;
          return true;
        case Tag::kTbody:
        case Tag::kTfoot:
        case Tag::kThead:
          clear_to_context(tag_sets::kTableContext);
          insert_element(token);
          mode_ = Mode::kInTableBody;
          return false;
        case Tag::kTd:
        case Tag::kTh:
        case Tag::kTr:
          clear_to_context(tag_sets::kTableContext);
          // For <table><td> this makes the tbody, in_table_body then makes the tr, and in_row at
          // last inserts the td, so one token takes three passes.
          insert_html(Tag::kTbody);
          mode_ = Mode::kInTableBody;
          return true;
        case Tag::kTable:
          if (!open_.in_scope(Tag::kTable, kScopeTable)) return false;
          // A <table> directly inside a table closes the open one first. The mode is then worked
          // out afresh from what is left on the stack, and the new tag is handled there.
          pop_until(Tag::kTable);
          reset_insertion_mode();
          return true;
        case Tag::kStyle:
        case Tag::kScript:
        case Tag::kTemplate:
          return in_head(token);
        case Tag::kInput: {
          std::optional<std::string_view> type = token_attribute(token, "type");
          // Only a hidden input may stay inside the table. The break leads out of both switches to
          // the foster parenting path below, as for other misplaced content.
          if (!type || !ascii_iequal(*type, "hidden")) break;
          insert_element(token);
          pop();
          return false;
        }
        case Tag::kForm:
          // A form is taken only when no template is open and no other form is current. It is
          // popped at once, so it gets no children here, but form_ goes on pointing to it.
          if (has_template() || form_ != nullptr) return false;
          form_ = insert_element(token);
          pop();
          return false;
        default:
          break;
      }
      break;
    case TokenKind::kEndTag:
      switch (token.tag) {
        case Tag::kTable:
          if (!open_.in_scope(Tag::kTable, kScopeTable)) return false;
          pop_until(Tag::kTable);
          reset_insertion_mode();
          return false;
        case Tag::kTemplate:
          return in_head(token);
        default:
          if (tag_sets::kIgnoredInTableEndTags.contains(token.tag)) return false;
          break;
      }
      break;
    case TokenKind::kEof:
      return in_body(token);
  }
  // Anything else is handled as body content with foster parenting on, so for <table><b> place_for
  // puts the b in front of the table. The flag must be down again before returning, or later nodes
  // that belong in the table would be moved out too.
  foster_parenting_ = true;
  bool again = in_body(token);
  foster_parenting_ = false;
  return again;
}

bool TreeBuilder::in_table_text(Token& token) {
  if (token.kind == TokenKind::kCharacters) {
    if (token.data.size() == 1 && token.data[0] == '\0') return false;
    pending_table_text_.push_back(token.data);
    // One run with anything but whitespace marks the whole batch: pieces " ", "x", " " are then
    // all moved out of the table together, in order.
    if (!all_space(token.data)) pending_table_text_dirty_ = true;
    return false;
  }
  // The first token that is not text ends the batch. Only now is it known whether the text may
  // stay in the table.
  if (pending_table_text_dirty_) {
    foster_parenting_ = true;
    for (std::string_view s : pending_table_text_) {
      // Open formatting elements are rebuilt before each piece, as body text would have it, and
      // with the flag set they too land outside the table.
      reconstruct_formatting();
      insert_characters(s);
    }
    foster_parenting_ = false;
    frameset_ok_ = false;
  } else {
    // Whitespace alone goes in where it stands, with foster parenting off.
    for (std::string_view s : pending_table_text_) insert_characters(s);
  }
  pending_table_text_.clear();
  mode_ = original_mode_;
  // The token that ended the text has not been handled yet, so it goes round again in the mode
  // restored here.
  return true;
}

// Only the tokens that close the caption reach the shared steps at the end; the rest return early.
// The caption's own end tag is used up by closing it, while a table part's start tag or </table>
// must be seen again by in_table.
bool TreeBuilder::in_caption(Token& token) {
  bool reprocess = false;
  if (token.kind == TokenKind::kEndTag && token.tag == Tag::kCaption) {
    reprocess = false;
  } else if ((token.kind == TokenKind::kStartTag &&
              tag_sets::kTablePartStartTags.contains(token.tag)) ||
             (token.kind == TokenKind::kEndTag && token.tag == Tag::kTable)) {
    reprocess = true;
  } else if (token.kind == TokenKind::kEndTag &&
             tag_sets::kIgnoredInCaptionEndTags.contains(token.tag)) {
    return false;
  } else {
    return in_body(token);
  }
  if (!open_.in_scope(Tag::kCaption, kScopeTable)) return false;
  generate_implied_end_tags();
  pop_until(Tag::kCaption);
  // Drops the formatting entries made inside the caption, together with the marker in_table
  // pushed, so they are not reopened after it.
  formatting_.clear_to_marker();
  mode_ = Mode::kInTable;
  return reprocess;
}

bool TreeBuilder::in_column_group(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters:
      // The callback puts whitespace into the column group; a false result falls through to the
      // steps that close the group.
      if (split_space(token, [this](std::string_view s) { insert_characters(s); })) return false;
      break;
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      if (token.tag == Tag::kHtml) return in_body(token);
      if (token.tag == Tag::kCol) {
        insert_element(token);
        // A col never holds children, so it leaves the stack right after insertion, which is also
        // why </col> can be ignored below.
        pop();
        return false;
      }
      if (token.tag == Tag::kTemplate) return in_head(token);
      break;
    case TokenKind::kEndTag:
      if (token.tag == Tag::kColgroup) {
        if (!current_is(Tag::kColgroup)) return false;
        pop();
        mode_ = Mode::kInTable;
        return false;
      }
      if (token.tag == Tag::kCol) return false;
      if (token.tag == Tag::kTemplate) return in_head(token);
      break;
    case TokenKind::kEof:
      return in_body(token);
  }
  // Everything left over implies the end of the group and is retried in the table. If the current
  // node is something else, there is no group to close and the token is dropped.
  if (!current_is(Tag::kColgroup)) return false;
  pop();
  mode_ = Mode::kInTable;
  return true;
}

bool TreeBuilder::in_table_body(Token& token) {
  const TagSet& context = tag_sets::kTableBodyContext;
  if (token.kind == TokenKind::kStartTag) {
    switch (token.tag) {
      case Tag::kTr:
        clear_to_context(context);
        insert_element(token);
        mode_ = Mode::kInRow;
        return false;
      case Tag::kTh:
      case Tag::kTd:
        clear_to_context(context);
        insert_html(Tag::kTr);
        mode_ = Mode::kInRow;
        return true;
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
        // Without an open section the clear and pop below would remove an element that is not a
        // section, so the token is dropped instead.
        if (!open_.in_scope(Tag::kTbody, kScopeTable) &&
            !open_.in_scope(Tag::kThead, kScopeTable) &&
            !open_.in_scope(Tag::kTfoot, kScopeTable)) {
          return false;
        }
        clear_to_context(context);
        // After the clear the section itself is the current node, so a single pop closes it.
        pop();
        mode_ = Mode::kInTable;
        return true;
      default:
        break;
    }
  } else if (token.kind == TokenKind::kEndTag) {
    switch (token.tag) {
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
        if (!open_.in_scope(token.tag, kScopeTable)) return false;
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTable;
        return false;
      case Tag::kTable:
        if (!open_.in_scope(Tag::kTbody, kScopeTable) &&
            !open_.in_scope(Tag::kThead, kScopeTable) &&
            !open_.in_scope(Tag::kTfoot, kScopeTable)) {
          return false;
        }
        clear_to_context(context);
        pop();
        mode_ = Mode::kInTable;
        return true;
      default:
        if (tag_sets::kIgnoredInTableBodyEndTags.contains(token.tag)) return false;
        break;
    }
  }
  return in_table(token);
}

bool TreeBuilder::in_row(Token& token) {
  if (token.kind == TokenKind::kStartTag) {
    switch (token.tag) {
      case Tag::kTh:
      case Tag::kTd:
        clear_to_context(tag_sets::kTableRowContext);
        insert_element(token);
        mode_ = Mode::kInCell;
        // Pushed for each cell, so that in_cell can clear just the formatting entries made within
        // it.
        formatting_.push_marker();
        return false;
      case Tag::kCaption:
      case Tag::kCol:
      case Tag::kColgroup:
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
      case Tag::kTr:
        // With a row open this closes it and retries the tag in the section; with none it returns
        // false, which drops the tag.
        return close_row();
      default:
        break;
    }
  } else if (token.kind == TokenKind::kEndTag) {
    switch (token.tag) {
      case Tag::kTr:
        // The result is ignored because </tr> is used up whether or not a row was open.
        close_row();
        return false;
      case Tag::kTable:
        return close_row();
      case Tag::kTbody:
      case Tag::kTfoot:
      case Tag::kThead:
        // Checked before the row is touched: a </thead> inside a tbody must not close the row.
        // When it matches, in_table_body closes the section on the next pass.
        if (!open_.in_scope(token.tag, kScopeTable)) return false;
        return close_row();
      default:
        if (tag_sets::kIgnoredInRowEndTags.contains(token.tag)) return false;
        break;
    }
  }
  return in_table(token);
}

// Returns whether a row was open and is now closed, which callers pass on as their wish to see the
// token again.
bool TreeBuilder::close_row() {
  if (!open_.in_scope(Tag::kTr, kScopeTable)) return false;
  clear_to_context(tag_sets::kTableRowContext);
  pop();
  mode_ = Mode::kInTableBody;
  return true;
}

bool TreeBuilder::in_cell(Token& token) {
  if (token.kind == TokenKind::kEndTag) {
    switch (token.tag) {
      case Tag::kTd:
      case Tag::kTh:
        // The end tag must name a cell that is in scope, so </th> inside a lone td is ignored.
        if (!open_.in_scope(token.tag, kScopeTable)) return false;
        generate_implied_end_tags();
        pop_until(token.tag);
        formatting_.clear_to_marker();
        mode_ = Mode::kInRow;
        return false;
      default:
        if (tag_sets::kIgnoredInCellEndTags.contains(token.tag)) return false;
        if (tag_sets::kCellClosingEndTags.contains(token.tag)) {
          if (!open_.in_scope(token.tag, kScopeTable)) return false;
          // An end tag such as </tr> closes just the cell here; the retried token then closes the
          // row in in_row.
          close_cell();
          return true;
        }
        break;
    }
  } else if (token.kind == TokenKind::kStartTag &&
             tag_sets::kTablePartStartTags.contains(token.tag)) {
    if (!open_.in_scope(Tag::kTd, kScopeTable) && !open_.in_scope(Tag::kTh, kScopeTable))
      return false;
    close_cell();
    return true;
  }
  return in_body(token);
}

}  // namespace dc::html
