// The wording of refusal buttons and of consent texts on real banners, one table per language.
// Labels are listed as banners print them; matching folds case, blanks, diacritics and the
// punctuation at the ends, so "REJECT ALL" and "Reject all »" need no rows of their own.
// Only refusals belong here: nothing that accepts, agrees, saves or opens settings, and not
// "No thanks" either, which newsletter and app prompts use far more than consent dialogs.

#include "heuristic/phrases.h"

namespace dc::heuristic {
namespace {

constexpr RefusalStrength W = RefusalStrength::Weak;
constexpr RefusalStrength S = RefusalStrength::Strong;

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
    {"Reject all cookies", S},
    {"Decline all cookies", S},
    {"Refuse all cookies", S},
    {"Deny all cookies", S},
    {"Reject cookies", S},
    {"Decline cookies", S},
    {"Refuse cookies", S},
    {"Reject and close", S},
    {"Reject all and close", S},
    {"Reject optional cookies", S},
    {"Reject non-essential cookies", S},
    {"Reject additional cookies", S},
    {"Decline optional cookies", S},
    {"Decline non-essential cookies", S},
    {"Reject non-essential", S},
    {"Necessary only", S},
    {"Only necessary", S},
    {"Necessary cookies only", S},
    {"Only necessary cookies", S},
    {"Strictly necessary only", S},
    {"Essential only", S},
    {"Only essential", S},
    {"Essential cookies only", S},
    {"Only essential cookies", S},
    {"Accept only necessary", S},
    {"Accept necessary only", S},
    {"Accept only necessary cookies", S},
    {"Accept necessary cookies only", S},
    {"Accept only essential cookies", S},
    {"Accept essential cookies only", S},
    {"Allow only necessary cookies", S},
    {"Allow necessary cookies only", S},
    {"Allow essential cookies only", S},
    {"Use necessary cookies only", S},
    {"Use essential cookies only", S},
    {"Continue without accepting", S},
    {"Continue without agreeing", S},
    {"Continue without consent", S},
    {"Do not consent", S},
    {"I do not consent", S},
};

constexpr RefusalPhrase kGerman[] = {
    {"Ablehnen", W},
    {"Verweigern", W},
    {"Ich lehne ab", W},
    {"Nicht einverstanden", W},
    {"Alle ablehnen", S},
    {"Alles ablehnen", S},
    {"Alle Cookies ablehnen", S},
    {"Cookies ablehnen", S},
    {"Optionale Cookies ablehnen", S},
    {"Nicht notwendige Cookies ablehnen", S},
    {"Alle verweigern", S},
    {"Ablehnen und schließen", S},
    {"Nur notwendige", S},
    {"Nur notwendige Cookies", S},
    {"Nur erforderliche", S},
    {"Nur erforderliche Cookies", S},
    {"Nur essenzielle Cookies", S},
    {"Nur essentielle Cookies", S},
    {"Nur technisch notwendige Cookies", S},
    {"Nur notwendige akzeptieren", S},
    {"Nur notwendige Cookies akzeptieren", S},
    {"Nur notwendige Cookies zulassen", S},
    {"Nur notwendige Cookies erlauben", S},
    {"Nur erforderliche Cookies akzeptieren", S},
    {"Nur erforderliche Cookies zulassen", S},
    {"Nur essenzielle Cookies akzeptieren", S},
    {"Weiter ohne Einwilligung", S},
    {"Weiter ohne Zustimmung", S},
    {"Ohne Zustimmung fortfahren", S},
    {"Ohne Einwilligung fortfahren", S},
    {"Fortfahren ohne zuzustimmen", S},
};

constexpr RefusalPhrase kFrench[] = {
    {"Refuser", W},
    {"Rejeter", W},
    {"Je refuse", W},
    {"Tout refuser", S},
    {"Refuser tout", S},
    {"Tout rejeter", S},
    {"Rejeter tout", S},
    {"Refuser les cookies", S},
    {"Refuser tous les cookies", S},
    {"Rejeter les cookies", S},
    {"Refuser les cookies non essentiels", S},
    {"Refuser et fermer", S},
    {"Continuer sans accepter", S},
    {"Continuer sans accepter les cookies", S},
    {"Nécessaires uniquement", S},
    {"Uniquement nécessaires", S},
    {"Uniquement les cookies nécessaires", S},
    {"Cookies nécessaires uniquement", S},
    {"Seulement les cookies nécessaires", S},
    {"Accepter uniquement les cookies nécessaires", S},
    {"Accepter les cookies nécessaires uniquement", S},
};

constexpr RefusalPhrase kSpanish[] = {
    {"Rechazar", W},
    {"Denegar", W},
    {"No aceptar", W},
    {"No acepto", W},
    {"Rechazar todo", S},
    {"Rechazar todas", S},
    {"Rechazar todas las cookies", S},
    {"Rechazar cookies", S},
    {"Rechazar cookies opcionales", S},
    {"Rechazar cookies no esenciales", S},
    {"Denegar todo", S},
    {"Denegar todas", S},
    {"Solo necesarias", S},
    {"Solo las necesarias", S},
    {"Solo cookies necesarias", S},
    {"Aceptar solo las necesarias", S},
    {"Aceptar solo necesarias", S},
    {"Aceptar solo cookies necesarias", S},
    {"Usar solo cookies necesarias", S},
    {"Continuar sin aceptar", S},
};

constexpr RefusalPhrase kItalian[] = {
    {"Rifiuta", W},
    {"Rifiuto", W},
    {"Non accetto", W},
    {"Rifiuta tutto", S},
    {"Rifiuta tutti", S},
    {"Rifiuta i cookie", S},
    {"Rifiuta tutti i cookie", S},
    {"Rifiuta i cookie non necessari", S},
    {"Rifiuta e chiudi", S},
    {"Nega tutto", S},
    {"Continua senza accettare", S},
    {"Solo necessari", S},
    {"Solo cookie necessari", S},
    {"Solo cookie tecnici", S},
    {"Accetta solo i necessari", S},
    {"Accetta solo i cookie necessari", S},
    {"Accetta solo cookie tecnici", S},
};

constexpr RefusalPhrase kDutch[] = {
    {"Weigeren", W},
    {"Weiger", W},
    {"Afwijzen", W},
    {"Niet akkoord", W},
    {"Alles weigeren", S},
    {"Alle weigeren", S},
    {"Weiger alles", S},
    {"Weiger alle cookies", S},
    {"Alle cookies weigeren", S},
    {"Cookies weigeren", S},
    {"Alles afwijzen", S},
    {"Alle afwijzen", S},
    {"Alleen noodzakelijk", S},
    {"Alleen noodzakelijke", S},
    {"Alleen noodzakelijke cookies", S},
    {"Alleen functionele cookies", S},
    {"Alleen functioneel", S},
    {"Alleen noodzakelijke cookies accepteren", S},
    {"Alleen functionele cookies accepteren", S},
    {"Doorgaan zonder te accepteren", S},
};

constexpr RefusalPhrase kPortuguese[] = {
    {"Rejeitar", W},
    {"Recusar", W},
    {"Não aceitar", W},
    {"Não aceito", W},
    {"Rejeitar tudo", S},
    {"Rejeitar todos", S},
    {"Recusar tudo", S},
    {"Recusar todos", S},
    {"Rejeitar cookies", S},
    {"Rejeitar todos os cookies", S},
    {"Recusar cookies", S},
    {"Recusar todos os cookies", S},
    {"Apenas necessários", S},
    {"Apenas os necessários", S},
    {"Somente necessários", S},
    {"Só necessários", S},
    {"Apenas cookies necessários", S},
    {"Aceitar apenas os necessários", S},
    {"Aceitar apenas cookies necessários", S},
    {"Continuar sem aceitar", S},
};

constexpr RefusalPhrase kPolish[] = {
    {"Odrzuć", W},
    {"Odmów", W},
    {"Nie zgadzam się", W},
    {"Nie akceptuję", W},
    {"Odrzuć wszystkie", S},
    {"Odrzuć wszystko", S},
    {"Odrzuć wszystkie pliki cookie", S},
    {"Odrzuć pliki cookie", S},
    {"Odrzuć opcjonalne pliki cookie", S},
    {"Tylko niezbędne", S},
    {"Tylko niezbędne pliki cookie", S},
    {"Tylko wymagane", S},
    {"Akceptuj tylko niezbędne", S},
    {"Zaakceptuj tylko niezbędne", S},
    {"Zezwól tylko na niezbędne", S},
    {"Kontynuuj bez akceptacji", S},
};

constexpr RefusalPhrase kSwedish[] = {
    {"Avvisa", W},
    {"Neka", W},
    {"Avböj", W},
    {"Avvisa alla", S},
    {"Neka alla", S},
    {"Avböj alla", S},
    {"Avvisa alla cookies", S},
    {"Avvisa alla kakor", S},
    {"Neka alla cookies", S},
    {"Endast nödvändiga", S},
    {"Bara nödvändiga", S},
    {"Endast nödvändiga cookies", S},
    {"Endast nödvändiga kakor", S},
    {"Acceptera endast nödvändiga", S},
    {"Acceptera endast nödvändiga cookies", S},
    {"Tillåt endast nödvändiga", S},
    {"Godkänn endast nödvändiga", S},
    {"Fortsätt utan att acceptera", S},
};

constexpr RefusalPhrase kDanish[] = {
    {"Afvis", W},
    {"Afslå", W},
    {"Afvis alle", S},
    {"Afslå alle", S},
    {"Afvis alle cookies", S},
    {"Kun nødvendige", S},
    {"Kun nødvendige cookies", S},
    {"Tillad kun nødvendige", S},
    {"Tillad kun nødvendige cookies", S},
    {"Accepter kun nødvendige", S},
    {"Accepter kun nødvendige cookies", S},
    {"Fortsæt uden at acceptere", S},
};

constexpr RefusalPhrase kNorwegian[] = {
    {"Avvis", W},
    {"Avslå", W},
    {"Avvis alle", S},
    {"Avslå alle", S},
    {"Avvis alle informasjonskapsler", S},
    {"Bare nødvendige", S},
    {"Kun nødvendige informasjonskapsler", S},
    {"Bare nødvendige informasjonskapsler", S},
    {"Godta kun nødvendige", S},
    {"Godta bare nødvendige", S},
    {"Tillat kun nødvendige", S},
    {"Fortsett uten å godta", S},
};

constexpr RefusalPhrase kFinnish[] = {
    {"Hylkää", W},
    {"Kieltäydy", W},
    {"En hyväksy", W},
    {"Hylkää kaikki", S},
    {"Kiellä kaikki", S},
    {"Hylkää evästeet", S},
    {"Hylkää kaikki evästeet", S},
    {"Vain välttämättömät", S},
    {"Vain välttämättömät evästeet", S},
    {"Hyväksy vain välttämättömät", S},
    {"Hyväksy vain välttämättömät evästeet", S},
    {"Salli vain välttämättömät", S},
    {"Jatka hyväksymättä", S},
};

constexpr RefusalPhrase kCzech[] = {
    {"Odmítnout", W},
    {"Zamítnout", W},
    {"Nesouhlasím", W},
    {"Odmítnout vše", S},
    {"Odmítnout všechny", S},
    {"Odmítnout všechny cookies", S},
    {"Odmítnout všechny soubory cookie", S},
    {"Zamítnout vše", S},
    {"Pouze nezbytné", S},
    {"Jen nezbytné", S},
    {"Pouze nezbytné cookies", S},
    {"Povolit pouze nezbytné", S},
    {"Přijmout pouze nezbytné", S},
    {"Pokračovat bez souhlasu", S},
};

constexpr RefusalPhrase kSlovak[] = {
    {"Odmietnuť", W},
    {"Zamietnuť", W},
    {"Nesúhlasím", W},
    {"Odmietnuť všetko", S},
    {"Odmietnuť všetky", S},
    {"Odmietnuť všetky cookies", S},
    {"Zamietnuť všetko", S},
    {"Iba nevyhnutné", S},
    {"Len nevyhnutné", S},
    {"Iba nevyhnutné cookies", S},
    {"Povoliť iba nevyhnutné", S},
    {"Prijať iba nevyhnutné", S},
    {"Pokračovať bez súhlasu", S},
};

constexpr RefusalPhrase kHungarian[] = {
    {"Elutasítom", W},
    {"Elutasítás", W},
    {"Elutasít", W},
    {"Nem fogadom el", W},
    {"Összes elutasítása", S},
    {"Az összes elutasítása", S},
    {"Mindet elutasítom", S},
    {"Összes elutasítás", S},
    {"Sütik elutasítása", S},
    {"Csak a szükségesek", S},
    {"Csak szükséges", S},
    {"Csak a szükséges sütik", S},
    {"Csak a szükséges sütik elfogadása", S},
    {"Csak a szükségesek elfogadása", S},
    {"Folytatás elfogadás nélkül", S},
};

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
    {"Respinge toate cookie-urile", S},
    {"Doar necesare", S},
    {"Numai necesare", S},
    {"Doar cele necesare", S},
    {"Doar cookie-urile necesare", S},
    {"Accept doar necesare", S},
    {"Acceptă doar cele necesare", S},
    {"Continuă fără acceptare", S},
};

