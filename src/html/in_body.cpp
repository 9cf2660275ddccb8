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
  kOther,
  kHeadStartTag,
  kClosesP,
  kHeading,
  kFormatting,
  kMarker,
  kReconstructingVoid,
  kParamSourceTrack,
  kIgnored,
  kBlockEndTag,
  kAdoptionEndTag,
};

constexpr size_t kKnownTags = static_cast<size_t>(Tag::kFirstDynamic);

template <typename Classify>
constexpr std::array<Group, kKnownTags> group_table(Classify classify) {
  std::array<Group, kKnownTags> table{};
  for (size_t i = 0; i < kKnownTags; ++i) table[i] = classify(static_cast<Tag>(i));
  return table;
}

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

Group group_of(const std::array<Group, kKnownTags>& table, Tag tag) {
  auto i = static_cast<size_t>(tag);
  return i < kKnownTags ? table[i] : Group::kOther;
}

}  // namespace

bool TreeBuilder::in_body(Token& token) {
  switch (token.kind) {
    case TokenKind::kCharacters: {
      std::string_view data = token.data;
      if (data.size() == 1 && data[0] == '\0') return false;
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
      if (!template_modes_.empty()) return in_template(token);
      return false;
  }
  return false;
}

bool TreeBuilder::in_body_start_tag(Token& token) {
  Tag tag = token.tag;
  switch (group_of(kStartGroups, tag)) {
    case Group::kHeadStartTag:
      return in_head(token);
    case Group::kClosesP:
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      return false;
    case Group::kHeading:
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      if (current()->ns == Namespace::kHtml && tag_sets::kHeadings.contains(current()->tag)) pop();
      insert_element(token);
      return false;
    case Group::kFormatting:
      reconstruct_formatting();
      formatting_.push(insert_element(token));
      return false;
    case Group::kMarker:
      reconstruct_formatting();
      insert_element(token);
      formatting_.push_marker();
      frameset_ok_ = false;
      return false;
    case Group::kReconstructingVoid:
      reconstruct_formatting();
      insert_element(token);
      pop();
      frameset_ok_ = false;
      return false;
    case Group::kParamSourceTrack:
      insert_element(token);
      pop();
      return false;
    case Group::kIgnored:
      return false;
    default:
      break;
  }
  switch (tag) {
    case Tag::kHtml:
      if (!has_template()) add_missing_attributes(open_.root(), token);
      return false;
    case Tag::kBody: {
      Node* body = open_.second();
      if (body == nullptr || !body->is_html(Tag::kBody) || has_template()) return false;
      frameset_ok_ = false;
      add_missing_attributes(body, token);
      return false;
    }
    case Tag::kFrameset: {
      Node* body = open_.second();
      if (body == nullptr || !body->is_html(Tag::kBody) || !frameset_ok_) return false;
      detach(body);
      pop_until_index(OpenElements::slot_of(body));
      insert_element(token);
      mode_ = Mode::kInFrameset;
      return false;
    }
    case Tag::kPre:
    case Tag::kListing:
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      skip_newline_ = true;
      frameset_ok_ = false;
      return false;
    case Tag::kForm:
      if (form_ != nullptr && !has_template()) return false;
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      {
        Node* form = insert_element(token);
        if (!has_template()) form_ = form;
      }
      return false;
    case Tag::kLi: {
      frameset_ok_ = false;
      int32_t li = open_.top_of(Tag::kLi);
      if (li >= 0 && li >= open_.top(kSpecialButAddressDivP)) {
        generate_implied_end_tags(Tag::kLi);
        pop_until(Tag::kLi);
      }
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      return false;
    }
    case Tag::kDd:
    case Tag::kDt: {
      frameset_ok_ = false;
      int32_t dd = open_.top_of(Tag::kDd);
      int32_t dt = open_.top_of(Tag::kDt);
      int32_t top = std::max(dd, dt);
      if (top >= 0 && top >= open_.top(kSpecialButAddressDivP)) {
        Tag found = top == dd ? Tag::kDd : Tag::kDt;
        generate_implied_end_tags(found);
        pop_until(found);
      }
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      return false;
    }
    case Tag::kPlaintext:
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      tokenizer_.set_state(Tokenizer::State::kPlaintext);
      return false;
    case Tag::kButton:
      if (open_.in_scope(Tag::kButton, kScopeDefault)) {
        generate_implied_end_tags();
        pop_until(Tag::kButton);
      }
      reconstruct_formatting();
      insert_element(token);
      frameset_ok_ = false;
      return false;
    case Tag::kA: {
      if (int32_t open_a = formatting_.last_index_of(Tag::kA); open_a >= 0) {
        Node* e = formatting_.at(static_cast<size_t>(open_a));
        Token end;
        end.kind = TokenKind::kEndTag;
        end.tag = Tag::kA;
        end.name = "a";
        if (!adoption_agency(end)) any_other_end_tag(end);
        int32_t still = formatting_.index_of(e);
        if (still >= 0) formatting_.remove_at(still);
        remove_from_stack(e);
      }
      reconstruct_formatting();
      formatting_.push(insert_element(token));
      return false;
    }
    case Tag::kNobr:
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
    case Tag::kTable:
      if (quirks_ != dom::QuirksMode::kQuirks && open_.in_scope(Tag::kP, kScopeButton)) close_p();
      insert_element(token);
      frameset_ok_ = false;
      mode_ = Mode::kInTable;
      return false;
    case Tag::kInput: {
      if (context_is(Tag::kSelect)) return false;
      if (open_.in_scope(Tag::kSelect, kScopeDefault)) pop_until(Tag::kSelect);
      reconstruct_formatting();
      insert_element(token);
      pop();
      std::optional<std::string_view> type = token_attribute(token, "type");
      if (!type || !ascii_iequal(*type, "hidden")) frameset_ok_ = false;
      return false;
    }
    case Tag::kHr:
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      if (open_.in_scope(Tag::kSelect, kScopeDefault)) generate_implied_end_tags();
      insert_element(token);
      pop();
      frameset_ok_ = false;
      return false;
    case Tag::kImage:
      token.tag = Tag::kImg;
      token.name = "img";
      return true;
    case Tag::kTextarea:
      insert_element(token);
      skip_newline_ = true;
      tokenizer_.set_state(Tokenizer::State::kRcdata);
      original_mode_ = mode_;
      frameset_ok_ = false;
      mode_ = Mode::kText;
      return false;
    case Tag::kXmp:
      if (open_.in_scope(Tag::kP, kScopeButton)) close_p();
      reconstruct_formatting();
      frameset_ok_ = false;
      raw_text(token, Tokenizer::State::kRawtext);
      return false;
    case Tag::kIframe:
      frameset_ok_ = false;
      raw_text(token, Tokenizer::State::kRawtext);
      return false;
    case Tag::kNoembed:
      raw_text(token, Tokenizer::State::kRawtext);
      return false;
    case Tag::kNoscript:
      if (options_.scripting) {
        raw_text(token, Tokenizer::State::kRawtext);
        return false;
      }
      break;
    case Tag::kSelect:
      if (context_is(Tag::kSelect)) return false;
      if (open_.in_scope(Tag::kSelect, kScopeDefault)) {
        pop_until(Tag::kSelect);
        return false;
      }
      reconstruct_formatting();
      insert_element(token);
      frameset_ok_ = false;
      return false;
    case Tag::kOption:
      if (open_.in_scope(Tag::kSelect, kScopeDefault)) {
        generate_implied_end_tags(Tag::kOptgroup);
      } else if (current_is(Tag::kOption)) {
        pop();
      }
      reconstruct_formatting();
      insert_element(token);
      return false;
    case Tag::kOptgroup:
      if (open_.in_scope(Tag::kSelect, kScopeDefault)) {
        generate_implied_end_tags();
      } else if (current_is(Tag::kOption)) {
        pop();
      }
      reconstruct_formatting();
      insert_element(token);
      return false;
    case Tag::kRb:
    case Tag::kRtc:
      if (open_.in_scope(Tag::kRuby, kScopeDefault)) generate_implied_end_tags();
      insert_element(token);
      return false;
    case Tag::kRp:
    case Tag::kRt:
      if (open_.in_scope(Tag::kRuby, kScopeDefault)) generate_implied_end_tags(Tag::kRtc);
      insert_element(token);
      return false;
    case Tag::kMath:
    case Tag::kSvg: {
      reconstruct_formatting();
      Namespace ns = token.tag == Tag::kMath ? Namespace::kMathMl : Namespace::kSvg;
      adjust_foreign_attributes(token, ns);
      insert_element(token, ns);
      if (token.self_closing) pop();
      return false;
    }
    default:
      break;
  }
  reconstruct_formatting();
  insert_element(token);
  return false;
}

bool TreeBuilder::in_body_end_tag(Token& token) {
  Tag tag = token.tag;
  switch (group_of(kEndGroups, tag)) {
    case Group::kBlockEndTag:
      if (!open_.in_scope(tag, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(tag);
      return false;
    case Group::kHeading: {
      int32_t top = -1;
      for (Tag h : {Tag::kH1, Tag::kH2, Tag::kH3, Tag::kH4, Tag::kH5, Tag::kH6}) {
        top = std::max(top, open_.top_of(h));
      }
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
      mode_ = Mode::kAfterBody;
      return false;
    case Tag::kHtml:
      if (!open_.in_scope(Tag::kBody, kScopeDefault)) return false;
      mode_ = Mode::kAfterBody;
      return true;
    case Tag::kForm:
      if (!has_template()) {
        Node* node = form_;
        form_ = nullptr;
        if (node == nullptr || !open_.node_in_scope(node, kScopeDefault)) return false;
        generate_implied_end_tags();
        remove_from_stack(node);
        return false;
      }
      if (!open_.in_scope(Tag::kForm, kScopeDefault)) return false;
      generate_implied_end_tags();
      pop_until(Tag::kForm);
      return false;
    case Tag::kP:
      if (!open_.in_scope(Tag::kP, kScopeButton)) insert_html(Tag::kP);
      close_p();
      return false;
    case Tag::kLi:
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
  if (index < 0 || open_.top(kSpecial) > index) return;
  generate_implied_end_tags(token.tag);
  pop_until_index(index);
}

}  // namespace dc::html
