// Phrase lookups by key and language, the gaps that give no text, and the language that
// follows the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/Translations.h"

namespace pb {
namespace {

// One row of the lookup table. A `text` of nullopt means the lookup must find nothing, which is a
// different result from finding an empty string.
struct LookupCase {
  const char* key;
  unsigned lng;
  std::optional<std::string> text;
};

TEST(Translations, LookupsByKeyAndLanguage) {
  const Translations t;
  // The last four rows are the misses: an unknown key, languages 0 and 9 just outside the range 1
  // to 8, and an empty key with a valid language.
  const LookupCase cases[] = {
      {"theEnd", 6, "ENDE"},
      {"theEnd", 8, "النهاية"},
      {"theEnd", 2, "THE END"},
      {"cancel", 3, "Cancel"},
      {"cancel", 1, "Anuluj"},
      {"cancel", 8, "إلغاء"},
      {"ok", 5, "OK"},
      {"btnHome", 1, "Ekran\ngłówny"},
      {"btnHome", 6, "Startbildschirm"},
      {"setSubs", 4, "Afficher les Sous-titres"},
      {"rateApp", 4, "Si Vous Aimez - Évaluez l'Appli"},
      {"backToQuit", 6, "Drücken Sie zurück, um die App zu schließen."},
      {"escToQuit", 2, "Press Esc again to close the app."},
      {"escToQuit", 4, "Appuyez à nouveau sur Échap pour fermer l'application."},
      {"tapToContinue", 7, "Per continuare, tocca"},
      {"nr3", 5, "três"},
      {"nr9", 1, "dziewięć"},
      {"nr6", 8, "ستة"},
      {"noSuchKey", 2, std::nullopt},
      {"theEnd", 0, std::nullopt},
      {"theEnd", 9, std::nullopt},
      {"", 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "_" + std::to_string(c.lng));
    EXPECT_EQ(t.phrase(c.key, c.lng), c.text);
    // The single-string overload, given the name that entryName builds, must agree with the key
    // and language pair on hits and misses alike.
    EXPECT_EQ(t.phrase(Translations::entryName(c.key, c.lng)), c.text);
  }
}

TEST(Translations, EveryPhraseHasATextInEveryLanguage) {
  const Translations t;
  // This list is kept by hand, so a new phrase is checked here only once its key is added.
  const char* keys[] = {"ok",        "cancel",      "setLector",  "setMusic",      "setSounds", "setSubs",
                        "rateApp",   "shareApp",    "btnHome",    "btnResume",     "theEnd",    "backToQuit",
                        "escToQuit", "shareCopied", "askParents", "tapToContinue", "nr1",       "nr2",
                        "nr3",       "nr4",         "nr5",        "nr6",           "nr7",       "nr8",
                        "nr9",       "qrDownload"};
  for (const char* key : keys) {
    for (unsigned lng = 1; lng <= 8; ++lng) {
      auto text = t.phrase(key, lng);
      // A fatal check, because the next line dereferences the optional.
      ASSERT_TRUE(text.has_value()) << key << "_" << lng;
      EXPECT_FALSE(text->empty()) << key << "_" << lng;
    }
  }
}

TEST(Translations, LineBreaksOfHomeAndDownloadTexts) {
  const Translations t;
  for (unsigned lng = 1; lng <= 8; ++lng) {
    bool broken = t.phrase("btnHome", lng)->find('\n') != std::string::npos;
    // Languages 2, 6 and 8 must have no break: "Startbildschirm" in 6 gives false on both sides,
    // "Ekran\ngłówny" in 1 gives true.
    EXPECT_EQ(broken, lng == 1 || lng == 3 || lng == 4 || lng == 5 || lng == 7) << lng;
    auto qr = *t.phrase("qrDownload", lng);
    EXPECT_EQ(std::count(qr.begin(), qr.end(), '\n'), 1) << lng;
  }
}

TEST(Translations, AddedPhraseFillsMissingLanguagesWithEmptyText) {
  Translations t;
  // The texts go in language order from 1, so "pl" and "en" fill 1 and 2 and leave 3 to 8 without
  // a text.
  t.addPhrase("probe", "pl", "en");
  EXPECT_EQ(t.phrase("probe", 2), "en");
  // A language in range is found with an empty text, while 9 is still not found at all.
  EXPECT_EQ(t.phrase("probe", 8), "");
  EXPECT_EQ(t.phrase("probe", 9), std::nullopt);
}

TEST(Translations, LanguageFollowsTheDeviceCode) {
  // Case and a region after "-" or "_" don't matter, but "plx" shows that a matching prefix isn't
  // enough. Unknown and empty codes fall back to 2.
  const std::pair<const char*, unsigned> cases[] = {
      {"pl", 1}, {"en", 2}, {"es", 3}, {"fr", 4},    {"pt", 5},    {"de", 6}, {"it", 7},  {"ar", 8},
      {"nl", 2}, {"ru", 2}, {"", 2},   {"pt-BR", 5}, {"ar_EG", 8}, {"DE", 6}, {"plx", 2},
  };
  for (const auto& [code, lng] : cases) EXPECT_EQ(Translations::languageFromCode(code), lng) << code;
}

}  // namespace
}  // namespace pb
