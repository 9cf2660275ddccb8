#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "html/arena.h"
#include "html/document_builder.h"
#include "html/formatting_elements.h"
#include "html/node.h"
#include "html/open_elements.h"
#include "html/tag_sets.h"
#include "html/tokenizer.h"

namespace dc::html {

// The HTML Standard's tree construction stage
// (https://html.spec.whatwg.org/multipage/parsing.html#tree-construction) for a whole document or a
// fragment, fed by the Tokenizer. Its parts are split by concern as in browsers' parsers: the
// stack of open elements and its scope checks (OpenElements, open_elements.h), the list of active
// formatting elements (FormattingElements, formatting_elements.h), the steps that copy its
// entries (reconstruction and the adoption agency, adoption_agency.cpp), creating and inserting
// nodes with foster parenting (insertion.cpp), the insertion modes (in_body.cpp, in_table.cpp,
// insertion_modes.cpp), foreign content (foreign_content.cpp), and the token loop
// (tree_builder.cpp). The element lists the steps name are data, in tag_sets.inc.
//
// Linear time and bounded work on every input: the stack's steps take constant time
// (OpenElements), the list of active formatting elements is bounded (FormattingElements),
// copies share their original's attributes, and the elements that reconstruction and the
// adoption agency may create are capped in proportion to the input (clone_budget), since the
// Standard's own tree for some pages holds dozens of copies for every paragraph.
class TreeBuilder {
 public:
  TreeBuilder(std::string_view input, dom::Arena& arena, const dom::ParseOptions& options);

  // Makes this a fragment parse (the HTML fragment parsing algorithm,
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-html-fragments) for a context
  // element of that namespace and local name; call before run().
  void set_fragment_context(dom::Namespace ns, std::string_view name);
  // Parses the whole input and returns the document node (for a fragment: holding the html
  // root whose children are the fragment).
  dom::Node* run();
  // Where run() was cut short (dom::Arena::Exhausted): the document node as built so far,
  // its elements taken off the stack of open elements without the steps that would follow.
  dom::Node* document_node();
  dom::QuirksMode quirks_mode() const { return quirks_; }
  size_t elements_created() const { return stats_.elements_created; }
  // Attributes the elements carry, shared ones counted for each element that shares them.
  size_t attributes_created() const { return attributes_created_; }
  const dom::ParseStats& stats() const { return stats_; }

  // The copies that reconstructing the active formatting elements and the adoption agency may
  // make in all, by weight (one for a copy, one for each attribute it shares, since whatever
  // reads the tree sees them on every copy): kCloneFloor, and one more for every
  // kInputBytesPerClone bytes of input. The Standard recreates up to
  // FormattingElements::kMaxEntries elements for every paragraph that follows a run of unclosed
  // formatting elements: a page of 105 KB would hold 390,000 elements with 2.5 million attributes,
  // one of 3.2 MB 26 million elements. Real pages come nowhere near the budget (a misnested <b> or
  // <font> costs a copy or two per paragraph); once it is spent, reconstruction does nothing and an
  // end tag that would need the adoption agency's copies closes its formatting element and
  // everything opened inside it instead, as browsers cap nesting depth. One per 32 bytes: the
  // smallest paragraph that reopens formatting ("<p>x</p>" behind a misnested <b>) is 8 bytes, a
  // real one some hundreds, so a page that reopens a formatting element or two in every paragraph
  // of 64 bytes and more keeps the Standard's tree, while the copies of a hostile page cost at most
  // one element (44 bytes) per 32 bytes of input, beside the one element per 8 to 12 bytes that any
  // page of tags costs. The floor covers the small documents (html5lib's among them) whole.
  static constexpr size_t kCloneFloor = 4096;
  static constexpr size_t kInputBytesPerClone = 32;
  static constexpr size_t clone_budget(size_t input_bytes) {
    return kCloneFloor + input_bytes / kInputBytesPerClone;
  }

 private:
  enum class Mode : uint8_t {
    kInitial,
    kBeforeHtml,
    kBeforeHead,
    kInHead,
    kInHeadNoscript,
    kAfterHead,
    kInBody,
    kText,
    kInTable,
    kInTableText,
    kInCaption,
    kInColumnGroup,
    kInTableBody,
    kInRow,
    kInCell,
    kInTemplate,
    kAfterBody,
    kInFrameset,
    kAfterFrameset,
    kAfterAfterBody,
    kAfterAfterFrameset
  };

