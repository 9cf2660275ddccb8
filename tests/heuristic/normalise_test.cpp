#include "heuristic/normalise.h"

#include <gtest/gtest.h>

namespace dc::heuristic {
namespace {

TEST(Normalise, FoldsCaseDiacriticsBlanksAndEdgePunctuation) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Reject all", "reject all"},
      {"  REJECT\n\t ALL  ", "reject all"},
      {"Reject\u00a0all", "reject all"},  // no-break space
      // Every other Unicode space.
      {"a\u1680b\u2000c\u200ad\u2028e\u2029f\u202fg\u205fh\u3000i\u000bj", "a b c d e f g h i j"},
      {"2×3÷4 Þór", "2×3÷4 þor"},  // Latin-1 letters and signs without a base letter stay
      {"Re\u00adject al\u200bl", "reject all"},  // soft hyphen, zero-width space
      {"« Tout refuser »", "tout refuser"},
      {"Reject all ›", "reject all"},
      {"✕ Decline!", "decline"},
      {"Don’t accept", "don't accept"},      // typographic apostrophe
      {"...Reject, all...", "reject, all"},  // inner punctuation stays
      {"ALLE ABLEHNEN", "alle ablehnen"},
      {"Nur notwendige Cookies schließen", "nur notwendige cookies schliessen"},
      {"Ça Écrit À L'Œil", "ca ecrit a l'oeil"},
      {"ODRZUĆ WSZYSTKIE", "odrzuc wszystkie"},
      {"Łódź", "lodz"},
      {"Összes elutasítása", "osszes elutasitasa"},
      {"Respinge toate (Ș ș ş Ț ț ţ)", "respinge toate (s s s t t t"},
      {"Tümünü reddet İı", "tumunu reddet ii"},
      {"Noraidīt visas ķ ļ ņ ģ", "noraidit visas k l n g"},
      {"ΑΠΌΡΡΙΨΗ ΌΛΩΝ", "απορριψη ολων"},
      {"Απόρριψη όλων", "απορριψη ολων"},
      {"ς", "σ"},
      {"ОТХВЪРЛИ ВСИЧКИ", "отхвърли всички"},
      {"Ｒｅｊｅｃｔ", "reject"},  // full-width Latin
      {"「すべて拒否」", "すべて拒否"},
      {"e\u0301", "e"},  // combining acute
      {"", ""},
      {" ›› ", ""},
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},  // invalid UTF-8 as U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(normalise(c.in), c.out) << c.in;
}

TEST(Normalise, DisplayTextCollapsesBlanksAndShortens) {
  EXPECT_EQ(display_text("  Reject \n\t all  "), "Reject all");
  EXPECT_EQ(display_text("REJECT\u00a0ALL ›"), "REJECT ALL ›");
  EXPECT_EQ(display_text("abcdef", 3), "abc…");
  EXPECT_EQ(display_text("abc", 3), "abc");
  EXPECT_EQ(display_text("ab cd", 3), "ab…");
  // Counted in characters, so a multi-byte character is never cut.
  EXPECT_EQ(display_text("äöüß", 2), "äö…");
  EXPECT_EQ(display_text("\xc3"), "\xef\xbf\xbd");
  // A label must not turn the message around it.
  EXPECT_EQ(display_text("\u202eReject all\u202c"), "\\u202EReject all\\u202C");
  EXPECT_EQ(display_text("Tout refuser\u2067 x", 14), "Tout refuser\\u2067…");
}

TEST(Normalise, TermsMatchAtTheStartOfAWord) {
  struct Case {
    const char* text;
    const char* term;
    bool found;
  };
  const Case cases[] = {
      {"we use cookies", "cookie", true},
      {"cookie-einstellungen", "cookie", true},
      {"drittanbieter-cookies", "cookie", true},
      {"fortune-cookie", "cookie", true},
      {"mycookies", "cookie", false},
      {"chocolatecookie", "cookie", false},
      {"we use cookies", "use cookie", true},
      {"refuse", "use", false},
      {"utilizzo dei cookie", "cookie", true},
      {"einwilligung", "einwilligung", true},
      {"kaytamme evasteita", "evaste", true},
      {"αcookie", "cookie", false},                  // after a letter of another script
      {"«cookies»", "cookie", true},                 // after punctuation that is not ASCII
      {"x\u00a0cookie", "cookie", true},             // after a space that is not ASCII
      {"使用cookie来", "cookie", true},              // Latin after a Chinese character
      {"当サイトではクッキーを", "クッキー", true},  // anywhere in scripts without blanks
      {"", "cookie", false},
      {"cookie", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(contains_term(c.text, c.term), c.found) << c.text << " / " << c.term;
  }
}

}  // namespace
}  // namespace dc::heuristic
