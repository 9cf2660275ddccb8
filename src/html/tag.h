#pragma once

#include <cstdint>
#include <string_view>

namespace dc::html {

namespace dom {

// The element names the tree builder treats specially, plus common ones (interned so that a
// name compare is an integer compare). Other names get numbers from kFirstDynamic upwards,
// assigned per document in order of first appearance; equal names get equal numbers, so a
// Tag still identifies a name within one document.
enum class Tag : uint32_t {
#define DC_TAG(id, name) id,
#include "html/tag_names.inc"
#undef DC_TAG
  kFirstDynamic
};

// The name of a known tag (lower-case), empty for dynamic ones.
std::string_view known_tag_name(Tag tag);
// The known tag of a lower-case name, Tag::kFirstDynamic when it has none.
Tag lookup_known_tag(std::string_view lower_name);

}  // namespace dom

}  // namespace dc::html
