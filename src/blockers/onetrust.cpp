/*
 * Takes a page that has the accept button, then refuses in one of two ways. If the document has a
 * reject-all button, a click on it is the whole answer; otherwise the preference centre is opened,
 * its checked toggles are clicked off and the choice is saved.
 */
#include "blockers/onetrust.h"

#include <array>
#include <string>

#include "blockers/presence.h"

namespace dc::blockers {
namespace {

constexpr std::string_view kAcceptButton = "#onetrust-accept-btn-handler";
constexpr std::string_view kRejectAllButton = "#onetrust-reject-all-handler";
constexpr std::string_view kPreferenceCentreButton = "#onetrust-pc-btn-handler";
constexpr std::array<std::string_view, 2> kToggleClasses = {".ot-tgl", ".ot-toggle"};
constexpr std::string_view kCheckedToggle = "input[type=checkbox][aria-checked=true]";
constexpr std::string_view kSavePreferencesButton =
    ".save-preference-btn-handler.onetrust-close-btn-handler";

// Every switched-on checkbox inside either kind of toggle, as one selector list.
std::string toggles_selector() {
  std::string joined;
  // The checkbox selector is repeated after each class because a comma starts a new alternative
  // that inherits nothing from the one before it.
  for (std::string_view toggle_class : kToggleClasses) {
    if (!joined.empty()) joined += ", ";
    joined += toggle_class;
    joined += ' ';
    joined += kCheckedToggle;
  }
  return joined;
}

}  // namespace

bool OneTrust::matches(std::string_view, const html::Document& html) const {
  return has_match(html, kAcceptButton);
}

std::vector<QuteCommand> OneTrust::block(std::string_view, const html::Document& html) const {
  std::vector<QuteCommand> commands;
  if (has_match(html, kRejectAllButton)) {
    commands.push_back(command::JsEval{js::Click{std::string(kRejectAllButton)}});
    return commands;
  }
  commands.push_back(command::JsEval{js::Click{std::string(kPreferenceCentreButton)}});
  commands.push_back(command::Timeout{});
  // Only checked toggles are matched, since a click on one already off would switch it on.
  commands.push_back(command::JsEval{js::ClickAny{toggles_selector()}});
  commands.push_back(command::JsEval{js::Click{std::string(kSavePreferencesButton)}});
  return commands;
}

}  // namespace dc::blockers