constexpr RefusalPhrase kGreek[] = {
    {"Απόρριψη", W},
    {"Απορρίπτω", W},
    {"Άρνηση", W},
    {"Δεν αποδέχομαι", W},
    {"Απόρριψη όλων", S},
    {"Απόρριψη όλων των cookies", S},
    {"Μόνο τα απαραίτητα", S},
    {"Μόνο απαραίτητα", S},
    {"Μόνο απαραίτητα cookies", S},
    {"Αποδοχή μόνο των απαραίτητων", S},
    {"Συνέχεια χωρίς αποδοχή", S},
};

constexpr RefusalPhrase kCroatian[] = {
    {"Odbij", W},
    {"Odbaci", W},
    {"Odbijam", W},
    {"Ne slažem se", W},
    {"Odbij sve", S},
    {"Odbaci sve", S},
    {"Odbij sve kolačiće", S},
    {"Samo nužni", S},
    {"Samo nužno", S},
    {"Samo nužni kolačići", S},
    {"Samo neophodni", S},
    {"Samo neophodni kolačići", S},
    {"Prihvati samo nužne", S},
    {"Prihvati samo nužne kolačiće", S},
    {"Nastavi bez prihvaćanja", S},
};

constexpr RefusalPhrase kSlovenian[] = {
    {"Zavrni", W},
    {"Zavrnem", W},
    {"Ne strinjam se", W},
    {"Zavrni vse", S},
    {"Zavrni vse piškotke", S},
    {"Samo nujni", S},
    {"Samo nujne", S},
    {"Samo nujni piškotki", S},
    {"Samo potrebni piškotki", S},
    {"Sprejmi samo nujne", S},
    {"Sprejmi samo nujne piškotke", S},
    {"Nadaljuj brez sprejetja", S},
};

