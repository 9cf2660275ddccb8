// The wording of refusal buttons and of consent texts on real banners, one table per language.
// Labels are listed as banners print them; matching folds case, blanks, diacritics and the
// punctuation at the ends, so "REJECT ALL" and "Reject all »" need no rows of their own.
// Only refusals belong here: nothing that accepts, agrees, saves or opens settings, and not
// "No thanks" either, which newsletter and app prompts use far more than consent dialogs.

#include "heuristic/phrases.h"

namespace dc::heuristic {
namespace {

// W: a bare verb; S: the usual refusal of all; E: wording that names cookies or consent
// (necessary only, continue without accepting). See RefusalStrength.
constexpr RefusalStrength W = RefusalStrength::kWeak;
// A row can refuse everything without the word "all": "Reject and close" is S, while plain
// "Reject" is W.
constexpr RefusalStrength S = RefusalStrength::kStrong;
// E wins over S when a label does both: "Reject all" is S, but "Reject all cookies" names cookies
// and is E. Labels that accept a limited set, such as "Accept only necessary", are E as well.
constexpr RefusalStrength E = RefusalStrength::kExplicit;

// Folding cuts punctuation at the ends of a label but keeps it inside, so "Opt out" and "Opt-out"
// stay different texts and each has a row. Rows that start with "Accept", "Allow" or "Use" must
// keep their "only" and the kind of cookie: cut down to "Accept cookies", such a row would stand
// for the opposite choice.
constexpr RefusalPhrase kEnglish[] = {
    {"Reject", W},
    {"Decline", W},
    {"Refuse", W},
    {"Deny", W},
    {"I decline", W},
    {"Disagree", W},
    {"I disagree", W},
    {"Do not accept", W},
    {"I do not accept", W},
    {"Don't accept", W},
    {"Reject all", S},
    {"Decline all", S},
    {"Refuse all", S},
    {"Deny all", S},
    {"Reject all cookies", E},
    {"Decline all cookies", E},
    {"Refuse all cookies", E},
    {"Deny all cookies", E},
    {"Reject cookies", E},
    {"Decline cookies", E},
    {"Refuse cookies", E},
    {"Reject and close", S},
    {"Reject all and close", S},
    {"Reject optional cookies", E},
    {"Reject non-essential cookies", E},
    {"Reject additional cookies", E},
    {"Decline optional cookies", E},
    {"Decline non-essential cookies", E},
    {"Reject analytics cookies", E},
    {"Reject analytical cookies", E},
    {"Decline analytics cookies", E},
    {"Disable cookies", E},
    {"Disable all cookies", E},
    {"Disable non-essential cookies", E},
    {"Opt out", W},
    {"Opt-out", W},
    {"Opt out of all", S},
    {"Opt out of cookies", E},
    {"Opt out of all cookies", E},
    {"Reject non-essential", E},
    {"Necessary only", E},
    {"Only necessary", E},
    {"Necessary cookies only", E},
    {"Only necessary cookies", E},
    {"Strictly necessary only", E},
    {"Essential only", E},
    {"Only essential", E},
    {"Essential cookies only", E},
    {"Only essential cookies", E},
    {"Accept only necessary", E},
    {"Accept necessary only", E},
    {"Accept only necessary cookies", E},
    {"Accept necessary cookies only", E},
    {"Accept only essential cookies", E},
    {"Accept essential cookies only", E},
    {"Allow only necessary cookies", E},
    {"Allow necessary cookies only", E},
    {"Allow essential cookies only", E},
    {"Use necessary cookies only", E},
    {"Use essential cookies only", E},
    {"Continue without accepting", E},
    {"Continue without agreeing", E},
    {"Continue without consent", E},
    {"Do not consent", E},
    {"I do not consent", E},
    {"Disallow", W},
    {"Don't allow", W},
    {"Do not allow", W},
    {"Disable all", S},
    {"Block all", S},
    {"Disable optional cookies", E},
    {"Block cookies", E},
    {"Block all cookies", E},
    {"Disallow cookies", E},
    {"Don't allow cookies", E},
    {"Reject marketing cookies", E},
    {"Reject tracking cookies", E},
    {"Reject unnecessary cookies", E},
    {"Refuse non-essential cookies", E},
    {"Refuse optional cookies", E},
};

// "Ablehnen und schließen" folds to "ablehnen und schliessen", so the spelling with "ss" is
// covered by the same row. "essenzielle" and "essentielle" differ in a base letter, which folding
// leaves alone, so both are listed.
constexpr RefusalPhrase kGerman[] = {
    {"Ablehnen", W},
    {"Verweigern", W},
    {"Ich lehne ab", W},
    {"Nicht einverstanden", W},
    {"Alle ablehnen", S},
    {"Alles ablehnen", S},
    {"Alle Cookies ablehnen", E},
    {"Cookies ablehnen", E},
    {"Optionale Cookies ablehnen", E},
    {"Nicht notwendige Cookies ablehnen", E},
    {"Cookies verbieten", E},
    {"Alle Cookies verbieten", E},
    {"Cookies deaktivieren", E},
    {"Alle Cookies deaktivieren", E},
    {"Analyse-Cookies ablehnen", E},
    {"Alle verweigern", S},
    {"Ablehnen und schließen", S},
    {"Nur notwendige", E},
    {"Nur notwendige Cookies", E},
    {"Nur erforderliche", E},
    {"Nur erforderliche Cookies", E},
    {"Nur essenzielle Cookies", E},
    {"Nur essentielle Cookies", E},
    {"Nur technisch notwendige Cookies", E},
    {"Nur notwendige akzeptieren", E},
    {"Nur notwendige Cookies akzeptieren", E},
    {"Nur notwendige Cookies zulassen", E},
    {"Nur notwendige Cookies erlauben", E},
    {"Nur erforderliche Cookies akzeptieren", E},
    {"Nur erforderliche Cookies zulassen", E},
    {"Nur essenzielle Cookies akzeptieren", E},
    {"Weiter ohne Einwilligung", E},
    {"Weiter ohne Zustimmung", E},
    {"Ohne Zustimmung fortfahren", E},
    {"Ohne Einwilligung fortfahren", E},
    {"Fortfahren ohne zuzustimmen", E},
    {"Verbieten", W},
    {"Nicht zulassen", W},
    {"Widersprechen", W},
    {"Alle verbieten", S},
    {"Alles verbieten", S},
    {"Alle deaktivieren", S},
    {"Cookies nicht zulassen", E},
    {"Marketing-Cookies ablehnen", E},
    {"Nur notwendige zulassen", E},
};

// Word order survives folding, hence the pairs "Tout refuser" and "Refuser tout", "Tout rejeter"
// and "Rejeter tout". Accents do not: "Désactiver les cookies" also stands for "Desactiver les
// cookies".
constexpr RefusalPhrase kFrench[] = {
    {"Refuser", W},
    {"Rejeter", W},
    {"Je refuse", W},
    {"Tout refuser", S},
    {"Refuser tout", S},
    {"Tout rejeter", S},
    {"Rejeter tout", S},
    {"Refuser les cookies", E},
    {"Refuser tous les cookies", E},
    {"Rejeter les cookies", E},
    {"Refuser les cookies non essentiels", E},
    {"Désactiver les cookies", E},
    {"Désactiver tous les cookies", E},
    {"Refuser et fermer", S},
    {"Continuer sans accepter", E},
    {"Continuer sans accepter les cookies", E},
    {"Nécessaires uniquement", E},
    {"Uniquement nécessaires", E},
    {"Uniquement les cookies nécessaires", E},
    {"Cookies nécessaires uniquement", E},
    {"Seulement les cookies nécessaires", E},
    {"Accepter uniquement les cookies nécessaires", E},
    {"Accepter les cookies nécessaires uniquement", E},
    {"Interdire", W},
    {"Tout désactiver", S},
    {"Tout interdire", S},
    {"Interdire les cookies", E},
    {"Je refuse les cookies", E},
    {"Refuser les cookies optionnels", E},
};

constexpr RefusalPhrase kSpanish[] = {
    {"Rechazar", W},
    {"Denegar", W},
    {"No aceptar", W},
    {"No acepto", W},
    {"Rechazar todo", S},
    {"Rechazar todas", S},
    {"Rechazar todas las cookies", E},
    {"Desactivar cookies", E},
    {"Desactivar todas las cookies", E},
    {"Rechazar cookies", E},
    {"Rechazar cookies opcionales", E},
    {"Rechazar cookies no esenciales", E},
    {"Denegar todo", S},
    {"Denegar todas", S},
    {"Solo necesarias", E},
    {"Solo las necesarias", E},
    {"Solo cookies necesarias", E},
    {"Aceptar solo las necesarias", E},
    {"Aceptar solo necesarias", E},
    {"Aceptar solo cookies necesarias", E},
    {"Usar solo cookies necesarias", E},
    {"Continuar sin aceptar", E},
};

// The plural of "cookie" takes no "s" here, so these rows read "i cookie" where the English ones
// read "cookies". Keeping just the technical cookies counts as E, like keeping the necessary ones.
constexpr RefusalPhrase kItalian[] = {
    {"Rifiuta", W},
    {"Rifiuto", W},
    {"Non accetto", W},
    {"Rifiuta tutto", S},
    {"Rifiuta tutti", S},
    {"Rifiuta i cookie", E},
    {"Rifiuta tutti i cookie", E},
    {"Disattiva i cookie", E},
    {"Disattiva tutti i cookie", E},
    {"Rifiuta i cookie non necessari", E},
    {"Rifiuta e chiudi", S},
    {"Nega tutto", S},
    {"Continua senza accettare", E},
    {"Solo necessari", E},
    {"Solo cookie necessari", E},
    {"Solo cookie tecnici", E},
    {"Accetta solo i necessari", E},
    {"Accetta solo i cookie necessari", E},
    {"Accetta solo cookie tecnici", E},
};

// Verb forms and word order vary between banners: "Alles weigeren" and "Weiger alles" are both S
// and fold to different texts. Keeping the functional cookies is ranked E along with keeping the
// necessary ones.
constexpr RefusalPhrase kDutch[] = {
    {"Weigeren", W},
    {"Weiger", W},
    {"Afwijzen", W},
    {"Niet akkoord", W},
    {"Alles weigeren", S},
    {"Alle weigeren", S},
    {"Weiger alles", S},
    {"Weiger alle cookies", E},
    {"Alle cookies weigeren", E},
    {"Cookies weigeren", E},
    {"Cookies uitschakelen", E},
    {"Alle cookies uitschakelen", E},
    {"Alles afwijzen", S},
    {"Alle afwijzen", S},
    {"Alleen noodzakelijk", E},
    {"Alleen noodzakelijke", E},
    {"Alleen noodzakelijke cookies", E},
    {"Alleen functionele cookies", E},
    {"Alleen functioneel", E},
    {"Alleen noodzakelijke cookies accepteren", E},
    {"Alleen functionele cookies accepteren", E},
    {"Doorgaan zonder te accepteren", E},
};

// Tildes and accents fold away, so "Não aceitar" is compared as "nao aceitar" and "Só necessários"
// as "so necessarios". "Apenas", "Somente" and "Só" are different words for "only" and have their
// own rows.
constexpr RefusalPhrase kPortuguese[] = {
    {"Rejeitar", W},
    {"Recusar", W},
    {"Não aceitar", W},
    {"Não aceito", W},
    {"Rejeitar tudo", S},
    {"Rejeitar todos", S},
    {"Recusar tudo", S},
    {"Recusar todos", S},
    {"Rejeitar cookies", E},
    {"Rejeitar todos os cookies", E},
    {"Recusar cookies", E},
    {"Recusar todos os cookies", E},
    {"Apenas necessários", E},
    {"Apenas os necessários", E},
    {"Somente necessários", E},
    {"Só necessários", E},
    {"Apenas cookies necessários", E},
    {"Aceitar apenas os necessários", E},
    {"Aceitar apenas cookies necessários", E},
    {"Continuar sem aceitar", E},
};

// "Akceptuj tylko niezbędne" and "Zaakceptuj tylko niezbędne" are two forms of one verb and fold
// to different texts. In both, "tylko" (only) is what makes the label a refusal of the rest.
constexpr RefusalPhrase kPolish[] = {
    {"Odrzuć", W},
    {"Odmów", W},
    {"Nie zgadzam się", W},
    {"Nie akceptuję", W},
    {"Odrzuć wszystkie", S},
    {"Odrzuć wszystko", S},
    {"Odrzuć wszystkie pliki cookie", E},
    {"Odrzuć pliki cookie", E},
    {"Odrzuć opcjonalne pliki cookie", E},
    {"Tylko niezbędne", E},
    {"Tylko niezbędne pliki cookie", E},
    {"Tylko wymagane", E},
    {"Akceptuj tylko niezbędne", E},
    {"Zaakceptuj tylko niezbędne", E},
    {"Zezwól tylko na niezbędne", E},
    {"Kontynuuj bez akceptacji", E},
};

// Banners write either "cookies" or "kakor", and folding does not join two words for one thing, so
// labels occur here with each of them.
constexpr RefusalPhrase kSwedish[] = {
    {"Avvisa", W},
    {"Neka", W},
    {"Avböj", W},
    {"Avvisa alla", S},
    {"Neka alla", S},
    {"Avböj alla", S},
    {"Avvisa alla cookies", E},
    {"Avvisa alla kakor", E},
    {"Neka alla cookies", E},
    {"Endast nödvändiga", E},
    {"Bara nödvändiga", E},
    {"Endast nödvändiga cookies", E},
    {"Endast nödvändiga kakor", E},
    {"Acceptera endast nödvändiga", E},
    {"Acceptera endast nödvändiga cookies", E},
    {"Tillåt endast nödvändiga", E},
    {"Godkänn endast nödvändiga", E},
    {"Fortsätt utan att acceptera", E},
};

// These labels look close to the Norwegian ones but differ in base letters: "Afvis" against
// "Avvis", "Afslå" against "Avslå". Folding turns å into a, not f into v, so neither table covers
// the other's verbs.
constexpr RefusalPhrase kDanish[] = {
    {"Afvis", W},
    {"Afslå", W},
    {"Afvis alle", S},
    {"Afslå alle", S},
    {"Afvis alle cookies", E},
    {"Kun nødvendige", E},
    {"Kun nødvendige cookies", E},
    {"Tillad kun nødvendige", E},
    {"Tillad kun nødvendige cookies", E},
    {"Accepter kun nødvendige", E},
    {"Accepter kun nødvendige cookies", E},
    {"Fortsæt uden at acceptere", E},
};

// "Kun" and "Bare" both mean "only", and banners use either, so "Godta kun nødvendige" and "Godta
// bare nødvendige" each have a row.
constexpr RefusalPhrase kNorwegian[] = {
    {"Avvis", W},
    {"Avslå", W},
    {"Avvis alle", S},
    {"Avslå alle", S},
    {"Avvis alle informasjonskapsler", E},
    {"Bare nødvendige", E},
    {"Kun nødvendige informasjonskapsler", E},
    {"Bare nødvendige informasjonskapsler", E},
    {"Godta kun nødvendige", E},
    {"Godta bare nødvendige", E},
    {"Tillat kun nødvendige", E},
    {"Fortsett uten å godta", E},
};

// "Jatka hyväksymättä" is "continue without accepting" in two words, the "without" being part of
// the verb's ending. It is therefore E although it names neither cookies nor a word for "without".
constexpr RefusalPhrase kFinnish[] = {
    {"Hylkää", W},
    {"Kieltäydy", W},
    {"En hyväksy", W},
    {"Hylkää kaikki", S},
    {"Kiellä kaikki", S},
    {"Hylkää evästeet", E},
    {"Hylkää kaikki evästeet", E},
    {"Vain välttämättömät", E},
    {"Vain välttämättömät evästeet", E},
    {"Hyväksy vain välttämättömät", E},
    {"Hyväksy vain välttämättömät evästeet", E},
    {"Salli vain välttämättömät", E},
    {"Jatka hyväksymättä", E},
};

// "vše" and "všechny" are two ways to say "all", and "Pouze" and "Jen" two ways to say "only".
// Carons and accents need no rows: "Odmítnout vše" folds to "odmitnout vse".
constexpr RefusalPhrase kCzech[] = {
    {"Odmítnout", W},
    {"Zamítnout", W},
    {"Nesouhlasím", W},
    {"Odmítnout vše", S},
    {"Odmítnout všechny", S},
    {"Odmítnout všechny cookies", E},
    {"Odmítnout všechny soubory cookie", E},
    {"Zamítnout vše", S},
    {"Pouze nezbytné", E},
    {"Jen nezbytné", E},
    {"Pouze nezbytné cookies", E},
    {"Povolit pouze nezbytné", E},
    {"Přijmout pouze nezbytné", E},
    {"Pokračovat bez souhlasu", E},
};

// Near to Czech, but the base letters differ, as in "Odmietnuť" (folded "odmietnut") against
// "Odmítnout" (folded "odmitnout"), so the Czech rows cannot stand in for these.
constexpr RefusalPhrase kSlovak[] = {
    {"Odmietnuť", W},
    {"Zamietnuť", W},
    {"Nesúhlasím", W},
    {"Odmietnuť všetko", S},
    {"Odmietnuť všetky", S},
    {"Odmietnuť všetky cookies", E},
    {"Zamietnuť všetko", S},
    {"Iba nevyhnutné", E},
    {"Len nevyhnutné", E},
    {"Iba nevyhnutné cookies", E},
    {"Povoliť iba nevyhnutné", E},
    {"Prijať iba nevyhnutné", E},
    {"Pokračovať bez súhlasu", E},
};

// An article in front changes the folded text: "Összes elutasítása" and "Az összes elutasítása"
// are separate rows for that reason, as are the verb forms "Elutasítom" and "Elutasít" and the
// noun "Elutasítás".
constexpr RefusalPhrase kHungarian[] = {
    {"Elutasítom", W},
    {"Elutasítás", W},
    {"Elutasít", W},
    {"Nem fogadom el", W},
    {"Összes elutasítása", S},
    {"Az összes elutasítása", S},
    {"Mindet elutasítom", S},
    {"Összes elutasítás", S},
    {"Sütik elutasítása", E},
    {"Csak a szükségesek", E},
    {"Csak szükséges", E},
    {"Csak a szükséges sütik", E},
    {"Csak a szükséges sütik elfogadása", E},
    {"Csak a szükségesek elfogadása", E},
    {"Folytatás elfogadás nélkül", E},
};

// "Refuz" and "Refuză" stay distinct after folding, as "refuz" and "refuza", since the mark goes
// but the letter under it remains. The hyphen in "cookie-urile" is inside the label and is kept.
constexpr RefusalPhrase kRomanian[] = {
    {"Respinge", W},
    {"Resping", W},
    {"Refuz", W},
    {"Refuză", W},
    {"Nu sunt de acord", W},
    {"Respinge tot", S},
    {"Respinge toate", S},
    {"Refuză tot", S},
    {"Refuz toate", S},
    {"Respinge toate cookie-urile", E},
    {"Doar necesare", E},
    {"Numai necesare", E},
    {"Doar cele necesare", E},
    {"Doar cookie-urile necesare", E},
    {"Accept doar necesare", E},
    {"Acceptă doar cele necesare", E},
    {"Continuă fără acceptare", E},
};

// Greek in capitals is commonly written without the tonos. Because folding drops both case and
// tonos, "ΑΠΟΡΡΙΨΗ" and "Απόρριψη" become the same text and one row serves both.
constexpr RefusalPhrase kGreek[] = {
    {"Απόρριψη", W},
    {"Απορρίπτω", W},
    {"Άρνηση", W},
    {"Δεν αποδέχομαι", W},
    {"Απόρριψη όλων", S},
    {"Απόρριψη όλων των cookies", E},
    {"Μόνο τα απαραίτητα", E},
    {"Μόνο απαραίτητα", E},
    {"Μόνο απαραίτητα cookies", E},
    {"Αποδοχή μόνο των απαραίτητων", E},
    {"Συνέχεια χωρίς αποδοχή", E},
};

// The adjective changes its ending with the phrase around it: "Samo nužni", "Samo nužno",
// "Prihvati samo nužne". Folding leaves endings alone, so a new wording needs its row with the
// ending that banners print.
constexpr RefusalPhrase kCroatian[] = {
    {"Odbij", W},
    {"Odbaci", W},
    {"Odbijam", W},
    {"Ne slažem se", W},
    {"Odbij sve", S},
    {"Odbaci sve", S},
    {"Odbij sve kolačiće", E},
    {"Samo nužni", E},
    {"Samo nužno", E},
    {"Samo nužni kolačići", E},
    {"Samo neophodni", E},
    {"Samo neophodni kolačići", E},
    {"Prihvati samo nužne", E},
    {"Prihvati samo nužne kolačiće", E},
    {"Nastavi bez prihvaćanja", E},
};

// The cookie word is inflected too: "piškotki" after "Samo nujni", but "piškotke" as the object of
// "Zavrni vse" or "Sprejmi samo nujne".
constexpr RefusalPhrase kSlovenian[] = {
    {"Zavrni", W},
    {"Zavrnem", W},
    {"Ne strinjam se", W},
    {"Zavrni vse", S},
    {"Zavrni vse piškotke", E},
    {"Samo nujni", E},
    {"Samo nujne", E},
    {"Samo nujni piškotki", E},
    {"Samo potrebni piškotki", E},
    {"Sprejmi samo nujne", E},
    {"Sprejmi samo nujne piškotke", E},
    {"Nadaljuj brez sprejetja", E},
};

// The definite article is a suffix here, so "Само необходими" and "Само необходимите" are
// different texts and both are listed.
constexpr RefusalPhrase kBulgarian[] = {
    {"Отхвърли", W},
    {"Откажи", W},
    {"Отказ", W},
    {"Не приемам", W},
    {"Отхвърли всички", S},
    {"Отхвърляне на всички", S},
    {"Откажи всички", S},
    {"Отхвърли всички бисквитки", E},
    {"Само необходимите", E},
    {"Само необходими", E},
    {"Само необходимите бисквитки", E},
    {"Приеми само необходимите", E},
    {"Продължи без приемане", E},
};

// The ending follows the role in the sentence: "Tik būtini" stands alone, while "Priimti tik
// būtinus" has the word as an object. Macrons and hooks fold away, so "būtini" is compared as
// "butini".
constexpr RefusalPhrase kLithuanian[] = {
    {"Atmesti", W},
    {"Atsisakyti", W},
    {"Nesutinku", W},
    {"Atmesti visus", S},
    {"Atmesti viską", S},
    {"Atmesti visus slapukus", E},
    {"Tik būtini", E},
    {"Tik būtinieji", E},
    {"Tik būtinus slapukus", E},
    {"Priimti tik būtinus", E},
    {"Leisti tik būtinus", E},
    {"Tęsti nesutikus", E},
};

// "Noraidīt visu" and "Noraidīt visas" both refuse everything and differ in one base letter, which
// folding keeps apart.
constexpr RefusalPhrase kLatvian[] = {
    {"Noraidīt", W},
    {"Atteikties", W},
    {"Nepiekrītu", W},
    {"Noraidīt visu", S},
    {"Noraidīt visas", S},
    {"Noraidīt visas sīkdatnes", E},
    {"Tikai nepieciešamās", E},
    {"Tikai nepieciešamās sīkdatnes", E},
    {"Pieņemt tikai nepieciešamās", E},
    {"Atļaut tikai nepieciešamās", E},
    {"Turpināt bez piekrišanas", E},
};

// The verb "Lükka tagasi" is split by its object in "Lükka kõik tagasi". The short row is thus not
// a prefix of the long one, and the two have different strengths, W and S.
constexpr RefusalPhrase kEstonian[] = {
    {"Keeldu", W},
    {"Lükka tagasi", W},
    {"Ei nõustu", W},
    {"Keeldu kõigist", S},
    {"Keela kõik", S},
    {"Lükka kõik tagasi", S},
    {"Ainult vajalikud", E},
    {"Ainult hädavajalikud", E},
    {"Ainult vajalikud küpsised", E},
    {"Nõustu ainult vajalikega", E},
    {"Luba ainult vajalikud", E},
    {"Jätka nõustumata", E},
};

// The verb comes last and its ending carries the negation: "Kabul etme" means "do not accept",
// while "Kabul et" means "accept". Shortening such a row by two letters would turn it into an
// acceptance. Rows that do end in "kabul et" are refusals through "Sadece" or "Yalnızca" (only) at
// their start.
constexpr RefusalPhrase kTurkish[] = {
    {"Reddet", W},
    {"Reddediyorum", W},
    {"Kabul etme", W},
    {"Kabul etmiyorum", W},
    {"Tümünü reddet", S},
    {"Hepsini reddet", S},
    {"Çerezleri reddet", E},
    {"Tüm çerezleri reddet", E},
    {"Sadece gerekli", E},
    {"Yalnızca gerekli", E},
    {"Sadece gerekli çerezler", E},
    {"Yalnızca gerekli çerezler", E},
    {"Yalnızca zorunlu çerezler", E},
    {"Sadece zorunlu çerezler", E},
    {"Yalnızca gerekli çerezleri kabul et", E},
    {"Sadece gerekli çerezleri kabul et", E},
    {"Kabul etmeden devam et", E},
};

// "すべて" and "全て" are two spellings of "all", and the verb may or may not carry "する", which gives
// four rows for one refusal. "同意" alone means "agree", so its rows need the negated ending, as in
// "同意しない".
constexpr RefusalPhrase kJapanese[] = {
    {"拒否", W},
    {"拒否する", W},
    {"同意しない", W},
    {"同意しません", W},
    {"すべて拒否", S},
    {"全て拒否", S},
    {"すべて拒否する", S},
    {"全て拒否する", S},
    {"すべてのCookieを拒否", E},
    {"必要なもののみ", E},
    {"必須のみ", E},
    {"必要なCookieのみ", E},
    {"必須Cookieのみ", E},
    {"必要なクッキーのみ", E},
    {"必須クッキーのみ", E},
    {"必要なCookieのみ許可", E},
    {"必須Cookieのみ許可", E},
    {"必須のCookieのみ許可", E},
    {"同意せずに続ける", E},
};

// Blanks between words are part of these labels, and folding collapses them to one without
// removing them. In "필수 쿠키만 허용" the suffix "만" (only) turns "allow" into a refusal of the rest;
// without it the label would be an acceptance.
constexpr RefusalPhrase kKorean[] = {
    {"거부", W},
    {"거절", W},
    {"거부하기", W},
    {"동의하지 않음", W},
    {"동의하지 않습니다", W},
    {"모두 거부", S},
    {"전체 거부", S},
    {"모두 거부하기", S},
    {"모든 쿠키 거부", E},
    {"필수 쿠키만", E},
    {"필수 쿠키만 허용", E},
    {"필수만 허용", E},
    {"필요한 쿠키만 허용", E},
    {"필수 항목만 허용", E},
    {"동의 없이 계속", E},
};

// Simplified and traditional forms are different characters that folding does not join, so "拒绝"
// and "拒絕" both need rows, and so do "仅" and "僅". "不同意" and "只接受必要" are written the same in both
// and need one row each.
constexpr RefusalPhrase kChinese[] = {
    {"拒绝", W},
    {"拒絕", W},
    {"不同意", W},
    {"全部拒绝", S},
    {"拒绝全部", S},
    {"拒绝所有", S},
    {"全部拒絕", S},
    {"拒絕全部", S},
    {"拒絕所有", S},
    {"拒绝所有Cookie", E},
    {"拒絕所有Cookie", E},
    {"拒绝非必要Cookie", E},
    {"仅限必要", E},
    {"仅必要", E},
    {"僅限必要", E},
    {"仅接受必要", E},
    {"只接受必要", E},
    {"僅接受必要", E},
    {"仅接受必要的Cookie", E},
    {"只接受必要的Cookie", E},
    {"僅接受必要的Cookie", E},
    {"仅允许必要Cookie", E},
    {"仅使用必要Cookie", E},
};

using Terms = std::string_view;

// Every language but the few with a word of their own uses "cookie" itself.
constexpr Terms kCookie[] = {"cookie"};

// Terms are searched for in running text at the start of a word, by contains_term's rule, and may
// end inside one: "consent" also finds "consents" and "consented". Capitals are for the reader,
// since "GDPR" is compared as "gdpr".
constexpr Terms kEnglishConsent[] = {"consent", "personal data", "GDPR"};
// A shared stem "track" would replace two terms but would also find words such as "tracksuit".
constexpr Terms kEnglishPrivacy[] = {"privacy", "tracking", "tracker"};
// A term may stop inside its last word but not inside an earlier one. "Einwilligung" therefore
// covers "Einwilligungen" by itself, while "personenbezogene Daten" and "personenbezogenen Daten"
// differ before the blank and need a term each.
constexpr Terms kGermanConsent[] = {"Einwilligung",
                                    "einwilligen",
                                    "Zustimmung",
                                    "personenbezogene Daten",
                                    "personenbezogenen Daten",
                                    "DSGVO"};
// "Datenschutz" finds compounds it begins, such as "Datenschutzerklärung". "Privatsphäre" is
// compared as "privatsphare", since ä folds to a and not to "ae".
constexpr Terms kGermanPrivacy[] = {"Datenschutz", "Privatsphäre", "Tracking"};
// The English "consent" is itself a prefix of "consentement", as of the Spanish and Portuguese
// words for it, so a text with one of those also contains the English table's term.
constexpr Terms kFrenchConsent[] = {"consentement", "données personnelles", "RGPD"};
constexpr Terms kFrenchPrivacy[] = {"confidentialité", "vie privée", "traceurs"};
constexpr Terms kSpanishConsent[] = {"consentimiento", "datos personales", "RGPD"};
constexpr Terms kSpanishPrivacy[] = {"privacidad", "rastreo"};
constexpr Terms kItalianConsent[] = {"consenso", "dati personali"};
constexpr Terms kItalianPrivacy[] = {"riservatezza", "tracciamento"};
constexpr Terms kDutchConsent[] = {"toestemming", "persoonsgegevens"};
// The same word as in the English table; it also finds compounds such as "privacyverklaring".
constexpr Terms kDutchPrivacy[] = {"privacy"};
constexpr Terms kPortugueseConsent[] = {"consentimento", "dados pessoais", "LGPD"};
constexpr Terms kPortuguesePrivacy[] = {"privacidade"};
constexpr Terms kPolishCookie[] = {"cookie", "ciasteczk"};
// The case forms are spelled out because the stem "zgod" would also find "zgodnie" (according to),
// a common word that has nothing to do with consent. In "dane osobowe" both words change with the
// case, hence the second form.
constexpr Terms kPolishConsent[] = {"zgoda", "zgody", "zgodę", "dane osobowe", "danych osobowych",
                                    "RODO"};
// Cut before the last letter and folded to "prywatnos", so that it finds both "prywatność" and
// "prywatności".
constexpr Terms kPolishPrivacy[] = {"prywatnoś"};
constexpr Terms kSwedishCookie[] = {"cookie", "kakor"};
constexpr Terms kSwedishConsent[] = {"samtycke", "personuppgifter"};
constexpr Terms kSwedishPrivacy[] = {"integritet"};
constexpr Terms kDanishConsent[] = {"samtykke", "personoplysninger"};
constexpr Terms kDanishPrivacy[] = {"privatliv"};
// A stem rather than a word: it finds "informasjonskapsler" and "informasjonskapslene".
constexpr Terms kNorwegianCookie[] = {"cookie", "informasjonskapsl"};
constexpr Terms kNorwegianConsent[] = {"samtykke", "personopplysninger"};
constexpr Terms kNorwegianPrivacy[] = {"personvern"};
constexpr Terms kFinnishCookie[] = {"cookie", "eväste"};
// Both terms stop where the forms part: "suostumu" finds "suostumus" and "suostumuksen", and
// "henkilötie" finds "henkilötiedot" and "henkilötietoja". One letter more would lose one form of
// each pair.
constexpr Terms kFinnishConsent[] = {"suostumu", "henkilötie"};
constexpr Terms kFinnishPrivacy[] = {"tietosuoja", "yksityisyy"};
// "souhlas" must start a word, so it finds "souhlasím" but not the refusal "Nesouhlasím", where it
// stands in the middle.
constexpr Terms kCzechConsent[] = {"souhlas", "osobní údaj", "osobních údajů"};
constexpr Terms kCzechPrivacy[] = {"soukromí"};
constexpr Terms kSlovakConsent[] = {"súhlas", "osobné údaje", "osobných údajov"};
constexpr Terms kSlovakPrivacy[] = {"súkromi"};
constexpr Terms kHungarianCookie[] = {"cookie", "süti", "sütik"};
constexpr Terms kHungarianConsent[] = {"hozzájárul", "személyes adat"};
constexpr Terms kHungarianPrivacy[] = {"adatvédelm", "adatkezel"};
constexpr Terms kRomanianConsent[] = {"consimțământ", "date personale",
                                      "date cu caracter personal"};
constexpr Terms kRomanianPrivacy[] = {"confidențialitat"};
constexpr Terms kGreekCookie[] = {"cookie", "μπισκότ"};
// The accent moves between forms of a Greek word, as in "συγκατάθεση" and "συγκαταθέσεις". With
// the tonos folded away both begin with "συγκαταθεσ", so one stem finds them.
constexpr Terms kGreekConsent[] = {"συγκατάθεσ", "προσωπικά δεδομένα", "προσωπικών δεδομένων"};
constexpr Terms kGreekPrivacy[] = {"απόρρητ", "ιδιωτικότητ"};
constexpr Terms kCroatianCookie[] = {"cookie", "kolačić"};
constexpr Terms kCroatianConsent[] = {"privol", "osobni podaci", "osobnih podataka"};
constexpr Terms kCroatianPrivacy[] = {"privatnost"};
constexpr Terms kSlovenianCookie[] = {"cookie", "piškot"};
// Folding widens the stem: "soglašam" becomes "soglasam", so "soglas" finds it as well as
// "soglasje".
constexpr Terms kSlovenianConsent[] = {"soglas", "osebni podatki", "osebnih podatkov"};
constexpr Terms kSlovenianPrivacy[] = {"zasebnost"};
constexpr Terms kBulgarianCookie[] = {"cookie", "бисквитк"};
// The article sits at the end of the first word, "лични" against "личните", where a prefix match
// cannot absorb it, so both forms are listed.
constexpr Terms kBulgarianConsent[] = {"съгласие", "лични данни", "личните данни"};
constexpr Terms kBulgarianPrivacy[] = {"поверителност"};
constexpr Terms kLithuanianCookie[] = {"cookie", "slapuk"};
constexpr Terms kLithuanianConsent[] = {"sutikim", "asmens duomen"};
constexpr Terms kLithuanianPrivacy[] = {"privatum"};
// Finds "sīkdatnes" and also "sīkdatņu", because ņ folds to n before the comparison.
constexpr Terms kLatvianCookie[] = {"cookie", "sīkdatn"};
constexpr Terms kLatvianConsent[] = {"piekrišan", "personas dati", "personas datu"};
// Folds to "privatum", the same text as the Lithuanian term, so either language's privacy word
// matches in both tables.
constexpr Terms kLatvianPrivacy[] = {"privātum"};
constexpr Terms kEstonianCookie[] = {"cookie", "küpsis"};
constexpr Terms kEstonianConsent[] = {"nõusolek", "nõusoleku", "isikuandme"};
constexpr Terms kEstonianPrivacy[] = {"privaatsus"};
constexpr Terms kTurkishCookie[] = {"cookie", "çerez"};
constexpr Terms kTurkishConsent[] = {"açık rıza", "kişisel veri", "KVKK"};
constexpr Terms kTurkishPrivacy[] = {"gizlilik"};
constexpr Terms kJapaneseCookie[] = {"cookie", "クッキー"};
// Terms in this script match anywhere in a text, as there are no blanks to mark where a word
// starts. "同意" is thus found inside "同意しない" too: it shows that consent is the subject, not which
// way the choice goes.
constexpr Terms kJapaneseConsent[] = {"同意", "個人情報", "個人データ"};
constexpr Terms kJapanesePrivacy[] = {"プライバシー", "トラッキング"};
constexpr Terms kKoreanCookie[] = {"cookie", "쿠키"};
constexpr Terms kKoreanConsent[] = {"동의", "개인정보"};
constexpr Terms kKoreanPrivacy[] = {"프라이버시", "추적"};
// "同意" is written alike in both Chinese scripts and in Japanese, so it alone cannot tell these
// languages apart. The terms for personal data differ by script and by wording.
constexpr Terms kChineseConsent[] = {"同意", "个人信息", "個人資料", "个人数据"};
constexpr Terms kChinesePrivacy[] = {"隐私", "隱私", "跟踪", "追踪"};

// A new language's arrays take effect once they have a row here, since they are local to this file
// and leave it through this table. The columns are name, refusals, then cookie, consent and
// privacy terms. Those last three are arrays of one element type, so keep their order with care: a
// swap is easy to miss. Languages without a cookie word of their own share kCookie.
constexpr LanguageTable kLanguages[] = {
    {"English", kEnglish, kCookie, kEnglishConsent, kEnglishPrivacy},
    {"German", kGerman, kCookie, kGermanConsent, kGermanPrivacy},
    {"French", kFrench, kCookie, kFrenchConsent, kFrenchPrivacy},
    {"Spanish", kSpanish, kCookie, kSpanishConsent, kSpanishPrivacy},
    {"Italian", kItalian, kCookie, kItalianConsent, kItalianPrivacy},
    {"Dutch", kDutch, kCookie, kDutchConsent, kDutchPrivacy},
    {"Portuguese", kPortuguese, kCookie, kPortugueseConsent, kPortuguesePrivacy},
    {"Polish", kPolish, kPolishCookie, kPolishConsent, kPolishPrivacy},
    {"Swedish", kSwedish, kSwedishCookie, kSwedishConsent, kSwedishPrivacy},
    {"Danish", kDanish, kCookie, kDanishConsent, kDanishPrivacy},
    {"Norwegian", kNorwegian, kNorwegianCookie, kNorwegianConsent, kNorwegianPrivacy},
    {"Finnish", kFinnish, kFinnishCookie, kFinnishConsent, kFinnishPrivacy},
    {"Czech", kCzech, kCookie, kCzechConsent, kCzechPrivacy},
    {"Slovak", kSlovak, kCookie, kSlovakConsent, kSlovakPrivacy},
    {"Hungarian", kHungarian, kHungarianCookie, kHungarianConsent, kHungarianPrivacy},
    {"Romanian", kRomanian, kCookie, kRomanianConsent, kRomanianPrivacy},
    {"Greek", kGreek, kGreekCookie, kGreekConsent, kGreekPrivacy},
    {"Croatian", kCroatian, kCroatianCookie, kCroatianConsent, kCroatianPrivacy},
    {"Slovenian", kSlovenian, kSlovenianCookie, kSlovenianConsent, kSlovenianPrivacy},
    {"Bulgarian", kBulgarian, kBulgarianCookie, kBulgarianConsent, kBulgarianPrivacy},
    {"Lithuanian", kLithuanian, kLithuanianCookie, kLithuanianConsent, kLithuanianPrivacy},
    {"Latvian", kLatvian, kLatvianCookie, kLatvianConsent, kLatvianPrivacy},
    {"Estonian", kEstonian, kEstonianCookie, kEstonianConsent, kEstonianPrivacy},
    {"Turkish", kTurkish, kTurkishCookie, kTurkishConsent, kTurkishPrivacy},
    {"Japanese", kJapanese, kJapaneseCookie, kJapaneseConsent, kJapanesePrivacy},
    {"Korean", kKorean, kKoreanCookie, kKoreanConsent, kKoreanPrivacy},
    {"Chinese", kChinese, kCookie, kChineseConsent, kChinesePrivacy},
};

}  // namespace

// The span views constant data that lasts as long as the program, so callers may keep it and the
// phrases in it without copying. The wording is as printed, not folded: TermSet takes normalised
// terms and holds views of them, so a caller building one has to normalise these first and keep
// the resulting strings alive as long as the set.
std::span<const LanguageTable> language_tables() { return kLanguages; }

}  // namespace dc::heuristic
