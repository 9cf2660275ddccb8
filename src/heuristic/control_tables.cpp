// What consent dialogs write on their other controls, one table per language, as banners print
// them: whole labels, folded as the refusals are. The page runner reads them to never click a
// control that accepts, to open the settings where the first layer has no refusal and save the
// refusal made there, and to dismiss a notice that offers no choice at all. A label belongs to
// one kind only, and never to a refusal as well (a test walks the tables).

#include "heuristic/phrases.h"

namespace dc::heuristic {
namespace {

using Labels = std::string_view;

// Since a label has to match as a whole, "Accept" does not cover "Accept cookies" and each wording
// needs its own entry. "Yes", "Allow" and "Continue" do not mention cookies but still give
// consent. "Accept recommended settings" belongs here too, although it speaks of settings.
constexpr Labels kEnglishAccepts[] = {
    "Accept",
    "Accept all",
    "Accept all cookies",
    "Accept cookies",
    "I accept",
    "Allow all",
    "Allow all cookies",
    "Allow cookies",
    "Agree",
    "I agree",
    "Agree and close",
    "Accept and close",
    "Agree and continue",
    "Accept and continue",
    "Yes, I agree",
    "Accept recommended settings",
    "Enable all",
    "Consent",
    "I consent",
    "Allow",
    "Yes",
    "Continue",
};
// British and American spellings are separate entries ("Customise", "Customize"), and so are
// "Cookie settings" and "Cookies settings". "Show purposes", "Show details" and "Let me choose"
// stand here because they lead to the choices without making one.
constexpr Labels kEnglishSettings[] = {
    "Settings",
    "Cookie settings",
    "Manage options",
    "Manage preferences",
    "Manage cookies",
    "Manage settings",
    "Cookie preferences",
    "Preferences",
    "Privacy settings",
    "Customise",
    "Customize",
    "Customise settings",
    "Customize settings",
    "More options",
    "Options",
    "Configure",
    "Set preferences",
    "Show purposes",
    "Let me choose",
    "Change settings",
    "Cookies settings",
    "Manage",
    "Manage my preferences",
    "Manage choices",
    "Customise cookies",
    "Customize cookies",
    "Show details",
    "Manage your settings",
    "Manage your preferences",
    "Manage your cookie settings",
    "Manage your cookies",
    "Manage cookie settings",
    "Manage your tracker settings",
    "Manage tracker settings",
};
// "Accept selection", "Accept selected" and "Allow selection" begin like an acceptance but confirm
// only what is selected. Moved to the accepts, they would count as controls never to click, and a
// refusal made in the settings could not be saved through them.
constexpr Labels kEnglishSaves[] = {
    "Save",
    "Save settings",
    "Save preferences",
    "Save and close",
    "Save choices",
    "Save my choices",
    "Confirm choices",
    "Confirm my choices",
    "Save and exit",
    "Allow selection",
    "Confirm selection",
    "Save selection",
    "Save my preferences",
    "Confirm my selection",
    "Accept selection",
    "Accept selected",
};
constexpr Labels kEnglishDismissals[] = {
    "OK", "Okay", "Got it", "Got it!", "I understand", "Understood", "Dismiss", "Close",
};

// "Alle akzeptieren" and "Alles akzeptieren" differ by one letter and both occur as full labels.
// Agreement is covered as a verb ("Zustimmen"), as a sentence ("Ich stimme zu") and as a single
// word ("Einverstanden").
constexpr Labels kGermanAccepts[] = {
    "Akzeptieren",
    "Alle akzeptieren",
    "Alles akzeptieren",
    "Alle Cookies akzeptieren",
    "Zustimmen",
    "Allen zustimmen",
    "Alle zulassen",
    "Alle erlauben",
    "Einverstanden",
    "Ich stimme zu",
    "Akzeptieren und schließen",
    "Cookies zulassen",
};
// "Details anzeigen" is the counterpart of the English "Show details": it names no settings but
// leads to them.
constexpr Labels kGermanSettings[] = {
    "Einstellungen",
    "Cookie-Einstellungen",
    "Einstellungen verwalten",
    "Anpassen",
    "Individuelle Einstellungen",
    "Mehr Optionen",
    "Optionen",
    "Details anzeigen",
    "Konfigurieren",
    "Datenschutzeinstellungen",
    "Optionen verwalten",
};
// "Auswahl akzeptieren" and "Auswahl erlauben" accept or allow the selection only, so they are
// saves, while "Alle akzeptieren" and "Alle erlauben" are accepts.
constexpr Labels kGermanSaves[] = {
    "Speichern",        "Einstellungen speichern", "Auswahl speichern",   "Auswahl bestätigen",
    "Auswahl erlauben", "Speichern und schließen", "Auswahl akzeptieren",
};
// "OK" also stands in the English and Japanese lists. A label may recur across languages as long
// as it keeps the same kind.
constexpr Labels kGermanDismissals[] = {"OK", "Verstanden", "Alles klar", "Schließen"};

// Both word orders are listed, "Tout accepter" and "Accepter tout". "Accepter" is spelled the same
// in Danish, where it is an accept as well.
constexpr Labels kFrenchAccepts[] = {
    "Accepter",       "Tout accepter",      "Accepter tout",         "Accepter tous les cookies",
    "J'accepte",      "Accepter et fermer", "Accepter et continuer", "Autoriser tous les cookies",
    "Tout autoriser",
};
constexpr Labels kFrenchSettings[] = {
    "Paramétrer",        "Paramètres",
    "Personnaliser",     "Gérer les préférences",
    "Gérer mes choix",   "Paramètres des cookies",
    "Plus d'options",    "Préférences",
    "Gérer les cookies",
};
// "Valider" alone counts as a save, just as "Valider mes choix" does: it confirms the state of the
// form and does not say that everything is accepted.
constexpr Labels kFrenchSaves[] = {
    "Enregistrer",
    "Enregistrer mes choix",
    "Valider mes choix",
    "Confirmer mes choix",
    "Enregistrer les paramètres",
    "Sauvegarder",
    "Valider",
};
// "D'accord" is treated as a plain "OK" here, unlike the Dutch "Akkoord", which is in the list of
// accepts.
constexpr Labels kFrenchDismissals[] = {"J'ai compris", "Compris", "Fermer", "D'accord"};

constexpr Labels kSpanishAccepts[] = {
    "Aceptar", "Aceptar todas",    "Aceptar todo",        "Aceptar todas las cookies",
    "Acepto",  "Aceptar y cerrar", "Aceptar y continuar", "Permitir todas",
};
// The verb "Configurar" and the noun "Configuración" are both used as button texts.
constexpr Labels kSpanishSettings[] = {
    "Configurar",   "Configuración",          "Configuración de cookies",
    "Personalizar", "Gestionar preferencias", "Más opciones",
    "Preferencias",
};
// "Guardar" is in the Portuguese saves too, with the same meaning.
constexpr Labels kSpanishSaves[] = {
    "Guardar",          "Guardar preferencias", "Guardar configuración", "Confirmar selección",
    "Guardar y cerrar",
};
constexpr Labels kSpanishDismissals[] = {"Entendido", "De acuerdo", "Cerrar"};

// "Accetta" is the imperative and "Accetto" the first person. "Accetta tutti" and "Accetta tutto"
// differ only in their last letter.
constexpr Labels kItalianAccepts[] = {
    "Accetta", "Accetta tutti",    "Accetta tutto",      "Accetta tutti i cookie",
    "Accetto", "Accetta e chiudi", "Accetta e continua", "Consenti tutti",
};
// An article makes another label, so "Gestisci preferenze" and "Gestisci le preferenze" are both
// needed; the saves below do the same with "Salva".
constexpr Labels kItalianSettings[] = {
    "Impostazioni",        "Personalizza", "Gestisci preferenze", "Gestisci le preferenze",
    "Impostazioni cookie", "Più opzioni",  "Preferenze",          "Gestisci opzioni",
};
constexpr Labels kItalianSaves[] = {
    "Salva", "Salva preferenze", "Salva le preferenze", "Salva impostazioni", "Conferma scelte",
};
constexpr Labels kItalianDismissals[] = {"Ho capito", "Chiudi", "Capito"};

// "Toestaan" and "Akkoord" accept even when they stand alone, without "Alles" or a subject.
constexpr Labels kDutchAccepts[] = {
    "Accepteren",     "Alles accepteren", "Alle cookies accepteren", "Akkoord", "Ik ga akkoord",
    "Alles toestaan", "Toestaan",
};
constexpr Labels kDutchSettings[] = {
    "Instellingen", "Cookie-instellingen", "Voorkeuren",
    "Aanpassen",    "Voorkeuren beheren",  "Meer opties",
};
constexpr Labels kDutchSaves[] = {"Opslaan", "Voorkeuren opslaan", "Instellingen opslaan",
                                  "Selectie opslaan", "Keuze opslaan"};
constexpr Labels kDutchDismissals[] = {"Begrepen", "Sluiten", "Oké"};

// One table serves European and Brazilian Portuguese. The accepts are largely shared; the settings
// and saves hold pairs of regional words.
constexpr Labels kPortugueseAccepts[] = {
    "Aceitar", "Aceitar todos", "Aceitar tudo",   "Aceitar todos os cookies",
    "Aceito",  "Concordo",      "Permitir todos",
};
// "Definições" and "Gerir" are the European forms, "Configurações" and "Gerenciar" the Brazilian
// ones.
constexpr Labels kPortugueseSettings[] = {
    "Definições",   "Configurações", "Personalizar", "Gerir preferências", "Gerenciar preferências",
    "Preferências", "Mais opções",
};
// "Guardar" and "Salvar" are the same kind of pair, each with its longer form for the preferences.
constexpr Labels kPortugueseSaves[] = {"Guardar", "Salvar", "Guardar preferências",
                                       "Salvar preferências", "Confirmar escolhas"};
constexpr Labels kPortugueseDismissals[] = {"Entendi", "Fechar", "Percebi"};

// "Przejdź do serwisu" says only "go to the site", yet it is listed as giving consent, so it must
// not be taken for a dismissal. "Akceptuję" is the first person; "Akceptuj" and "Zaakceptuj" are
// two imperatives of the same verb.
constexpr Labels kPolishAccepts[] = {
    "Akceptuję",          "Akceptuj",    "Zaakceptuj",          "Zaakceptuj wszystkie",
    "Akceptuj wszystkie", "Zgadzam się", "Zezwól na wszystkie", "Przejdź do serwisu",
};
constexpr Labels kPolishSettings[] = {"Ustawienia",   "Ustawienia plików cookie",
                                      "Dostosuj",     "Zarządzaj",
                                      "Więcej opcji", "Preferencje"};
constexpr Labels kPolishSaves[] = {"Zapisz", "Zapisz ustawienia", "Zapisz wybór",
                                   "Potwierdź wybór"};
constexpr Labels kPolishDismissals[] = {"Rozumiem", "Zamknij"};

// Two verbs for accepting are in use, "Godkänn" and "Acceptera", each alone and with "alla".
constexpr Labels kSwedishAccepts[] = {"Godkänn",        "Godkänn alla", "Acceptera",
                                      "Acceptera alla", "Tillåt alla",  "Jag godkänner"};
constexpr Labels kSwedishSettings[] = {"Inställningar", "Cookie-inställningar", "Anpassa",
                                       "Hantera inställningar", "Fler alternativ"};
constexpr Labels kSwedishSaves[] = {"Spara", "Spara inställningar", "Spara val", "Bekräfta val"};
constexpr Labels kSwedishDismissals[] = {"Jag förstår", "Stäng"};

// "Accepter alle" means all of them and "Accepter alt" everything.
constexpr Labels kDanishAccepts[] = {"Accepter",     "Accepter alle",  "Tillad alle",
                                     "Accepter alt", "Jeg accepterer", "Godkend alle"};
constexpr Labels kDanishSettings[] = {"Indstillinger", "Tilpas", "Administrer indstillinger",
                                      "Flere muligheder"};
// "Tillad valgte" allows only the chosen ones and is a save; "Tillad alle" above allows all and is
// an accept. The second word decides the kind.
constexpr Labels kDanishSaves[] = {"Gem", "Gem indstillinger", "Gem valg", "Tillad valgte"};
constexpr Labels kDanishDismissals[] = {"Forstået", "Luk"};

constexpr Labels kNorwegianAccepts[] = {"Godta",         "Godta alle",  "Aksepter",
                                        "Aksepter alle", "Tillat alle", "Jeg godtar"};
// "Administrer valg" and "Flere valg" lead to the choices, while "Lagre valg" and "Bekreft valg"
// below store them.
constexpr Labels kNorwegianSettings[] = {"Innstillinger", "Tilpass", "Administrer valg",
                                         "Flere valg"};
constexpr Labels kNorwegianSaves[] = {"Lagre", "Lagre innstillinger", "Lagre valg", "Bekreft valg"};
constexpr Labels kNorwegianDismissals[] = {"Jeg forstår", "Lukk", "Skjønner"};

// "Hyväksy" and "Hyväksyn" are the imperative and the first person, one letter apart.
constexpr Labels kFinnishAccepts[] = {"Hyväksy", "Hyväksy kaikki", "Salli kaikki", "Hyväksyn",
                                      "Hyväksy evästeet"};
constexpr Labels kFinnishSettings[] = {"Asetukset", "Evästeasetukset", "Muokkaa",
                                       "Hallinnoi asetuksia", "Lisää vaihtoehtoja"};
constexpr Labels kFinnishSaves[] = {"Tallenna", "Tallenna asetukset", "Tallenna valinnat",
                                    "Vahvista valinnat"};
constexpr Labels kFinnishDismissals[] = {"Selvä", "Sulje", "Ymmärrän"};

constexpr Labels kCzechAccepts[] = {"Přijmout",    "Přijmout vše",     "Souhlasím",
                                    "Povolit vše", "Přijmout všechny", "Rozumím a přijímám"};
constexpr Labels kCzechSettings[] = {"Nastavení", "Nastavení cookies", "Přizpůsobit", "Spravovat",
                                     "Další možnosti"};
constexpr Labels kCzechSaves[] = {"Uložit", "Uložit nastavení", "Uložit výběr", "Potvrdit výběr"};
constexpr Labels kCzechDismissals[] = {"Rozumím", "Zavřít"};

constexpr Labels kSlovakAccepts[] = {"Prijať", "Prijať všetko", "Súhlasím", "Povoliť všetko",
                                     "Prijať všetky"};
constexpr Labels kSlovakSettings[] = {"Nastavenia", "Prispôsobiť", "Spravovať", "Ďalšie možnosti"};
constexpr Labels kSlovakSaves[] = {"Uložiť", "Uložiť nastavenia", "Uložiť výber", "Potvrdiť výber"};
// "Rozumiem" is also the Polish word and is a dismissal in both lists.
constexpr Labels kSlovakDismissals[] = {"Rozumiem", "Zavrieť"};

// Banners use the verb "Elfogadom" as well as the noun "Elfogadás", hence the two forms for
// accepting all.
constexpr Labels kHungarianAccepts[] = {"Elfogadom",        "Elfogadás",  "Összes elfogadása",
                                        "Mindet elfogadom", "Egyetértek", "Mind engedélyezése"};
constexpr Labels kHungarianSettings[] = {"Beállítások", "Testreszabás", "Beállítások kezelése",
                                         "További lehetőségek"};
constexpr Labels kHungarianSaves[] = {"Mentés", "Beállítások mentése", "Választás mentése",
                                      "Kiválasztottak mentése"};
// "Rendben" is a mere "all right", whereas "Egyetértek" states agreement and is an accept.
constexpr Labels kHungarianDismissals[] = {"Rendben", "Értem", "Bezárás"};

// The bare "Accept" is the first person in Romanian and coincides with the English label, which is
// of the same kind.
constexpr Labels kRomanianAccepts[] = {"Accept",       "Acceptă",       "Acceptă toate",
                                       "Accept toate", "Sunt de acord", "Permite toate"};
constexpr Labels kRomanianSettings[] = {"Setări", "Personalizează", "Gestionează opțiunile",
                                        "Mai multe opțiuni", "Preferințe"};
constexpr Labels kRomanianSaves[] = {"Salvează", "Salvează setările", "Salvează preferințele",
                                     "Confirmă alegerile"};
constexpr Labels kRomanianDismissals[] = {"Am înțeles", "Închide"};

constexpr Labels kGreekAccepts[] = {"Αποδοχή",
                                    "Αποδοχή όλων",
                                    "Αποδέχομαι",
                                    "Συμφωνώ",
                                    "Αποδοχή όλων των cookies",
                                    "Να επιτρέπονται όλα"};
// "Διαχείριση επιλογών" manages the choices and "Επιβεβαίωση επιλογών" in the saves confirms them,
// so only the first word tells the two kinds apart. "cookies" stays in Latin letters inside the
// Greek label.
constexpr Labels kGreekSettings[] = {"Ρυθμίσεις", "Ρυθμίσεις cookies", "Προσαρμογή",
                                     "Διαχείριση επιλογών", "Περισσότερες επιλογές"};
constexpr Labels kGreekSaves[] = {"Αποθήκευση", "Αποθήκευση ρυθμίσεων", "Αποθήκευση επιλογών",
                                  "Επιβεβαίωση επιλογών"};
constexpr Labels kGreekDismissals[] = {"Κατάλαβα", "Κλείσιμο", "Εντάξει"};

constexpr Labels kCroatianAccepts[] = {"Prihvati", "Prihvati sve", "Prihvaćam", "Slažem se",
                                       "Dopusti sve"};
// "Prilagodi" is shared with Slovenian, where it opens the settings as well.
constexpr Labels kCroatianSettings[] = {"Postavke", "Prilagodi", "Upravljaj postavkama",
                                        "Više opcija"};
constexpr Labels kCroatianSaves[] = {"Spremi", "Spremi postavke", "Spremi odabir",
                                     "Potvrdi odabir"};
// "U redu" is the counterpart of "OK", as is the Slovenian "V redu".
constexpr Labels kCroatianDismissals[] = {"Razumijem", "Zatvori", "U redu"};

constexpr Labels kSlovenianAccepts[] = {"Sprejmi", "Sprejmi vse", "Sprejmem", "Strinjam se",
                                        "Dovoli vse"};
constexpr Labels kSlovenianSettings[] = {"Nastavitve", "Prilagodi", "Upravljaj nastavitve",
                                         "Več možnosti"};
constexpr Labels kSlovenianSaves[] = {"Shrani", "Shrani nastavitve", "Shrani izbiro",
                                      "Potrdi izbiro"};
constexpr Labels kSlovenianDismissals[] = {"Razumem", "Zapri", "V redu"};

// The first person "Приемам" and the imperative "Приеми" are both listed, as in the other Slavic
// tables.
constexpr Labels kBulgarianAccepts[] = {"Приемам", "Приеми", "Приеми всички", "Съгласен съм",
                                        "Разреши всички"};
constexpr Labels kBulgarianSettings[] = {"Настройки", "Персонализирай", "Управление на настройките",
                                         "Още опции"};
constexpr Labels kBulgarianSaves[] = {"Запази", "Запази настройките", "Запази избора",
                                      "Потвърди избора"};
constexpr Labels kBulgarianDismissals[] = {"Разбрах", "Затвори"};

// "Priimti visus" accepts all of them and "Priimti viską" everything; the Latvian list has the
// same pair in "visas" and "visu".
constexpr Labels kLithuanianAccepts[] = {"Priimti", "Priimti visus", "Sutinku", "Leisti visus",
                                         "Priimti viską"};
constexpr Labels kLithuanianSettings[] = {"Nustatymai", "Tinkinti", "Valdyti nustatymus",
                                          "Daugiau parinkčių"};
constexpr Labels kLithuanianSaves[] = {"Išsaugoti", "Išsaugoti nustatymus", "Išsaugoti pasirinkimą",
                                       "Patvirtinti pasirinkimą"};
constexpr Labels kLithuanianDismissals[] = {"Supratau", "Uždaryti"};

constexpr Labels kLatvianAccepts[] = {"Pieņemt", "Pieņemt visas", "Piekrītu", "Atļaut visas",
                                      "Pieņemt visu"};
constexpr Labels kLatvianSettings[] = {"Iestatījumi", "Pielāgot", "Pārvaldīt iestatījumus",
                                       "Vairāk iespēju"};
constexpr Labels kLatvianSaves[] = {"Saglabāt", "Saglabāt iestatījumus", "Saglabāt izvēli",
                                    "Apstiprināt izvēli"};
constexpr Labels kLatvianDismissals[] = {"Sapratu", "Aizvērt"};

// "Nõustu" and "Nõustun" are the imperative and the first person of one verb.
constexpr Labels kEstonianAccepts[] = {"Nõustu", "Nõustu kõigiga", "Nõustun", "Luba kõik",
                                       "Aktsepteeri kõik"};
constexpr Labels kEstonianSettings[] = {"Seaded", "Kohanda", "Halda seadeid", "Rohkem valikuid"};
constexpr Labels kEstonianSaves[] = {"Salvesta", "Salvesta seaded", "Salvesta valik",
                                     "Kinnita valik"};
constexpr Labels kEstonianDismissals[] = {"Sain aru", "Sulge"};

// "Tümünü kabul et" and "Hepsini kabul et" both say "accept all". "Onaylıyorum" approves outright,
// while "Seçimi onayla" in the saves approves only the selection.
constexpr Labels kTurkishAccepts[] = {"Kabul et",         "Tümünü kabul et", "Kabul ediyorum",
                                      "Hepsini kabul et", "Tümüne izin ver", "Onaylıyorum"};
constexpr Labels kTurkishSettings[] = {"Ayarlar", "Çerez ayarları", "Özelleştir",
                                       "Tercihleri yönet", "Daha fazla seçenek"};
constexpr Labels kTurkishSaves[] = {"Kaydet", "Ayarları kaydet", "Tercihleri kaydet",
                                    "Seçimi onayla"};
constexpr Labels kTurkishDismissals[] = {"Anladım", "Tamam", "Kapat"};

// "同意して閉じる" agrees and closes, so it is an accept; "閉じる" alone only closes and is a dismissal.
constexpr Labels kJapaneseAccepts[] = {"同意する",         "すべて同意", "すべて同意する",
                                       "すべて許可",       "許可する",   "同意して閉じる",
                                       "すべて受け入れる", "承諾する"};
// The word for cookie is listed in Latin letters and in katakana. "設定" alone is also in the
// Chinese list, as a settings label there too.
constexpr Labels kJapaneseSettings[] = {"設定",     "Cookie設定", "クッキー設定",
                                        "詳細設定", "設定を管理", "カスタマイズ"};
constexpr Labels kJapaneseSaves[] = {"保存", "設定を保存", "選択を保存", "選択を確定"};
constexpr Labels kJapaneseDismissals[] = {"閉じる", "了解", "わかりました", "OK"};

constexpr Labels kKoreanAccepts[] = {"모두 허용", "동의",      "모두 동의", "동의합니다",
                                     "허용",      "모두 수락", "수락"};
constexpr Labels kKoreanSettings[] = {"설정", "쿠키 설정", "맞춤 설정", "환경설정", "옵션 관리"};
constexpr Labels kKoreanSaves[] = {"저장", "설정 저장", "선택 저장", "선택 확인"};
// "확인" alone works as an "OK", but "선택 확인" in the saves confirms the selection.
constexpr Labels kKoreanDismissals[] = {"확인", "닫기", "알겠습니다"};

// The word order varies, so "全部接受" and "接受全部" both stand here.
constexpr Labels kChineseAccepts[] = {"全部接受", "接受",     "同意",           "接受全部",
                                      "全部同意", "允许全部", "接受所有Cookie", "我同意"};
// Simplified and traditional characters share one table: "设置" beside "設置", "保存" beside "儲存" in the
// saves, "关闭" beside "關閉" in the dismissals.
constexpr Labels kChineseSettings[] = {"设置",     "設置",   "設定",     "Cookie设置",
                                       "管理偏好", "自定义", "管理选项", "更多选项"};
constexpr Labels kChineseSaves[] = {"保存", "儲存", "保存设置", "保存选择", "确认选择"};
constexpr Labels kChineseDismissals[] = {"知道了", "我知道了", "关闭", "關閉", "好的"};

// Each row gives the language, then its accepts, settings, saves and dismissals in that order. The
// lists have the same element type, so position alone tells them apart: with accepts and
// dismissals swapped, a control that gives consent would pass for one that closes a notice. The
// arrays above are local to this namespace, so a language without a row here is not seen by
// callers.
constexpr ControlTable kControls[] = {
    {"English", kEnglishAccepts, kEnglishSettings, kEnglishSaves, kEnglishDismissals},
    {"German", kGermanAccepts, kGermanSettings, kGermanSaves, kGermanDismissals},
    {"French", kFrenchAccepts, kFrenchSettings, kFrenchSaves, kFrenchDismissals},
    {"Spanish", kSpanishAccepts, kSpanishSettings, kSpanishSaves, kSpanishDismissals},
    {"Italian", kItalianAccepts, kItalianSettings, kItalianSaves, kItalianDismissals},
    {"Dutch", kDutchAccepts, kDutchSettings, kDutchSaves, kDutchDismissals},
    {"Portuguese", kPortugueseAccepts, kPortugueseSettings, kPortugueseSaves,
     kPortugueseDismissals},
    {"Polish", kPolishAccepts, kPolishSettings, kPolishSaves, kPolishDismissals},
    {"Swedish", kSwedishAccepts, kSwedishSettings, kSwedishSaves, kSwedishDismissals},
    {"Danish", kDanishAccepts, kDanishSettings, kDanishSaves, kDanishDismissals},
    {"Norwegian", kNorwegianAccepts, kNorwegianSettings, kNorwegianSaves, kNorwegianDismissals},
    {"Finnish", kFinnishAccepts, kFinnishSettings, kFinnishSaves, kFinnishDismissals},
    {"Czech", kCzechAccepts, kCzechSettings, kCzechSaves, kCzechDismissals},
    {"Slovak", kSlovakAccepts, kSlovakSettings, kSlovakSaves, kSlovakDismissals},
    {"Hungarian", kHungarianAccepts, kHungarianSettings, kHungarianSaves, kHungarianDismissals},
    {"Romanian", kRomanianAccepts, kRomanianSettings, kRomanianSaves, kRomanianDismissals},
    {"Greek", kGreekAccepts, kGreekSettings, kGreekSaves, kGreekDismissals},
    {"Croatian", kCroatianAccepts, kCroatianSettings, kCroatianSaves, kCroatianDismissals},
    {"Slovenian", kSlovenianAccepts, kSlovenianSettings, kSlovenianSaves, kSlovenianDismissals},
    {"Bulgarian", kBulgarianAccepts, kBulgarianSettings, kBulgarianSaves, kBulgarianDismissals},
    {"Lithuanian", kLithuanianAccepts, kLithuanianSettings, kLithuanianSaves,
     kLithuanianDismissals},
    {"Latvian", kLatvianAccepts, kLatvianSettings, kLatvianSaves, kLatvianDismissals},
    {"Estonian", kEstonianAccepts, kEstonianSettings, kEstonianSaves, kEstonianDismissals},
    {"Turkish", kTurkishAccepts, kTurkishSettings, kTurkishSaves, kTurkishDismissals},
    {"Japanese", kJapaneseAccepts, kJapaneseSettings, kJapaneseSaves, kJapaneseDismissals},
    {"Korean", kKoreanAccepts, kKoreanSettings, kKoreanSaves, kKoreanDismissals},
    {"Chinese", kChineseAccepts, kChineseSettings, kChineseSaves, kChineseDismissals},
};

}  // namespace

// The view covers the constant array itself, so it stays valid for the whole run and nothing is
// copied. Its length comes from the array, and a new row is included without a change here.
std::span<const ControlTable> control_tables() { return kControls; }

}  // namespace dc::heuristic
