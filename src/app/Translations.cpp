// The phrase table in its eight languages.
#include "app/Translations.h"

#include <cctype>

namespace pb {

// Fills a map from entry names to texts once, then answers lookups from it. Each call here spreads
// one phrase over eight entries, one per language, and the position of an argument alone decides
// its language, so two swapped texts compile and show up only on screen. Storing and looking up
// build the name with the same helper, which keeps the two in step. The device's language code is
// turned separately into a number from 1 to 8, which a lookup then takes together with the phrase
// key.
Translations::Translations() {
  // The same text is still given eight times: an argument left out would be stored as an empty
  // text, and a lookup would return that as a found phrase.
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
  // The line break is part of the stored text and is chosen per language: Polish, Spanish, French,
  // Portuguese and Italian have one, while English, German and Arabic stay on one line. Lookups
  // return it unchanged.
  addPhrase("btnHome", "Ekran\ngłówny", "Home", "Pantalla\nPrincipal", "Écran\nd'Accueil", "Tela\nInicial",
            "Startbildschirm", "Schermata\nPrincipale", "الرئيسية");
  addPhrase("btnResume", "Wznów", "Resume", "Reanudar", "Reprendre", "Retomar", "Fortsetzen", "Continua",
            "استئناف");
  // Spanish and French share the text "FIN" but remain two entries, theEnd_3 and theEnd_4, so one
  // can be changed without the other.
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
  // The digit belongs to the key and the language number comes after it, so "nr1_2" is "one" and
  // "nr2_1" is "dwa". The keys run from nr1 to nr9; a key built from 0 or 10 finds nothing.
  addPhrase("nr1", "jeden", "one", "uno", "un", "um", "eins", "uno", "واحد");
  addPhrase("nr2", "dwa", "two", "dos", "deux", "dois", "zwei", "due", "اثنان");
  addPhrase("nr3", "trzy", "three", "tres", "trois", "três", "drei", "tre", "ثلاثة");
  addPhrase("nr4", "cztery", "four", "cuatro", "quatre", "quatro", "vier", "quattro", "أربعة");
  addPhrase("nr5", "pięć", "five", "cinco", "cinq", "cinco", "fünf", "cinque", "خمسة");
  addPhrase("nr6", "sześć", "six", "seis", "six", "seis", "sechs", "sei", "ستة");
  addPhrase("nr7", "siedem", "seven", "siete", "sept", "sete", "sieben", "sette", "سبعة");
  addPhrase("nr8", "osiem", "eight", "ocho", "huit", "oito", "acht", "otto", "ثمانية");
  addPhrase("nr9", "dziewięć", "nine", "nueve", "neuf", "nove", "neun", "nove", "تسعة");
  addPhrase("recordBook", "Nagraj bajkę", "Record a book", "Grabar un cuento", "Enregistrer un livre",
            "Gravar um livro", "Ein Buch aufnehmen", "Registra un libro", "سجّل قصة");
  addPhrase("recordStateNone", "Brak nagrania", "Not recorded", "Sin grabar", "Pas enregistré", "Não gravado",
            "Nicht aufgenommen", "Non registrato", "غير مسجّلة");
  addPhrase("recordStatePartial", "Nagrana w części", "Partly recorded", "Grabado en parte",
            "Enregistré en partie", "Gravado em parte", "Teilweise aufgenommen", "Registrato in parte",
            "مسجّلة جزئيًا");
  addPhrase("recordStateComplete", "Nagrana w całości", "Recorded", "Grabado", "Enregistré", "Gravado",
            "Aufgenommen", "Registrato", "مسجّلة كاملة");
  addPhrase("recordRecord", "Nagraj", "Record", "Grabar", "Enregistrer", "Gravar", "Aufnehmen", "Registra",
            "سجّل");
  addPhrase("recordListen", "Posłuchaj", "Listen", "Escuchar", "Écouter", "Ouvir", "Anhören", "Ascolta",
            "استمع");
  addPhrase("recordDelete", "Usuń", "Delete", "Borrar", "Supprimer", "Apagar", "Löschen", "Elimina", "احذف");
  addPhrase("recordStart", "Nagrywaj", "Start recording", "Empezar a grabar", "Commencer", "Começar a gravar",
            "Aufnahme starten", "Inizia a registrare", "ابدأ التسجيل");
  addPhrase("recordStop", "Zatrzymaj", "Stop", "Parar", "Arrêter", "Parar", "Stopp", "Ferma", "أوقف");
  addPhrase("recordAgain", "Nagraj ponownie", "Record again", "Grabar de nuevo", "Réenregistrer",
            "Gravar de novo", "Neu aufnehmen", "Registra di nuovo", "سجّل من جديد");
  addPhrase("recordPrevious", "Poprzednia", "Previous line", "Línea anterior", "Ligne précédente",
            "Linha anterior", "Vorherige Zeile", "Riga precedente", "السطر السابق");
  addPhrase("recordNext", "Następna", "Next line", "Línea siguiente", "Ligne suivante", "Próxima linha",
            "Nächste Zeile", "Riga successiva", "السطر التالي");
  addPhrase("recordRecording", "Nagrywanie…", "Recording…", "Grabando…", "Enregistrement…", "Gravando…",
            "Aufnahme läuft…", "Registrazione…", "جارٍ التسجيل…");
  addPhrase("recordKeeping", "Zapisywanie…", "Saving…", "Guardando…", "Enregistrement en cours…", "Salvando…",
            "Wird gespeichert…", "Salvataggio…", "جارٍ الحفظ…");
  addPhrase("recordKept", "Zapisano.", "Saved.", "Guardado.", "Enregistré.", "Salvo.", "Gespeichert.",
            "Salvato.", "تم الحفظ.");
  addPhrase("recordNoMic", "Brak mikrofonu albo brak zgody na jego użycie.",
            "No microphone, or it may not be used.", "No hay micrófono o no se permite usarlo.",
            "Pas de micro, ou son accès est refusé.", "Sem microfone, ou o acesso foi negado.",
            "Kein Mikrofon, oder der Zugriff ist nicht erlaubt.", "Nessun microfono, o l'accesso è negato.",
            "لا يوجد ميكروفون أو لم يُسمح باستخدامه.");
  addPhrase("recordLost", "Mikrofon odłączony. Wcześniejsze linie są zapisane.",
            "The microphone was lost. Earlier lines are kept.",
            "Se perdió el micrófono. Las líneas anteriores se guardan.",
            "Le micro a été perdu. Les lignes précédentes sont gardées.",
            "O microfone foi perdido. As linhas anteriores estão salvas.",
            "Das Mikrofon ist weg. Frühere Zeilen bleiben erhalten.",
            "Il microfono è stato perso. Le righe precedenti sono salvate.",
            "انقطع الميكروفون. الأسطر السابقة محفوظة.");
  // The one-minute limit is spelled out in words in all eight texts, so a different limit means
  // rewording each of them.
  addPhrase("recordLimit", "Linia może trwać najwyżej minutę; nagranie zatrzymano i zapisano.",
            "A line is at most one minute: recording stopped there and was saved.",
            "Una línea dura como máximo un minuto: la grabación se detuvo y se guardó.",
            "Une ligne dure au plus une minute : l'enregistrement s'est arrêté et a été gardé.",
            "Uma linha tem no máximo um minuto: a gravação parou e foi salva.",
            "Eine Zeile dauert höchstens eine Minute: Die Aufnahme wurde dort beendet und gespeichert.",
            "Una riga dura al massimo un minuto: la registrazione si è fermata ed è stata salvata.",
            "لا يزيد السطر عن دقيقة: توقف التسجيل عندها وحُفظ.");
  // The second sentence matches the one in recordLost word for word in every language; reword the
  // two phrases together to keep them alike.
  addPhrase("recordFull", "Brak miejsca na nagrania. Wcześniejsze linie są zapisane.",
            "No room left for recordings. Earlier lines are kept.",
            "No queda espacio para grabaciones. Las líneas anteriores se guardan.",
            "Plus de place pour les enregistrements. Les lignes précédentes sont gardées.",
            "Sem espaço para gravações. As linhas anteriores estão salvas.",
            "Kein Platz mehr für Aufnahmen. Frühere Zeilen bleiben erhalten.",
            "Spazio esaurito per le registrazioni. Le righe precedenti sono salvate.",
            "لا توجد مساحة للتسجيلات. الأسطر السابقة محفوظة.");
  addPhrase("recordNotSaved", "Nie udało się zapisać linii.", "The line could not be saved.",
            "No se pudo guardar la línea.", "La ligne n'a pas pu être enregistrée.",
            "Não foi possível salvar a linha.", "Die Zeile konnte nicht gespeichert werden.",
            "Impossibile salvare la riga.", "تعذّر حفظ السطر.");
  addPhrase("recordNothingHeard", "Nic nie było słychać; spróbuj jeszcze raz.",
            "Nothing was heard; try again.", "No se oyó nada; inténtalo de nuevo.",
            "Rien n'a été entendu ; réessaie.", "Nada foi ouvido; tente de novo.",
            "Es war nichts zu hören; versuch es noch einmal.", "Non si è sentito nulla; riprova.",
            "لم يُسمع شيء؛ حاول مرة أخرى.");
  addPhrase("recordDeleted", "Usunięto.", "Deleted.", "Borrado.", "Supprimé.", "Apagado.", "Gelöscht.",
            "Eliminato.", "تم الحذف.");
  // Every language has exactly one line break here, so the text takes two lines whichever language
  // is picked.
  addPhrase("qrDownload", "Zeskanuj kod i pobierz\nBajki dla dzieci na telefon",
            "Scan the code to get\nPicture Books on your phone",
            "Escanea el código y descarga\nCuentos ilustrados en tu teléfono",
            "Scanne le code pour avoir\nLivres d'images sur ton téléphone",
            "Leia o código e baixe\nLivros ilustrados no seu celular",
            "Scanne den Code und hol dir\nBilderbücher aufs Handy",
            "Inquadra il codice e scarica\nLibri illustrati sul tuo telefono",
            "امسح الرمز لتحميل\nقصص مصورة على هاتفك");
}

// The parameter order is the order of the language numbers, from kPolish = 1 to kArabic = 8, and
// must change together with them. The texts are copied into the table, so the views need to stay
// valid only during the call. Adding a key a second time replaces all eight entries, and any
// language left out the second time becomes empty.
void Translations::addPhrase(std::string_view key, std::string_view pl, std::string_view en,
                             std::string_view es, std::string_view fr, std::string_view pt,
                             std::string_view de, std::string_view it, std::string_view ar) {
  // A text sits at its language number minus one: German is 6, so `de` is at index 5. If
  // kLanguageCount grows without a new text here, the extra element is an empty view and the
  // compiler says nothing.
  const std::string_view texts[kLanguageCount] = {pl, en, es, fr, pt, de, it, ar};
  // Counting starts at 1 because the numbers in the names do, which also keeps `lng - 1` from
  // wrapping below zero. For "nr3" the loop writes nr3_1 = "trzy", nr3_2 = "three" and so on up to
  // nr3_8.
  for (unsigned lng = 1; lng <= kLanguageCount; ++lng) table_[entryName(key, lng)] = texts[lng - 1];
}

// The name must match exactly, including case. Inside this overload the parameter hides the static
// method of the same name, so that method can't be called here without qualifying it.
std::optional<std::string> Translations::phrase(const std::string& entryName) const {
  // `find` leaves the table alone on a miss; `[]` would add an empty entry and would not compile
  // in a const method.
  auto it = table_.find(entryName);
  // A missing entry does not fall back to English or to the key; the caller has to decide what to
  // show.
  if (it == table_.end()) return std::nullopt;
  return it->second;
}

// The language number is not checked, because a number outside 1..8 simply forms a name that was
// never stored: language 9 of "ok" looks for "ok_9" and finds nothing. The settings value 0 fails
// the same way, so it must be turned into a real language first.
std::optional<std::string> Translations::phrase(std::string_view key, unsigned lng) const {
  return phrase(entryName(key, lng));
}

// The number holds no underscore, so the last underscore always separates key from language, and
// two different pairs can't produce the same name even when a key has underscores of its own.
std::string Translations::entryName(std::string_view key, unsigned lng) {
  return std::string(key) + "_" + std::to_string(lng);
}

// The result is always one of the eight language numbers and never 0, so it can go straight into a
// phrase lookup.
unsigned Translations::languageFromCode(std::string_view code) {
  // Only the language part counts: "pt-BR" and "pt_PT" are Portuguese.
  std::string lang;
  // Copying stops at the first separator and lowers the case on the way, so "PT-br" becomes "pt".
  // An empty code, or one that begins with a separator, leaves `lang` empty and ends up as
  // English.
  for (char c : code) {
    if (c == '-' || c == '_') break;
    // `tolower` is undefined for negative values other than EOF, and a plain char may be negative
    // for bytes outside ASCII, hence the cast to unsigned char first.
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The whole language part is compared, not its beginning, so a three-letter code such as "pol"
  // does not count as Polish.
  if (lang == "pl") return kPolish;
  if (lang == "es") return kSpanish;
  if (lang == "fr") return kFrench;
  if (lang == "pt") return kPortuguese;
  if (lang == "de") return kGerman;
  if (lang == "it") return kItalian;
  if (lang == "ar") return kArabic;
  // "en" has no test of its own and arrives here along with the unknown codes; a newly added
  // language needs its test above this line.
  return kEnglish;
}

}  // namespace pb