constexpr RefusalPhrase kBulgarian[] = {
    {"Отхвърли", W},
    {"Откажи", W},
    {"Отказ", W},
    {"Не приемам", W},
    {"Отхвърли всички", S},
    {"Отхвърляне на всички", S},
    {"Откажи всички", S},
    {"Отхвърли всички бисквитки", S},
    {"Само необходимите", S},
    {"Само необходими", S},
    {"Само необходимите бисквитки", S},
    {"Приеми само необходимите", S},
    {"Продължи без приемане", S},
};

constexpr RefusalPhrase kLithuanian[] = {
    {"Atmesti", W},
    {"Atsisakyti", W},
    {"Nesutinku", W},
    {"Atmesti visus", S},
    {"Atmesti viską", S},
    {"Atmesti visus slapukus", S},
    {"Tik būtini", S},
    {"Tik būtinieji", S},
    {"Tik būtinus slapukus", S},
    {"Priimti tik būtinus", S},
    {"Leisti tik būtinus", S},
    {"Tęsti nesutikus", S},
};

constexpr RefusalPhrase kLatvian[] = {
    {"Noraidīt", W},
    {"Atteikties", W},
    {"Nepiekrītu", W},
    {"Noraidīt visu", S},
    {"Noraidīt visas", S},
    {"Noraidīt visas sīkdatnes", S},
    {"Tikai nepieciešamās", S},
    {"Tikai nepieciešamās sīkdatnes", S},
    {"Pieņemt tikai nepieciešamās", S},
    {"Atļaut tikai nepieciešamās", S},
    {"Turpināt bez piekrišanas", S},
};

