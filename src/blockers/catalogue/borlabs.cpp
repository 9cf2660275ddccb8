#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Version 2: the bar or box inside #BorlabsCookieBox; its refusal is the link that accepts only
// the essential cookies, marked data-cookie-refuse whatever its text.
constexpr Step kRefuseBox[] = {click("#BorlabsCookieBox a[data-cookie-refuse]")};
// Version 3: a dialog component with a button of the same meaning.
constexpr Step kRefuseDialog[] = {click(".brlbs-cmpnt-dialog .brlbs-btn-accept-only-essential")};
constexpr Plan kPlans[] = {
    {"accept only the essential cookies on the box", "#BorlabsCookieBox a[data-cookie-refuse]",
     kRefuseBox},
    {"accept only the essential cookies on the dialog",
     ".brlbs-cmpnt-dialog .brlbs-btn-accept-only-essential", kRefuseDialog},
};

}  // namespace

// Borlabs Cookie for WordPress, versions 2 and 3. Version 2 keeps its box in the page once
// answered, hidden by an inline display:none.
extern const Recogniser borlabs{
    "Borlabs",
    "#BorlabsCookieBox ._brlbs-bar-wrap, #BorlabsCookieBox ._brlbs-box-wrap, .brlbs-cmpnt-dialog",
    "", kPlans};

}  // namespace dc::blockers::entries
