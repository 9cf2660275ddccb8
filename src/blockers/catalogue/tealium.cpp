#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

// Tealium's prompts have no refusal of their own that every site keeps, but its page object
// records one: consent refused (and, where the US "do not sell" part is loaded, that too). The
// call does not always close the prompts, so they are removed after it, and only when the
// object was there to refuse.
constexpr Step kApi[] = {page_script(
    "if (window.utag && utag.gdpr && utag.gdpr.setConsentValue) {utag.gdpr.setConsentValue(false)"
    "; utag.gdpr.dns && utag.gdpr.dns.setDnsState && utag.gdpr.dns.setDnsState(false)"
    "; ['__tealiumGDPRecModal', '__tealiumGDPRcpPrefs', '__tealiumImplicitmodal', "
    "'__tealiumDNS_banner'].forEach(function(i) {var e = document.getElementById(i)"
    "; e && e.remove()})}")};
constexpr Plan kPlans[] = {
    {"refuse through the page's utag.gdpr and remove the prompts", "", kApi}};

}  // namespace

// Tealium's consent prompt, its preferences, its implicit-consent notice or its US banner.
extern const Recogniser tealium{
    "Tealium",
    "#__tealiumGDPRecModal, #__tealiumGDPRcpPrefs, #__tealiumImplicitmodal, #__tealiumDNS_banner",
    "", kPlans};

}  // namespace dc::blockers::entries
