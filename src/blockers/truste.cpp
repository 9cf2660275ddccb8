#include "blockers/truste.h"

#include <array>
#include <string>

#include "blockers/presence.h"

namespace dc::blockers {
namespace {

// The consent track element, the overlay and the box overlay, removed in this order.
constexpr std::array<std::string_view, 3> kOverlayParts = {
    "#truste-consent-track", ".truste_overlay", ".truste_box_overlay"};

}  // namespace

bool Truste::matches(std::string_view, const html::Document& html) const {
  std::string any_part;
  for (std::string_view part : kOverlayParts) {
    if (!any_part.empty()) any_part += ", ";
    any_part += part;
  }
  return has_match(html, any_part);
}

std::vector<QuteCommand> Truste::block(std::string_view, const html::Document&) const {
  std::vector<QuteCommand> commands;
  for (std::string_view part : kOverlayParts) {
    commands.push_back(command::JsEval{js::Remove{std::string(part)}});
  }
  return commands;
}

}  // namespace dc::blockers