  // Where a node goes: as a child of `parent`, before `before` (nullptr: at the end).
  struct Place {
    dom::Node* parent;
    dom::Node* before;
  };

  // The tree construction dispatcher
  // (https://html.spec.whatwg.org/multipage/parsing.html#tree-construction-dispatcher); true where
  // the token must be processed again (the mode changed, or part of a character run is left).
  bool dispatch(Token& token);
  bool process(Mode mode, Token& token);
  // "The rules for parsing tokens in foreign content"
  // (https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inforeign).
  bool foreign_content(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#mathml-text-integration-point and
  // https://html.spec.whatwg.org/multipage/parsing.html#html-integration-point
  static bool is_mathml_text_integration_point(const dom::Node* node);
  static bool is_html_integration_point(const dom::Node* node);
  // An SVG element's name in its adjusted case ("foreignObject"), from the lower-case name.
  static std::string_view svg_tag_name(std::string_view name);

  // One function per insertion mode, named after the Standard's section ("The in body
  // insertion mode" is in_body); each returns whether the token must be processed again.
  // https://html.spec.whatwg.org/multipage/parsing.html#the-initial-insertion-mode
  bool initial(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#the-before-html-insertion-mode
  bool before_html(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#the-before-head-insertion-mode
  bool before_head(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inhead
  bool in_head(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inheadnoscript
  bool in_head_noscript(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#the-after-head-insertion-mode
  bool after_head(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inbody
  bool in_body(Token& token);
  bool in_body_start_tag(Token& token);
  // The branches of in_body_start_tag, one per entry of the Standard's list of start tags,
  // named after the tags they take ("start_closing_p": address, article, aside and the others
  // that close a p; "start_void": area, br, embed, img, keygen, wbr; "start_marker": applet,
  // marquee, object; "start_raw_text": noembed, and noscript with scripting; "start_other":
  // any other start tag). Each returns whether the token must be processed again. Inline
  // (defined and called in in_body.cpp only), so that the branches cost no call.
  inline bool start_html(Token& token);
  inline bool start_body(Token& token);
  inline bool start_frameset(Token& token);
  inline bool start_closing_p(Token& token);
  inline bool start_heading(Token& token);
  inline bool start_pre(Token& token);
  inline bool start_form(Token& token);
  inline bool start_li(Token& token);
  inline bool start_dd_dt(Token& token);
  inline bool start_plaintext(Token& token);
  inline bool start_button(Token& token);
  inline bool start_a(Token& token);
  inline bool start_formatting(Token& token);
  inline bool start_nobr(Token& token);
  inline bool start_marker(Token& token);
  inline bool start_table(Token& token);
  inline bool start_void(Token& token);
  inline bool start_input(Token& token);
  inline bool start_param_source_track(Token& token);
  inline bool start_hr(Token& token);
  inline bool start_image(Token& token);
  inline bool start_textarea(Token& token);
  inline bool start_xmp(Token& token);
  inline bool start_iframe(Token& token);
  inline bool start_raw_text(Token& token);
  inline bool start_select(Token& token);
  inline bool start_option(Token& token);
  inline bool start_optgroup(Token& token);
  inline bool start_rb_rtc(Token& token);
  inline bool start_rp_rt(Token& token);
  inline bool start_foreign(Token& token);
  inline bool start_other(Token& token);
  bool in_body_end_tag(Token& token);
  // The in body mode's "any other end tag" step.
  void any_other_end_tag(const Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-incdata
  bool text(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-intable
  bool in_table(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-intabletext
  bool in_table_text(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-incaption
  bool in_caption(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-incolgroup
  bool in_column_group(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-intbody
  bool in_table_body(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-intr
  bool in_row(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-intd
  bool in_cell(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-intemplate
  bool in_template(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-afterbody
  bool after_body(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-inframeset
  bool in_frameset(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#parsing-main-afterframeset
  bool after_frameset(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#the-after-after-body-insertion-mode
  bool after_after_body(Token& token);
  // https://html.spec.whatwg.org/multipage/parsing.html#the-after-after-frameset-insertion-mode
  bool after_after_frameset(Token& token);

  // The tree builder's steps on the stack of open elements (open_), which it pops through
  // pop() so that an element's leaving is seen.
  using enum OpenElements::Boundary;
  void pop();
  // What happens when an element leaves the stack, popped or removed from the middle: an
  // <option> may be copied into its select's <selectedcontent>.
  void left_stack(dom::Node* node);
  dom::Node* current() const { return open_.current(); }
  // The context element where a fragment's stack holds only its root, else the current node.
  dom::Node* adjusted_current() const;
  bool context_is(dom::Tag tag) const;
  void start_fragment();
  bool current_is(dom::Tag tag) const { return current()->is_html(tag); }
  bool has_template() const { return open_.top_of(dom::Tag::kTemplate) >= 0; }
  void pop_until(dom::Tag tag);
  void pop_until_index(int32_t index);  // pops the entry at `index` and everything above
  // Removes an element from anywhere in the stack, in constant time.
  void remove_from_stack(dom::Node* node);
  // https://html.spec.whatwg.org/multipage/parsing.html#generate-implied-end-tags and "thoroughly"
  // (all).
  void generate_implied_end_tags(dom::Tag except = dom::Tag::kFirstDynamic);
  void generate_all_implied_end_tags();
  void close_p();
  // "Clear the stack back to a table (body, row) context"
  // (https://html.spec.whatwg.org/multipage/parsing.html#clear-the-stack-back-to-a-table-context).
  void clear_to_context(const TagSet& context);
  // The "in row" insertion mode's end tag "tr": closes the row and returns to "in table body";
  // false when no tr is in table scope (the token is ignored).
  bool close_row();
  // https://html.spec.whatwg.org/multipage/parsing.html#reset-the-insertion-mode-appropriately
  void reset_insertion_mode();
  // https://html.spec.whatwg.org/multipage/parsing.html#close-the-cell
  void close_cell();

  // https://html.spec.whatwg.org/multipage/parsing.html#reconstruct-the-active-formatting-elements,
  // within the clone budget. Once a reconstruction finds the budget spent, later ones do
  // nothing (reconstruction_capped_) rather than walk the list before every run of text.
  void reconstruct_formatting();
  // "The adoption agency algorithm"
  // (https://html.spec.whatwg.org/multipage/parsing.html#adoption-agency-algorithm), its steps
  // numbered as there. False where the caller must go on as for "any other end tag".
  bool adoption_agency(Token& token);
  // What a copy of `node` weighs in the clone budget, and whether that much more fits.
  static size_t clone_weight(const dom::Node* node) { return 1 + node->attribute_count(); }
  bool can_clone(size_t weight) const {
    return stats_.clone_weight + weight <= stats_.clone_budget;
  }
  // A copy made by reconstruction or the adoption agency, charged to the budget.
  dom::Node* budgeted_clone(const dom::Node* node);

  // Nodes.
  // `own_name` (NUL-terminated) where the element's name is not its Tag's, else null; room
  // for `attribute_count` attributes, which the caller fills.
  dom::Node* new_element(dom::Namespace ns, dom::Tag tag, const char* own_name,
                         size_t attribute_count);
  // The bodies of new_element and create_element, inlined where every element of the page
  // is created (insert_element): a call each costs about a tenth of an element's creation.
  // Defined and used in insertion.cpp only. An element made `has_attributes` has room for a
  // link to attributes (Node::set_attributes), which the caller makes.
  [[gnu::always_inline]] inline dom::Node* make_element(dom::Namespace ns, dom::Tag tag,
                                                        const char* own_name, bool has_attributes);
  [[gnu::always_inline]] inline dom::Node* make_element_for(const Token& token, dom::Namespace ns);
  // Inlined into insert_characters, which makes a text node for most runs of text; defined
  // and used in insertion.cpp only.
  [[gnu::always_inline]] inline dom::Node* new_character_data(dom::NodeKind kind,
                                                              std::string_view data);
  // Makes `data` the data of a text or comment node.
  void set_data(dom::Node* node, std::string_view data);
  dom::Node* new_container(dom::NodeKind kind);
  // https://html.spec.whatwg.org/multipage/parsing.html#create-an-element-for-the-token
  dom::Node* create_element(const Token& token, dom::Namespace ns);
  // A copy of an element that shares its attributes (the tree is read-only once built).
  dom::Node* clone_element(const dom::Node* node);
  // "The appropriate place for inserting a node"
  // (https://html.spec.whatwg.org/multipage/parsing.html#appropriate-place-for-inserting-a-node),
  // foster parenting and template contents included.
  Place appropriate_place(dom::Node* override_target = nullptr) {
    // Inline for the common case: the current node, neither foster parenting nor a template.
    if (override_target == nullptr && !foster_parenting_) {
      dom::Node* target = current();
      if (!target->is_html(dom::Tag::kTemplate)) return {target, nullptr};
    }
    return place_for(override_target);
  }
  Place place_for(dom::Node* override_target);
  dom::Node* insert_element(const Token& token, dom::Namespace ns = dom::Namespace::kHtml);
  dom::Node* insert_html(dom::Tag tag);
  void insert_at(Place place, dom::Node* node);
  // The body of insert_at, inlined where elements and text are inserted; defined and used in
  // insertion.cpp only.
  [[gnu::always_inline]] inline void link_at(Place place, dom::Node* node);
  // "Insert a character" (https://html.spec.whatwg.org/multipage/parsing.html#insert-a-character)
  // for a whole run: appends to a text node just before the place.
  void insert_characters(std::string_view text);
  // https://html.spec.whatwg.org/multipage/parsing.html#insert-a-comment
  void insert_comment(const Token& token, dom::Node* parent = nullptr);
  void append(dom::Node* parent, dom::Node* child) { insert_at({parent, nullptr}, child); }
  void detach(dom::Node* node);
  // "The generic raw text / RCDATA element parsing algorithm"
  // (https://html.spec.whatwg.org/multipage/parsing.html#generic-raw-text-element-parsing-algorithm).
  void raw_text(Token& token, Tokenizer::State state);
  // Adds the attributes of a repeated <html> or <body> tag that the element lacks, in time
  // linear in the tag's attributes: the element keeps a set of its names and spare room.
  void add_missing_attributes(dom::Node* node, const Token& token);
  // "Adjust MathML / SVG / foreign attributes"
  // (https://html.spec.whatwg.org/multipage/parsing.html#adjust-svg-attributes).
  void adjust_foreign_attributes(Token& token, dom::Namespace ns);

  std::string_view input_;
  dom::Arena& arena_;
  dom::ParseOptions options_;
  TagTable tags_;
  Tokenizer tokenizer_;
  dom::Node* document_ = nullptr;
  dom::Node* context_ = nullptr;  // fragment parsing only
  dom::QuirksMode quirks_ = dom::QuirksMode::kNoQuirks;
  size_t attributes_created_ = 0;
  dom::ParseStats stats_;

  Mode mode_ = Mode::kInitial;
  Mode original_mode_ = Mode::kInitial;
  std::vector<Mode> template_modes_;
  OpenElements open_{stats_};
  FormattingElements formatting_;
  bool reconstruction_capped_ = false;
  dom::Node* head_ = nullptr;
  dom::Node* form_ = nullptr;
  bool frameset_ok_ = true;
  bool foster_parenting_ = false;
  bool skip_newline_ = false;
  std::vector<std::string_view> pending_table_text_;
  bool pending_table_text_dirty_ = false;
  // What add_missing_attributes keeps for html and body.
  struct MergedAttributes {
    size_t capacity;
    std::unordered_set<std::string_view> names;
  };
  std::unordered_map<const dom::Node*, MergedAttributes> merged_attributes_;

  // A <select>'s <selectedcontent> shows a copy of the selected option's content, made when
  // that option leaves the stack of open elements (popped, or removed by the adoption agency).
  struct SelectedContent {
    dom::Node* select;
    dom::Node* target;
    dom::Node* selected_option;
  };
  SelectedContent* selected_content_of_open_select();
  void note_selected_content(dom::Node* node);
  void clone_option_content(const dom::Node* option, dom::Node* target);
  std::unordered_map<const dom::Node*, SelectedContent> selected_contents_;  // by select
};

}  // namespace dc::html
