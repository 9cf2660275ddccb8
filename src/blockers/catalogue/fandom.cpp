#include "blockers/recogniser.h"

namespace dc::blockers::entries {
namespace {

constexpr Step kClickDialog[] = {
    click("body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > "
          "div.bXhNiA09CDOuFH0Zi9NOx.XHcr6qf5Sub2F2zBJ53S_"),
    click("body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > "
          "div.hscaUBZW7rwd_U4uzKfml.XHcr6qf5Sub2F2zBJ53S_"),
};
constexpr Plan kPlans[] = {{"click the wiki dialog's two elements", "", kClickDialog}};

}  // namespace

// The wiki host's dialog: any URL that mentions the host is taken, wherever in the URL it
// stands, without looking at the page.
extern const Recogniser fandom{"Fandom", "", "fandom.com", kPlans};

}  // namespace dc::blockers::entries
