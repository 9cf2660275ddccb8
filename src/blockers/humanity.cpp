/*
 * The reject button in the document both identifies the banner and is the only thing clicked, so
 * nothing has to be remembered between matches() and block().
 */
#include "blockers/humanity.h"

#include <string>

#include "blockers/presence.h"

namespace dc::blockers {
namespace {

constexpr std::string_view kRejectButton = ".hu-notice-reject";

}  // namespace

bool HuManity::matches(std::string_view, const html::Document& html) const {
  return has_match(html, kRejectButton);
}

std::vector<QuteCommand> HuManity::block(std::string_view, const html::Document&) const {
  std::vector<QuteCommand> commands;
  commands.push_back(command::JsEval{js::Click{std::string(kRejectButton)}});
  return commands;
}

}  // namespace dc::blockers
