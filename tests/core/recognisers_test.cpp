#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "blockers/cookienotice.h"
#include "blockers/fandom.h"
#include "blockers/fc.h"
#include "blockers/humanity.h"
#include "blockers/onetrust.h"
#include "blockers/truste.h"

namespace dc::blockers {
namespace {

using Commands = std::vector<QuteCommand>;

QuteCommand click(std::string s) { return command::JsEval{js::Click{std::move(s)}}; }
QuteCommand click_any(std::string s) { return command::JsEval{js::ClickAny{std::move(s)}}; }
QuteCommand remove(std::string s) { return command::JsEval{js::Remove{std::move(s)}}; }

constexpr const char* kUrl = "https://news.example/";

bool matches(const Blocker& blocker, const std::string& page, const char* url = kUrl) {
  return blocker.matches(url, html::Document::parse(page));
}
Commands block(const Blocker& blocker, const std::string& page, const char* url = kUrl) {
  return blocker.block(url, html::Document::parse(page));
}

struct MatchCase {
  const char* page;
  bool expected;
};

void expect_matches(const Blocker& blocker, const std::vector<MatchCase>& cases) {
  for (const MatchCase& c : cases) EXPECT_EQ(matches(blocker, c.page), c.expected) << c.page;
}

TEST(OneTrust, RecognisesTheAcceptButtonOnly) {
  expect_matches(OneTrust{}, {
                                 {"<button id=onetrust-accept-btn-handler>OK</button>", true},
                                 {"<div><p><b id='onetrust-accept-btn-handler'></b></div>", true},
                                 {"<button id=onetrust-reject-all-handler></button>", false},
                                 {"<button class=onetrust-accept-btn-handler></button>", false},
                                 {"<!-- id=onetrust-accept-btn-handler -->", false},
                                 {"<script>'#onetrust-accept-btn-handler'</script>", false},
                                 {"", false},
                             });
}

TEST(OneTrust, RejectsAllWhenTheBannerOffersIt) {
  EXPECT_EQ(block(OneTrust{},
                  "<button id=onetrust-accept-btn-handler></button>"
                  "<button id=onetrust-reject-all-handler></button>"),
            Commands{click("#onetrust-reject-all-handler")});
}

TEST(OneTrust, OtherwiseSwitchesTogglesOffInThePreferenceCentre) {
  const Commands expected = {
      click("#onetrust-pc-btn-handler"),
      command::Timeout{},
      click_any(".ot-tgl input[type=checkbox][aria-checked=true], "
                ".ot-toggle input[type=checkbox][aria-checked=true]"),
      click(".save-preference-btn-handler.onetrust-close-btn-handler"),
  };
  Commands commands = block(OneTrust{}, "<button id=onetrust-accept-btn-handler></button>");
  EXPECT_EQ(commands, expected);
  EXPECT_EQ(std::get<js::ClickAny>(std::get<command::JsEval>(commands[2]).js).selector.size(), 99u);
}

TEST(CookieNotice, ClicksRefuse) {
  expect_matches(CookieNotice{}, {
                                     {"<a id=cn-refuse-cookie>No</a>", true},
                                     {"<a class=cn-refuse-cookie>No</a>", false},
                                     {"<a id=cn-refuse-cookies>No</a>", false},
                                 });
  EXPECT_EQ(block(CookieNotice{}, ""), Commands{click("#cn-refuse-cookie")});
}

TEST(HuManity, ClicksRejectByClass) {
  expect_matches(HuManity{}, {
                                 {"<button class='btn hu-notice-reject big'></button>", true},
                                 {"<button class=\"\thu-notice-reject\n\"></button>", true},
                                 {"<button id=hu-notice-reject></button>", false},
                                 {"<button class=Hu-notice-reject></button>", false},
                             });
  EXPECT_EQ(block(HuManity{}, ""), Commands{click(".hu-notice-reject")});
}

TEST(Truste, RemovesAllThreePartsWhicheverIsPresent) {
  expect_matches(Truste{}, {
                               {"<div id=truste-consent-track></div>", true},
                               {"<div class=truste_overlay></div>", true},
                               {"<div class=truste_box_overlay></div>", true},
                               {"<div class=truste-overlay></div>", false},
                               {"<div id=truste_consent_track></div>", false},
                           });
  const Commands expected = {remove("#truste-consent-track"), remove(".truste_overlay"),
                             remove(".truste_box_overlay")};
  EXPECT_EQ(block(Truste{}, "<div class=truste_box_overlay></div>"), expected);
}

TEST(Fc, OpensOptionsUnticksAndSaves) {
  expect_matches(Fc{}, {
                           {"<button class=fc-cta-manage-options></button>", true},
                           {"<div class=fc-legitimate-interest-preference-container><span>"
                            "<input type=checkbox></span></div><button class=fc-save-continue>",
                            false},
                       });
  const Commands expected = {
      click(".fc-cta-manage-options"),
      click_any(".fc-legitimate-interest-preference-container > span > input[type='checkbox']"),
      click(".fc-save-continue"),
  };
  EXPECT_EQ(block(Fc{}, ""), expected);
}

TEST(Fandom, RecognisesTheWikiDomainAnywhereInTheUrl) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"https://starwars.fandom.com/wiki/Yoda", true},
      {"http://127.0.0.1:8000/page?from=fandom.com", true},
      {"https://example.org/fandom.com/x", true},
      {"https://starwars.FANDOM.com/", false},
      {"https://fandom.co/", false},
      {"", false},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(matches(Fandom{}, "", url), expected) << url;
  const std::string path =
      "body > div:nth-child(17) > div > div > div._1r08nyekFdI7_2d8r3AIBf > div.";
  const Commands expected = {click(path + "bXhNiA09CDOuFH0Zi9NOx.XHcr6qf5Sub2F2zBJ53S_"),
                             click(path + "hscaUBZW7rwd_U4uzKfml.XHcr6qf5Sub2F2zBJ53S_")};
  Commands commands = block(Fandom{}, "");
  EXPECT_EQ(commands, expected);
  for (const QuteCommand& c : commands) {
    EXPECT_EQ(std::get<js::Click>(std::get<command::JsEval>(c).js).selector.size(), 116u);
  }
}

TEST(Recognisers, AnEmptyPageMatchesNone) {
  const std::vector<std::unique_ptr<Blocker>> all = [] {
    std::vector<std::unique_ptr<Blocker>> v;
    v.push_back(std::make_unique<OneTrust>());
    v.push_back(std::make_unique<CookieNotice>());
    v.push_back(std::make_unique<Truste>());
    v.push_back(std::make_unique<HuManity>());
    v.push_back(std::make_unique<Fc>());
    v.push_back(std::make_unique<Fandom>());
    return v;
  }();
  for (const auto& blocker : all) EXPECT_FALSE(matches(*blocker, ""));
}

}  // namespace
}  // namespace dc::blockers
