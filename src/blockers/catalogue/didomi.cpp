#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// The popup form of the dialog locks the page's scroll with a class on the body; it is taken
// off after every way of refusing, in case the dialog leaves it.
constexpr std::string_view kRelease = "document.body.classList.remove(\"didomi-popup-open\")";

constexpr Step kDisagree[] = {click("#didomi-notice-disagree-button"), script(kRelease)};
// Where the notice has no disagree button, a link that continues without agreeing refuses.
constexpr Step kContinue[] = {click(".didomi-continue-without-agreeing"), script(kRelease)};
// Neither: the page's Didomi object refuses every purpose and vendor.
constexpr Step kApi[] = {
    page_script("window.Didomi && Didomi.setUserDisagreeToAll && Didomi.setUserDisagreeToAll()"),
    script(kRelease),
};
constexpr Plan kPlans[] = {
    {"disagree on the first layer", "#didomi-notice-disagree-button", kDisagree},
    {"continue without agreeing", ".didomi-continue-without-agreeing", kContinue},
    {"refuse through the page's API", "", kApi},
};

}  // namespace

// Didomi draws its notice (a banner) or its popup into #didomi-host, and empties the host once
// the dialog is answered, so the host alone does not show the dialog.
extern const Recogniser didomi{"Didomi", "#didomi-host #didomi-notice, #didomi-host #didomi-popup",
                               "", kPlans};

}  // namespace dc::blockers::entries
