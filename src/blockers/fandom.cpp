/*
 * Recognises a page by its URL alone and answers with two fixed clicks. Neither method consults
 * the document, so the clicks are queued whether or not a dialog is present.
 */
#include "blockers/fandom.h"

#include <string>

namespace dc::blockers {
namespace {

// The wiki host; any URL that mentions it is taken, wherever in the URL it stands.
constexpr std::string_view kWikiDomain = "fandom.com";
// The two paths differ only in the last element's first class, and both need the dialog to be the
// seventeenth child of body.
constexpr std::string_view kFirstDialogElement =
    "body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > "
    "div.bXhNiA09CDOuFH0Zi9NOx.XHcr6qf5Sub2F2zBJ53S_";
constexpr std::string_view kSecondDialogElement =
    "body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > "
    "div.hscaUBZW7rwd_U4uzKfml.XHcr6qf5Sub2F2zBJ53S_";

}  // namespace

bool Fandom::matches(std::string_view url, const html::Document&) const {
  return url.find(kWikiDomain) != std::string_view::npos;
}

std::vector<QuteCommand> Fandom::block(std::string_view, const html::Document&) const {
  std::vector<QuteCommand> commands;
  commands.push_back(command::JsEval{js::Click{std::string(kFirstDialogElement)}});
  commands.push_back(command::JsEval{js::Click{std::string(kSecondDialogElement)}});
  return commands;
}

}  // namespace dc::blockers