constexpr RefusalPhrase kEstonian[] = {
    {"Keeldu", W},
    {"Lükka tagasi", W},
    {"Ei nõustu", W},
    {"Keeldu kõigist", S},
    {"Keela kõik", S},
    {"Lükka kõik tagasi", S},
    {"Ainult vajalikud", S},
    {"Ainult hädavajalikud", S},
    {"Ainult vajalikud küpsised", S},
    {"Nõustu ainult vajalikega", S},
    {"Luba ainult vajalikud", S},
    {"Jätka nõustumata", S},
};

constexpr RefusalPhrase kTurkish[] = {
    {"Reddet", W},
    {"Reddediyorum", W},
    {"Kabul etme", W},
    {"Kabul etmiyorum", W},
    {"Tümünü reddet", S},
    {"Hepsini reddet", S},
    {"Çerezleri reddet", S},
    {"Tüm çerezleri reddet", S},
    {"Sadece gerekli", S},
    {"Yalnızca gerekli", S},
    {"Sadece gerekli çerezler", S},
    {"Yalnızca gerekli çerezler", S},
    {"Yalnızca zorunlu çerezler", S},
    {"Sadece zorunlu çerezler", S},
    {"Yalnızca gerekli çerezleri kabul et", S},
    {"Sadece gerekli çerezleri kabul et", S},
    {"Kabul etmeden devam et", S},
};

