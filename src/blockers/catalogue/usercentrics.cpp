#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr std::string_view kHost = "#usercentrics-root, #usercentrics-cmp-ui";
// The deny button of the second and of the third version of the dialog.
constexpr std::string_view kDeny = "[data-testid=uc-deny-all-button], [data-action-type=deny]";

// The dialog is drawn in a shadow root of its host, which the page dump shows empty, so which
// way works is decided in the page: where the root is open and has the deny button, it is
// clicked; otherwise (a closed root, a layer without one) the page's UC_UI refuses and closes
// the dialog. Either way the body's scroll lock is taken off, which the dialog may leave.
constexpr Step kRefuse[] = {
    page_script(
        "(function() {var h = document.querySelector(\"#usercentrics-root, "
        "#usercentrics-cmp-ui\"), r = h && h.shadowRoot; if (!(r && "
        "r.querySelector(\"[data-testid=uc-deny-all-button], [data-action-type=deny]\")) && "
        "window.UC_UI && UC_UI.denyAllConsents) Promise.resolve(UC_UI.denyAllConsents()).then("
        "function() {UC_UI.closeCMP && UC_UI.closeCMP()})})()"),
    shadow_click(kHost, kDeny),
    script("document.body.classList.remove(\"overflowHidden\")"),
};
constexpr Plan kPlans[] = {
    {"deny in the dialog's shadow root, else through the page's API", "", kRefuse},
};

}  // namespace

// Usercentrics' dialog, second version (#usercentrics-root) or third (#usercentrics-cmp-ui).
// Should the host stay in the page once the dialog is answered, the dump cannot tell.
extern const Recogniser usercentrics{"Usercentrics", "#usercentrics-root, #usercentrics-cmp-ui", "",
                                     kPlans};

}  // namespace dc::blockers::entries
