// The phrase table in its eight languages.
#include "app/Translations.h"

#include <cctype>

namespace pb {

Translations::Translations() {
  addPhrase("ok", "OK", "OK", "OK", "OK", "OK", "OK", "OK", "OK");
  addPhrase("cancel", "Anuluj", "Cancel", "Cancel", "Cancel", "Cancel", "Cancel", "Cancel", "إلغاء");
  addPhrase("setLector", "Głos lektora", "Narrator Voice", "Voz del Narrador", "Voix du Narrateur",
            "Voz do Narrador", "Erzählerstimme", "Voce del Narratore", "صوت الراوي");
  addPhrase("setMusic", "Muzyka w tle", "Background Music", "Música de Fondo", "Musique de Fond",
            "Música de Fundo", "Hintergrundmusik", "Musica di Sottofondo", "موسيقى الخلفية");
  addPhrase("setSounds", "Efekty dźwiękowe", "Sound Effects", "Efectos de Sonido", "Effets Sonores",
            "Efeitos Sonoros", "Soundeffekte", "Effetti Sonori", "المؤثرات الصوتية");
  addPhrase("setSubs", "Wyświetlaj napisy", "Show Subtitles", "Mostrar Subtítulos",
            "Afficher les Sous-titres", "Mostrar Legendas", "Untertitel Anzeigen", "Mostra Sottotitoli",
            "إظهار الترجمة");
  addPhrase("rateApp", "Jeśli Ci się podoba - oceń apkę", "If You Like It - Rate the App",
            "Si Te Gusta - Valora la App", "Si Vous Aimez - Évaluez l'Appli", "Se Você Gostar - Avalie o App",
            "Gefällt dir die App? Bewerte sie!", "Se Ti Piace - Valuta l'App", "إذا أعجبتك، قيّم التطبيق");
  addPhrase("shareApp", "Daj znać znajomym", "Share with Friends", "Compartir con Amigos",
            "Partager avec des Amis", "Compartilhar com Amigos", "Mit Freunden Teilen", "Condividi con Amici",
            "شارك مع الأصدقاء");
  addPhrase("btnHome", "Ekran\ngłówny", "Home", "Pantalla\nPrincipal", "Écran\nd'Accueil", "Tela\nInicial",
            "Startbildschirm", "Schermata\nPrincipale", "الرئيسية");
  addPhrase("btnResume", "Wznów", "Resume", "Reanudar", "Reprendre", "Retomar", "Fortsetzen", "Continua",
            "استئناف");
  addPhrase("theEnd", "KONIEC", "THE END", "FIN", "FIN", "FIM", "ENDE", "FINE", "النهاية");
  addPhrase("backToQuit", "Naciśnij wstecz, by zamknąć aplikację.", "Press back to close the app.",
            "Pulsa atrás para cerrar la app.", "Appuyez retour pour fermer l'application.",
            "Pressione voltar para fechar o app.", "Drücken Sie zurück, um die App zu schließen.",
            "Premi indietro per chiudere l'app.", "اضغط رجوع لإغلاق التطبيق.");
  addPhrase("escToQuit", "Naciśnij ponownie Esc, by zamknąć aplikację.", "Press Esc again to close the app.",
            "Pulsa Esc otra vez para cerrar la app.",
            "Appuyez à nouveau sur Échap pour fermer l'application.",
            "Pressione Esc novamente para fechar o app.", "Drücken Sie erneut Esc, um die App zu schließen.",
            "Premi di nuovo Esc per chiudere l'app.", "اضغط Esc مرة أخرى لإغلاق التطبيق.");
  addPhrase("shareCopied", "Link skopiowany do schowka.", "Link copied to the clipboard.",
            "Enlace copiado al portapapeles.", "Lien copié dans le presse-papiers.",
            "Link copiado para a área de transferência.", "Link in die Zwischenablage kopiert.",
            "Link copiato negli appunti.", "تم نسخ الرابط إلى الحافظة.");
  addPhrase("askParents", "Zapytaj swoich rodziców", "Ask your parents", "Pregunta a tus padres",
            "Demande à tes parents", "Pergunte aos seus pais", "Frag deine Eltern", "Chiedi ai tuoi genitori",
            "اسأل والديك");
  addPhrase("tapToContinue", "Aby kontynuować, naciśnij", "To continue, tap", "Para continuar, toca",
            "Pour continuer, appuie", "Para continuar, toque", "Zum Fortfahren tippen",
            "Per continuare, tocca", "للمتابعة، اضغط");
  addPhrase("nr1", "jeden", "one", "uno", "un", "um", "eins", "uno", "واحد");
  addPhrase("nr2", "dwa", "two", "dos", "deux", "dois", "zwei", "due", "اثنان");
  addPhrase("nr3", "trzy", "three", "tres", "trois", "três", "drei", "tre", "ثلاثة");
  addPhrase("nr4", "cztery", "four", "cuatro", "quatre", "quatro", "vier", "quattro", "أربعة");
  addPhrase("nr5", "pięć", "five", "cinco", "cinq", "cinco", "fünf", "cinque", "خمسة");
  addPhrase("nr6", "sześć", "six", "seis", "six", "seis", "sechs", "sei", "ستة");
  addPhrase("nr7", "siedem", "seven", "siete", "sept", "sete", "sieben", "sette", "سبعة");
  addPhrase("nr8", "osiem", "eight", "ocho", "huit", "oito", "acht", "otto", "ثمانية");
  addPhrase("nr9", "dziewięć", "nine", "nueve", "neuf", "nove", "neun", "nove", "تسعة");
  addPhrase("qrDownload", "Zeskanuj kod i pobierz\nBajki dla dzieci na telefon",
            "Scan the code to get\nPicture Books on your phone",
            "Escanea el código y descarga\nCuentos ilustrados en tu teléfono",
            "Scanne le code pour avoir\nLivres d'images sur ton téléphone",
            "Leia o código e baixe\nLivros ilustrados no seu celular",
            "Scanne den Code und hol dir\nBilderbücher aufs Handy",
            "Inquadra il codice e scarica\nLibri illustrati sul tuo telefono",
            "امسح الرمز لتحميل\nقصص مصورة على هاتفك");
}

void Translations::addPhrase(std::string_view key, std::string_view pl, std::string_view en,
                             std::string_view es, std::string_view fr, std::string_view pt,
                             std::string_view de, std::string_view it, std::string_view ar) {
  const std::string_view texts[kLanguageCount] = {pl, en, es, fr, pt, de, it, ar};
  for (unsigned lng = 1; lng <= kLanguageCount; ++lng) table_[entryName(key, lng)] = texts[lng - 1];
}

std::optional<std::string> Translations::phrase(const std::string& entryName) const {
  auto it = table_.find(entryName);
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Translations::phrase(std::string_view key, unsigned lng) const {
  return phrase(entryName(key, lng));
}

std::string Translations::entryName(std::string_view key, unsigned lng) {
  return std::string(key) + "_" + std::to_string(lng);
}

unsigned Translations::languageFromCode(std::string_view code) {
  // Only the language part counts: "pt-BR" and "pt_PT" are Portuguese.
  std::string lang;
  for (char c : code) {
    if (c == '-' || c == '_') break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (lang == "pl") return kPolish;
  if (lang == "es") return kSpanish;
  if (lang == "fr") return kFrench;
  if (lang == "pt") return kPortuguese;
  if (lang == "de") return kGerman;
  if (lang == "it") return kItalian;
  if (lang == "ar") return kArabic;
  return kEnglish;
}

}  // namespace pb