constexpr RefusalPhrase kJapanese[] = {
    {"拒否", W},
    {"拒否する", W},
    {"同意しない", W},
    {"同意しません", W},
    {"すべて拒否", S},
    {"全て拒否", S},
    {"すべて拒否する", S},
    {"全て拒否する", S},
    {"すべてのCookieを拒否", S},
    {"必要なもののみ", S},
    {"必須のみ", S},
    {"必要なCookieのみ", S},
    {"必須Cookieのみ", S},
    {"必要なクッキーのみ", S},
    {"必須クッキーのみ", S},
    {"必要なCookieのみ許可", S},
    {"必須Cookieのみ許可", S},
    {"必須のCookieのみ許可", S},
    {"同意せずに続ける", S},
};

constexpr RefusalPhrase kKorean[] = {
    {"거부", W},
    {"거절", W},
    {"거부하기", W},
    {"동의하지 않음", W},
    {"동의하지 않습니다", W},
    {"모두 거부", S},
    {"전체 거부", S},
    {"모두 거부하기", S},
    {"모든 쿠키 거부", S},
    {"필수 쿠키만", S},
    {"필수 쿠키만 허용", S},
    {"필수만 허용", S},
    {"필요한 쿠키만 허용", S},
    {"필수 항목만 허용", S},
    {"동의 없이 계속", S},
};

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
    {"拒绝所有Cookie", S},
    {"拒絕所有Cookie", S},
    {"拒绝非必要Cookie", S},
    {"仅限必要", S},
    {"仅必要", S},
    {"僅限必要", S},
    {"仅接受必要", S},
    {"只接受必要", S},
    {"僅接受必要", S},
    {"仅接受必要的Cookie", S},
    {"只接受必要的Cookie", S},
    {"僅接受必要的Cookie", S},
    {"仅允许必要Cookie", S},
    {"仅使用必要Cookie", S},
};

using Terms = std::string_view;

// Every language but the few with a word of their own uses "cookie" itself.
constexpr Terms kCookie[] = {"cookie"};

constexpr Terms kEnglishConsent[] = {"consent", "personal data", "GDPR"};
constexpr Terms kEnglishPrivacy[] = {"privacy", "tracking", "tracker"};
constexpr Terms kGermanConsent[] = {"Einwilligung",
                                    "einwilligen",
                                    "Zustimmung",
                                    "personenbezogene Daten",
                                    "personenbezogenen Daten",
                                    "DSGVO"};
constexpr Terms kGermanPrivacy[] = {"Datenschutz", "Privatsphäre", "Tracking"};
constexpr Terms kFrenchConsent[] = {"consentement", "données personnelles", "RGPD"};
constexpr Terms kFrenchPrivacy[] = {"confidentialité", "vie privée", "traceurs"};
constexpr Terms kSpanishConsent[] = {"consentimiento", "datos personales", "RGPD"};
constexpr Terms kSpanishPrivacy[] = {"privacidad", "rastreo"};
constexpr Terms kItalianConsent[] = {"consenso", "dati personali"};
constexpr Terms kItalianPrivacy[] = {"riservatezza", "tracciamento"};
constexpr Terms kDutchConsent[] = {"toestemming", "persoonsgegevens"};
constexpr Terms kDutchPrivacy[] = {"privacy"};
constexpr Terms kPortugueseConsent[] = {"consentimento", "dados pessoais", "LGPD"};
constexpr Terms kPortuguesePrivacy[] = {"privacidade"};
constexpr Terms kPolishCookie[] = {"cookie", "ciasteczk"};
constexpr Terms kPolishConsent[] = {"zgoda", "zgody", "zgodę", "dane osobowe", "danych osobowych",
                                    "RODO"};
