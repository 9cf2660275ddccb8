// The "in body" insertion mode
// (https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inbody).

#include <algorithm>
#include <array>
#include <cstdint>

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

// The sets of tags that "in body" treats alike, looked up once per tag in a table made from
// tag_sets.inc at compile time.
enum class Group : uint8_t {
  // Tags that no set claims, and tags beyond the tables. They are told apart by the switches on
  // the tag itself.
  kOther,
  kHeadStartTag,
  kClosesP,
  // This group and kMarker occur in both tables, with different handling for start and end tags.
  kHeading,
  kFormatting,
  kMarker,
  kReconstructingVoid,
  kParamSourceTrack,
  kIgnored,
  kBlockEndTag,
  kAdoptionEndTag,
};

// Only tags below kFirstDynamic have a table entry; group_of() answers for the rest.
constexpr size_t kKnownTags = static_cast<size_t>(Tag::kFirstDynamic);

// `classify` must be usable in constant expressions, because the tables are constexpr.
template <typename Classify>
constexpr std::array<Group, kKnownTags> group_table(Classify classify) {
  std::array<Group, kKnownTags> table{};
  for (size_t i = 0; i < kKnownTags; ++i) table[i] = classify(static_cast<Tag>(i));
  return table;
}

// The first matching set wins, so the order of the tests matters for a tag that is in more than
// one.
constexpr auto kStartGroups = group_table([](Tag t) {
  using namespace tag_sets;
  if (kHeadStartTags.contains(t)) return Group::kHeadStartTag;
  if (kClosesPStartTags.contains(t)) return Group::kClosesP;
  if (kHeadings.contains(t)) return Group::kHeading;
  if (kFormatting.contains(t)) return Group::kFormatting;
  if (kMarkerElements.contains(t)) return Group::kMarker;
  if (kReconstructingVoidElements.contains(t)) return Group::kReconstructingVoid;
  if (kParamSourceTrack.contains(t)) return Group::kParamSourceTrack;
  if (kIgnoredInBody.contains(t)) return Group::kIgnored;
  return Group::kOther;
});

constexpr auto kEndGroups = group_table([](Tag t) {
  using namespace tag_sets;
  if (kBlockEndTags.contains(t)) return Group::kBlockEndTag;
  if (kHeadings.contains(t)) return Group::kHeading;
  if (kAdoptionEndTags.contains(t)) return Group::kAdoptionEndTag;
  if (kMarkerElements.contains(t)) return Group::kMarker;
  return Group::kOther;
});

// The bounds check is needed because a token's tag can lie past the end of the table.
Group group_of(const std::array<Group, kKnownTags>& table, Tag tag) {
  auto i = static_cast<size_t>(tag);
  return i < kKnownTags ? table[i] : Group::kOther;
}

}  // namespace

// Returns false when the token is finished and true when it must be processed again, after the
// token or the mode has been changed.
bool TreeBuilder::in_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters: {
      std::string_view data = token.data;
      // Dropped before reconstruction, so a null character does not reopen formatting elements.
      if (data.size() == 1 && data[0] == '\0') return false;
      // Must come before the insertion, so that the text lands inside the recreated elements. In
      // <p><b>x</p>y the </p> pops the b but its list entry stays, and y gets a new b.
      reconstruct_formatting();
      insert_characters(data);
      if (frameset_ok_ && !all_space(data)) frameset_ok_ = false;
      return false;
    }
    case TokenKind::kComment:
      insert_comment(token);
      return false;
    case TokenKind::kDoctype:
      return false;
    case TokenKind::kStartTag:
      return in_body_start_tag(token);
    case TokenKind::kEndTag:
      return in_body_end_tag(token);
    case TokenKind::kEof:
      // At the end of input, templates still open are handled by the template rules first.
      if (!template_modes_.empty()) return in_template(token);
      return false;
  }
  return false;
}

