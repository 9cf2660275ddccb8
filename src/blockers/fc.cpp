/*
 * Takes a page whose document holds the manage-options button and answers with three clicks that
 * must stay in order: open the options, click the legitimate-interest boxes, save. Only the first
 * button is tested; the other targets are looked up when their clicks run.
 */
#include "blockers/fc.h"

#include <string>

#include "blockers/presence.h"

namespace dc::blockers {
namespace {

constexpr std::string_view kManageOptionsButton = ".fc-cta-manage-options";
constexpr std::string_view kLegitimateInterestBoxes =
    ".fc-legitimate-interest-preference-container > span > input[type='checkbox']";
constexpr std::string_view kSaveButton = ".fc-save-continue";

}  // namespace

bool Fc::matches(std::string_view, const html::Document& html) const {
  return has_match(html, kManageOptionsButton);
}

std::vector<QuteCommand> Fc::block(std::string_view, const html::Document&) const {
  std::vector<QuteCommand> commands;
  commands.push_back(command::JsEval{js::Click{std::string(kManageOptionsButton)}});
  commands.push_back(command::JsEval{js::ClickAny{std::string(kLegitimateInterestBoxes)}});
  commands.push_back(command::JsEval{js::Click{std::string(kSaveButton)}});
  return commands;
}

}  // namespace dc::blockers