constexpr Terms kPolishPrivacy[] = {"prywatnoś"};
constexpr Terms kSwedishCookie[] = {"cookie", "kakor"};
constexpr Terms kSwedishConsent[] = {"samtycke", "personuppgifter"};
constexpr Terms kSwedishPrivacy[] = {"integritet"};
constexpr Terms kDanishConsent[] = {"samtykke", "personoplysninger"};
constexpr Terms kDanishPrivacy[] = {"privatliv"};
constexpr Terms kNorwegianCookie[] = {"cookie", "informasjonskapsl"};
constexpr Terms kNorwegianConsent[] = {"samtykke", "personopplysninger"};
constexpr Terms kNorwegianPrivacy[] = {"personvern"};
constexpr Terms kFinnishCookie[] = {"cookie", "eväste"};
constexpr Terms kFinnishConsent[] = {"suostumu", "henkilötie"};
constexpr Terms kFinnishPrivacy[] = {"tietosuoja", "yksityisyy"};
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
constexpr Terms kGreekConsent[] = {"συγκατάθεσ", "προσωπικά δεδομένα", "προσωπικών δεδομένων"};
constexpr Terms kGreekPrivacy[] = {"απόρρητ", "ιδιωτικότητ"};
constexpr Terms kCroatianCookie[] = {"cookie", "kolačić"};
constexpr Terms kCroatianConsent[] = {"privol", "osobni podaci", "osobnih podataka"};
constexpr Terms kCroatianPrivacy[] = {"privatnost"};
constexpr Terms kSlovenianCookie[] = {"cookie", "piškot"};
constexpr Terms kSlovenianConsent[] = {"soglas", "osebni podatki", "osebnih podatkov"};
constexpr Terms kSlovenianPrivacy[] = {"zasebnost"};
constexpr Terms kBulgarianCookie[] = {"cookie", "бисквитк"};
constexpr Terms kBulgarianConsent[] = {"съгласие", "лични данни", "личните данни"};
constexpr Terms kBulgarianPrivacy[] = {"поверителност"};
constexpr Terms kLithuanianCookie[] = {"cookie", "slapuk"};
constexpr Terms kLithuanianConsent[] = {"sutikim", "asmens duomen"};
constexpr Terms kLithuanianPrivacy[] = {"privatum"};
constexpr Terms kLatvianCookie[] = {"cookie", "sīkdatn"};
constexpr Terms kLatvianConsent[] = {"piekrišan", "personas dati", "personas datu"};
constexpr Terms kLatvianPrivacy[] = {"privātum"};
constexpr Terms kEstonianCookie[] = {"cookie", "küpsis"};
constexpr Terms kEstonianConsent[] = {"nõusolek", "nõusoleku", "isikuandme"};
constexpr Terms kEstonianPrivacy[] = {"privaatsus"};
constexpr Terms kTurkishCookie[] = {"cookie", "çerez"};
constexpr Terms kTurkishConsent[] = {"açık rıza", "kişisel veri", "KVKK"};
constexpr Terms kTurkishPrivacy[] = {"gizlilik"};
constexpr Terms kJapaneseCookie[] = {"cookie", "クッキー"};
constexpr Terms kJapaneseConsent[] = {"同意", "個人情報", "個人データ"};
constexpr Terms kJapanesePrivacy[] = {"プライバシー", "トラッキング"};
constexpr Terms kKoreanCookie[] = {"cookie", "쿠키"};
constexpr Terms kKoreanConsent[] = {"동의", "개인정보"};
constexpr Terms kKoreanPrivacy[] = {"프라이버시", "추적"};
constexpr Terms kChineseConsent[] = {"同意", "个人信息", "個人資料", "个人数据"};
constexpr Terms kChinesePrivacy[] = {"隐私", "隱私", "跟踪", "追踪"};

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

std::span<const LanguageTable> language_tables() { return kLanguages; }

}  // namespace dc::heuristic