// "A start tag": the branches of the in body mode's start tags, looked up by group (the tag
// sets of tag_sets.inc) and then by tag, each a function of its own, in the Standard's order.
bool TreeBuilder::in_body_start_tag(Token& token) {
  // Groups with a handler of their own return here; kOther falls through to the switch on the tag.
  switch (group_of(kStartGroups, token.tag)) {
    case Group::kHeadStartTag:
      return in_head(token);
    case Group::kClosesP:
      return start_closing_p(token);
    case Group::kHeading:
      return start_heading(token);
    case Group::kFormatting:
      return start_formatting(token);
    case Group::kMarker:
      return start_marker(token);
    case Group::kReconstructingVoid:
      return start_void(token);
    case Group::kParamSourceTrack:
      return start_param_source_track(token);
    case Group::kIgnored:
      return false;
    default:
      break;
  }
  switch (token.tag) {
    case Tag::kHtml:
      return start_html(token);
    case Tag::kBody:
      return start_body(token);
    case Tag::kFrameset:
      return start_frameset(token);
    case Tag::kPre:
    case Tag::kListing:
      return start_pre(token);
    case Tag::kForm:
      return start_form(token);
    case Tag::kLi:
      return start_li(token);
    case Tag::kDd:
    case Tag::kDt:
      return start_dd_dt(token);
    case Tag::kPlaintext:
      return start_plaintext(token);
    case Tag::kButton:
      return start_button(token);
    case Tag::kA:
      return start_a(token);
    case Tag::kNobr:
      return start_nobr(token);
    case Tag::kTable:
      return start_table(token);
    case Tag::kInput:
      return start_input(token);
    case Tag::kHr:
      return start_hr(token);
    case Tag::kImage:
      return start_image(token);
    case Tag::kTextarea:
      return start_textarea(token);
    case Tag::kXmp:
      return start_xmp(token);
    case Tag::kIframe:
      return start_iframe(token);
    case Tag::kNoembed:
      return start_raw_text(token);
    case Tag::kNoscript:
      // With scripting on, the content is kept as raw text; without it, the content is parsed as
      // ordinary elements.
      return options_.scripting ? start_raw_text(token) : start_other(token);
    case Tag::kSelect:
      return start_select(token);
    case Tag::kOption:
      return start_option(token);
    case Tag::kOptgroup:
      return start_optgroup(token);
    case Tag::kRb:
    case Tag::kRtc:
      return start_rb_rtc(token);
    case Tag::kRp:
    case Tag::kRt:
      return start_rp_rt(token);
    case Tag::kMath:
    case Tag::kSvg:
      return start_foreign(token);
    default:
      return start_other(token);
  }
}

inline bool TreeBuilder::start_html(Token& token) {
  // The tag makes no second html element; it can only add attributes the root lacks, and not even
  // those while a template is open.
  if (!has_template()) add_missing_attributes(open_.root(), token);
  return false;
}

inline bool TreeBuilder::start_body(Token& token) {
  Node* body = open_.second();
  // The body, when there is one, sits directly above the root. In a fragment there may be none,
  // and the tag is then ignored.
  if (body == nullptr || !body->is_html(Tag::kBody) || has_template()) return false;
  frameset_ok_ = false;
  add_missing_attributes(body, token);
  return false;
}

inline bool TreeBuilder::start_frameset(Token& token) {
  Node* body = open_.second();
  // A frameset can replace the body only while frameset_ok_ still holds, that is, before content
  // such as text other than white space has cleared it.
  if (body == nullptr || !body->is_html(Tag::kBody) || !frameset_ok_) return false;
  // Unlinking the body from the document does not take it off the stack, so both steps are needed.
  // With html, body, div open, the stack becomes html and then html, frameset.
  detach(body);
  pop_until_index(OpenElements::slot_of(body));
  insert_element(token);
  mode_ = Mode::kInFrameset;
  return false;
}

