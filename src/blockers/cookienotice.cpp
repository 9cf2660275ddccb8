/*
 * Takes a page whose document holds the refuse button and answers with one click on it; test and
 * click share one selector, so they cannot drift apart.
 */
#include "blockers/cookienotice.h"

#include <string>

#include "blockers/presence.h"

namespace dc::blockers {
namespace {

constexpr std::string_view kRefuseButton = "#cn-refuse-cookie";

}  // namespace

bool CookieNotice::matches(std::string_view, const html::Document& html) const {
  return has_match(html, kRefuseButton);
}

std::vector<QuteCommand> CookieNotice::block(std::string_view, const html::Document&) const {
  std::vector<QuteCommand> commands;
  commands.push_back(command::JsEval{js::Click{std::string(kRefuseButton)}});
  return commands;
}

}  // namespace dc::blockers
