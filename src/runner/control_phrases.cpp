// Labels of the controls beside a refusal, in the languages banners use most. A label missing
// here costs a second layer or a notice left on screen, never a wrong click: the runner clicks
// only a refusal, a settings control on the way to one, a save after every choice was switched
// off, or the dismiss control of a notice that offers no choice at all.

#include "runner/control_phrases.h"

#include "runner/json.h"

namespace dc::runner {
namespace {

constexpr ControlKind S = ControlKind::kSettings;
constexpr ControlKind A = ControlKind::kAccept;
constexpr ControlKind D = ControlKind::kDismiss;
constexpr ControlKind V = ControlKind::kSave;

constexpr ControlPhrase kPhrases[] = {
    // English
    {S, "Settings"},
    {S, "Cookie settings"},
    {S, "Cookies settings"},
    {S, "Manage"},
    {S, "Manage options"},
    {S, "Manage preferences"},
    {S, "Manage cookies"},
    {S, "Manage settings"},
    {S, "Manage my preferences"},
    {S, "Manage choices"},
    {S, "Customise"},
    {S, "Customize"},
    {S, "Customise cookies"},
    {S, "Customize cookies"},
    {S, "Preferences"},
    {S, "Cookie preferences"},
    {S, "More options"},
    {S, "Options"},
    {S, "Let me choose"},
    {S, "Show purposes"},
    {S, "Show details"},
    {S, "Change settings"},
    {A, "Accept"},
    {A, "Accept all"},
    {A, "Accept all cookies"},
    {A, "Accept cookies"},
    {A, "I accept"},
    {A, "Agree"},
    {A, "I agree"},
    {A, "Agree and close"},
    {A, "Allow"},
    {A, "Allow all"},
    {A, "Allow all cookies"},
    {A, "Allow cookies"},
    {A, "Yes"},
    {A, "Accept and close"},
    {A, "Accept and continue"},
    {A, "Consent"},
    {D, "OK"},
    {D, "Okay"},
    {D, "Got it"},
    {D, "Got it!"},
    {D, "I understand"},
    {D, "Understood"},
    {D, "Close"},
    {D, "Dismiss"},
    {D, "Continue"},
    {D, "×"},
    {D, "✕"},
    {V, "Save"},
    {V, "Save settings"},
    {V, "Save preferences"},
    {V, "Save my preferences"},
    {V, "Save my choices"},
    {V, "Save choices"},
    {V, "Save and close"},
    {V, "Save and exit"},
    {V, "Confirm my choices"},
    {V, "Confirm choices"},
    {V, "Confirm my selection"},
    {V, "Allow selection"},
    {V, "Accept selection"},
    {V, "Accept selected"},
    // German
    {S, "Einstellungen"},
    {S, "Cookie-Einstellungen"},
    {S, "Anpassen"},
    {S, "Mehr Optionen"},
    {S, "Optionen verwalten"},
    {S, "Details anzeigen"},
    {S, "Individuelle Einstellungen"},
    {A, "Akzeptieren"},
    {A, "Alle akzeptieren"},
    {A, "Alles akzeptieren"},
    {A, "Zustimmen"},
    {A, "Alle zulassen"},
    {A, "Einverstanden"},
    {A, "Ich stimme zu"},
    {D, "Verstanden"},
    {D, "Schließen"},
    {D, "Alles klar"},
    {V, "Speichern"},
    {V, "Auswahl speichern"},
    {V, "Einstellungen speichern"},
    {V, "Auswahl bestätigen"},
    {V, "Auswahl erlauben"},
    // French
    {S, "Paramètres"},
    {S, "Paramétrer"},
    {S, "Personnaliser"},
    {S, "Gérer mes choix"},
    {S, "Plus d'options"},
    {S, "Gérer les cookies"},
    {S, "Préférences"},
    {A, "Accepter"},
    {A, "Tout accepter"},
    {A, "J'accepte"},
    {A, "Accepter et fermer"},
    {D, "Compris"},
    {D, "J'ai compris"},
    {D, "Fermer"},
    {V, "Enregistrer"},
    {V, "Enregistrer mes choix"},
    {V, "Confirmer mes choix"},
    {V, "Valider"},
    // Spanish
    {S, "Configuración"},
    {S, "Configurar"},
    {S, "Personalizar"},
    {S, "Más opciones"},
    {A, "Aceptar"},
    {A, "Aceptar todo"},
    {A, "Aceptar todas"},
    {A, "Acepto"},
    {D, "Entendido"},
    {D, "Cerrar"},
    {V, "Guardar"},
    {V, "Guardar preferencias"},
    // Italian
    {S, "Impostazioni"},
    {S, "Personalizza"},
    {S, "Gestisci opzioni"},
    {S, "Più opzioni"},
    {A, "Accetta"},
    {A, "Accetta tutto"},
    {A, "Accetto"},
    {D, "Ho capito"},
    {D, "Chiudi"},
    {V, "Salva"},
    {V, "Salva preferenze"},
    // Dutch
    {S, "Instellingen"},
    {S, "Aanpassen"},
    {A, "Accepteren"},
    {A, "Alles accepteren"},
    {A, "Akkoord"},
    {D, "Begrepen"},
    {D, "Sluiten"},
    {V, "Opslaan"},
    {V, "Voorkeuren opslaan"},
    // Portuguese
    {S, "Definições"},
    {S, "Configurações"},
    {S, "Personalizar"},
    {A, "Aceitar"},
    {A, "Aceitar tudo"},
    {D, "Entendi"},
    {D, "Fechar"},
    {V, "Guardar"},
    {V, "Salvar"},
    // Polish
    {S, "Ustawienia"},
    {S, "Dostosuj"},
    {A, "Akceptuję"},
    {A, "Akceptuj wszystkie"},
    {A, "Zgadzam się"},
    {D, "Rozumiem"},
    {D, "Zamknij"},
    {V, "Zapisz"},
    // Swedish, Danish, Norwegian, Finnish
    {S, "Inställningar"},
    {S, "Indstillinger"},
    {S, "Innstillinger"},
    {S, "Asetukset"},
    {A, "Acceptera"},
    {A, "Godkänn"},
    {A, "Accepter"},
    {A, "Godta"},
    {A, "Hyväksy"},
    {V, "Spara"},
    {V, "Gem"},
    {V, "Lagre"},
    {V, "Tallenna"},
    // Czech, Hungarian, Romanian, Turkish
    {S, "Nastavení"},
    {S, "Beállítások"},
    {S, "Setări"},
    {S, "Ayarlar"},
    {A, "Přijmout"},
    {A, "Elfogadom"},
    {A, "Accept"},
    {A, "Kabul et"},
    {V, "Uložit"},
    {V, "Mentés"},
    {V, "Salvează"},
    {V, "Kaydet"},
    // Japanese, Korean, Chinese
    {S, "設定"},
    {S, "詳細設定"},
    {S, "설정"},
    {S, "设置"},
    {S, "設置"},
    {A, "同意する"},
    {A, "すべて同意"},
    {A, "동의"},
    {A, "모두 동의"},
    {A, "接受"},
    {A, "同意"},
    {V, "保存"},
    {V, "저장"},
};

constexpr std::string_view kKindNames[] = {"settings", "accept", "dismiss", "save"};

}  // namespace

std::span<const ControlPhrase> control_phrases() { return kPhrases; }

std::string control_phrases_json() {
  std::string out = "{";
  for (size_t kind = 0; kind < std::size(kKindNames); ++kind) {
    if (kind > 0) out += ',';
    out += json_string(kKindNames[kind]) + ":[";
    bool first = true;
    for (const ControlPhrase& phrase : kPhrases) {
      if (static_cast<size_t>(phrase.kind) != kind) continue;
      if (!first) out += ',';
      first = false;
      out += json_string(phrase.text);
    }
    out += ']';
  }
  out += '}';
  return out;
}

}  // namespace dc::runner