inline bool TreeBuilder::start_closing_p(Token& token) {
  // A p cannot contain these elements, so in <p>a<div> the p is closed and the div becomes its
  // sibling. Button scope keeps a p outside an open button from being closed.
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_heading(Token& token) {
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  // Only the current node is looked at: <h1><h2> closes the h1, while <h1><b><h2> nests. The
  // namespace test is there because a foreign element can carry the same tag.
  if (current()->ns == Namespace::kHtml && tag_sets::kHeadings.contains(current()->tag())) pop();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_pre(Token& token) {
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  insert_element(token);
  // Makes a newline directly after the start tag disappear, as the Standard asks.
  skip_newline_ = true;
  frameset_ok_ = false;
  return false;
}

inline bool TreeBuilder::start_form(Token& token) {
  // A form inside a form is ignored, and this is decided before the p is closed so that an ignored
  // tag changes nothing. Within a template, form_ is neither consulted nor set.
  if (form_ != nullptr && !has_template()) return false;
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  Node* form = insert_element(token);
  if (!has_template()) form_ = form;
  return false;
}

inline bool TreeBuilder::start_li(Token& token) {
  frameset_ok_ = false;
  int32_t li = open_.top_of(Tag::kLi);
  // li is itself special, so equal indexes mean that no other special element is above it. With ul
  // 2, li 3, div 4 the limit is 3 and the li closes; with ul 2, li 3, ul 4 it is 4 and the new li
  // nests.
  if (li >= 0 && li >= open_.top(kSpecialButAddressDivP)) {
    generate_implied_end_tags(Tag::kLi);
    pop_until(Tag::kLi);
  }
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_dd_dt(Token& token) {
  frameset_ok_ = false;
  int32_t dd = open_.top_of(Tag::kDd);
  int32_t dt = open_.top_of(Tag::kDt);
  int32_t top = std::max(dd, dt);
  // Works as for li, but the dd or dt nearer the top decides. The two indexes are equal only when
  // both are absent, which top >= 0 rules out.
  if (top >= 0 && top >= open_.top(kSpecialButAddressDivP)) {
    Tag found = top == dd ? Tag::kDd : Tag::kDt;
    generate_implied_end_tags(found);
    pop_until(found);
  }
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_plaintext(Token& token) {
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  insert_element(token);
  // The tokenizer has no way out of this state, so the rest of the input becomes text.
  tokenizer_.set_state(Tokenizer::State::kPlaintext);
  return false;
}

inline bool TreeBuilder::start_button(Token& token) {
  // Buttons do not nest: one in scope is closed before the new one opens.
  if (open_.in_scope(Tag::kButton, kScopeDefault)) {
    generate_implied_end_tags();
    pop_until(Tag::kButton);
  }
  reconstruct_formatting();
  insert_element(token);
  frameset_ok_ = false;
  return false;
}

inline bool TreeBuilder::start_a(Token& token) {
  // An <a> still open after the last marker is ended as if </a> had been read, since links do not
  // nest.
  if (int32_t open_a = formatting_.last_index_of(Tag::kA); open_a >= 0) {
    Node* e = formatting_.at(static_cast<size_t>(open_a));
    Token end;
    end.kind = TokenKind::kEndTag;
    end.tag = Tag::kA;
    end.name = "a";
    // A false result means the agency left the tag to the general end tag rules.
    if (!adoption_agency(end)) any_other_end_tag(end);
    // The agency may have removed or moved entries, so the index found before the call cannot be
    // reused. Both the list and the stack must lose the old link, or the reconstruction below
    // could bring it back around the new one.
    int32_t still = formatting_.index_of(e);
    if (still >= 0) formatting_.remove_at(still);
    remove_from_stack(e);
  }
  reconstruct_formatting();
  formatting_.push(insert_element(token));
  return false;
}

inline bool TreeBuilder::start_formatting(Token& token) {
  reconstruct_formatting();
  // The list holds the very node that is on the stack, which later look-ups compare by pointer.
  formatting_.push(insert_element(token));
  return false;
}

inline bool TreeBuilder::start_nobr(Token& token) {
  // Runs before the scope test, so that a nobr recreated here is found and closed too. The second
  // call below reopens what closing it took off the stack.
  reconstruct_formatting();
  if (open_.in_scope(Tag::kNobr, kScopeDefault)) {
    Token end;
    end.kind = TokenKind::kEndTag;
    end.tag = Tag::kNobr;
    end.name = "nobr";
    if (!adoption_agency(end)) any_other_end_tag(end);
    reconstruct_formatting();
  }
  formatting_.push(insert_element(token));
  return false;
}

inline bool TreeBuilder::start_marker(Token& token) {
  reconstruct_formatting();
  insert_element(token);
  // Pushed after the insertion, so that formatting outside the element is not reopened within it.
  // The matching end tag clears the list back to this marker.
  formatting_.push_marker();
  frameset_ok_ = false;
  return false;
}

inline bool TreeBuilder::start_table(Token& token) {
  // In quirks mode an open p stays open and the table goes inside it.
  if (quirks_ != dom::QuirksMode::kQuirks && open_.in_scope(Tag::kP, kScopeButton)) close_p();
  insert_element(token);
  frameset_ok_ = false;
  mode_ = Mode::kInTable;
  return false;
}

inline bool TreeBuilder::start_void(Token& token) {
  reconstruct_formatting();
  insert_element(token);
  // Void elements have no content, so the element leaves the stack at once whether or not the tag
  // was self-closing.
  pop();
  frameset_ok_ = false;
  return false;
}

inline bool TreeBuilder::start_input(Token& token) {
  // With a select as the fragment's context the tag is dropped; with a select on the stack, that
  // select is closed and the input follows it.
  if (context_is(Tag::kSelect)) return false;
  if (open_.in_scope(Tag::kSelect, kScopeDefault)) pop_until(Tag::kSelect);
  reconstruct_formatting();
  insert_element(token);
  pop();
  // Relies on insert_element() leaving the attributes in the token. type="HIDDEN" keeps
  // frameset_ok_ as it is, while a missing type clears it.
  std::optional<std::string_view> type = token_attribute(token, "type");
  if (!type || !ascii_iequal(*type, "hidden")) frameset_ok_ = false;
  return false;
}

// Unlike start_void(), this neither reopens formatting elements nor touches frameset_ok_.
inline bool TreeBuilder::start_param_source_track(Token& token) {
  insert_element(token);
  pop();
  return false;
}

inline bool TreeBuilder::start_hr(Token& token) {
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  // Inside a select this closes an open option and optgroup, so the hr becomes a separator between
  // them.
  if (open_.in_scope(Tag::kSelect, kScopeDefault)) generate_implied_end_tags();
  insert_element(token);
  pop();
  frameset_ok_ = false;
  return false;
}

inline bool TreeBuilder::start_image(Token& token) {
  // Tag and name must change together. Returning true sends the token round again as an <img>.
  token.tag = Tag::kImg;
  token.name = "img";
  return true;
}

inline bool TreeBuilder::start_textarea(Token& token) {
  insert_element(token);
  skip_newline_ = true;
  tokenizer_.set_state(Tokenizer::State::kRcdata);
  // The mode must be saved before it is overwritten below, or the end of the text would lead back
  // to kText.
  original_mode_ = mode_;
  frameset_ok_ = false;
  mode_ = Mode::kText;
  return false;
}

inline bool TreeBuilder::start_xmp(Token& token) {
  if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
  reconstruct_formatting();
  frameset_ok_ = false;
  raw_text(token, Tokenizer::State::kRawtext);
  return false;
}

inline bool TreeBuilder::start_iframe(Token& token) {
  // <iframe> rules out a later frameset; <noembed> and <noscript>, which use start_raw_text(), do
  // not.
  frameset_ok_ = false;
  raw_text(token, Tokenizer::State::kRawtext);
  return false;
}

inline bool TreeBuilder::start_raw_text(Token& token) {
  raw_text(token, Tokenizer::State::kRawtext);
  return false;
}

inline bool TreeBuilder::start_select(Token& token) {
  if (context_is(Tag::kSelect)) return false;
  // A second <select> acts as the end tag of the first and creates no element.
  if (open_.in_scope(Tag::kSelect, kScopeDefault)) {
    pop_until(Tag::kSelect);
    return false;
  }
  reconstruct_formatting();
  insert_element(token);
  frameset_ok_ = false;
  return false;
}

inline bool TreeBuilder::start_option(Token& token) {
  if (open_.in_scope(Tag::kSelect, kScopeDefault)) {
    // The optgroup is exempt, so a preceding option closes while its group stays open for the new
    // one.
    generate_implied_end_tags(Tag::kOptgroup);
  } else if (current_is(Tag::kOption)) {
    pop();
  }
  reconstruct_formatting();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_optgroup(Token& token) {
  if (open_.in_scope(Tag::kSelect, kScopeDefault)) {
    // No exemption here: an open option and its optgroup both close, as groups do not nest.
    generate_implied_end_tags();
  } else if (current_is(Tag::kOption)) {
    pop();
  }
  reconstruct_formatting();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_rb_rtc(Token& token) {
  if (open_.in_scope(Tag::kRuby, kScopeDefault)) generate_implied_end_tags();
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_rp_rt(Token& token) {
  // rtc is exempt, so an rt or rp can sit inside it, whereas a new rb or rtc closes it.
  if (open_.in_scope(Tag::kRuby, kScopeDefault)) generate_implied_end_tags(Tag::kRtc);
  insert_element(token);
  return false;
}

inline bool TreeBuilder::start_foreign(Token& token) {
  reconstruct_formatting();
  Namespace ns = token.tag == Tag::kMath ? Namespace::kMathMl : Namespace::kSvg;
  // Must precede the insertion, which builds the element from the token's attributes.
  adjust_foreign_attributes(token, ns);
  insert_element(token, ns);
  if (token.self_closing) pop();
  return false;
}

inline bool TreeBuilder::start_other(Token& token) {
  reconstruct_formatting();
  insert_element(token);
  return false;
}

bool TreeBuilder::in_body_end_tag(Token& token) {
  Tag tag = token.tag;
  switch (group_of(kEndGroups, tag)) {
    case Group::kBlockEndTag:
      // An end tag without a matching element in scope is ignored. Otherwise everything above that
      // element is popped along with it.
      if (!open_.in_scope(tag, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(tag);
      return false;
    case Group::kHeading: {
      int32_t top = -1;
      // An end tag of one level closes a heading of another, so <h1>a</h2> ends the h1. The
      // highest index of the six is the innermost open heading.
      for (Tag h : {Tag::kH1, Tag::kH2, Tag::kH3, Tag::kH4, Tag::kH5, Tag::kH6}) {
        top = std::max(top, open_.top_of(h));
      }
      // A scope boundary above the heading shields it: with h1 at 2 and a td at 6, the end tag is
      // ignored.
      if (top < 0 || top < open_.top(kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until_index(top);
      return false;
    }
    case Group::kAdoptionEndTag:
      if (!adoption_agency(token)) any_other_end_tag(token);
      return false;
    case Group::kMarker:
      if (!open_.in_scope(tag, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(tag);
      // Drops the formatting elements opened inside, together with the marker, so that they are
      // not reopened after the element.
      formatting_.clear_to_marker();
      return false;
    default:
      break;
  }
  switch (tag) {
    case Tag::kTemplate:
      return in_head(token);
    case Tag::kBody:
      if (!open_.in_scope(Tag::kBody, kScopeDefault)) return false;
      // Only the mode changes; the body stays on the stack.
      mode_ = Mode::kAfterBody;
      return false;
    case Tag::kHtml:
      if (!open_.in_scope(Tag::kBody, kScopeDefault)) return false;
      mode_ = Mode::kAfterBody;
      // Acts as </body> first, then has the same token processed again in the new mode.
      return true;
    case Tag::kForm:
      if (!has_template()) {
        Node* node = form_;
        // Cleared even when the tag is ignored below, so a later <form> can open.
        form_ = nullptr;
        if (node == nullptr || !open_.node_in_scope(node, kScopeDefault)) return false;
        generate_implied_end_tags();
        // Takes out the form alone, without popping what is above it: html, body, form, div
        // becomes html, body, div.
        remove_from_stack(node);
        return false;
      }
      if (!open_.in_scope(Tag::kForm, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(Tag::kForm);
      return false;
    case Tag::kP:
      // A stray </p> still yields an empty p, which close_p() then closes.
      if (!open_.in_scope(Tag::kP, kScopeButton)) insert_html(Tag::kP);
      close_p();
      return false;
    case Tag::kLi:
      // List item scope is narrower than the default one, so an </li> in a nested list cannot
      // close an item of the outer list.
      if (!open_.in_scope(Tag::kLi, kScopeListItem)) return false;
      generate_implied_end_tags(Tag::kLi);
      pop_until(Tag::kLi);
      return false;
    case Tag::kDd:
    case Tag::kDt:
      if (!open_.in_scope(token.tag, kScopeDefault)) return false;
      generate_implied_end_tags(token.tag);
      pop_until(token.tag);
      return false;
    case Tag::kBr:
      // </br> is turned into a <br> without attributes; the tag is already right, so only the kind
      // changes.
      token.kind = TokenKind::kStartTag;
      token.attributes.clear();
      return true;
    default:
      break;
  }
  any_other_end_tag(token);
  return false;
}

void TreeBuilder::any_other_end_tag(const Token& token) {
  // The topmost HTML element of that name closes if no special element is above it.
  int32_t index = open_.top_of(token.tag);
  // The comparison is strict, so an element that is itself special can still close. With span 3
  // and div 4, </span> is ignored; with span 3 and i 4, both are popped.
  if (index < 0 || open_.top(kSpecial) > index) return;
  generate_implied_end_tags(token.tag);
  pop_until_index(index);
}

}  // namespace dc::html
