// The phrase table: every text of the application's screens (the stories bring their own) in
// the eight languages, and the rule that turns the device's language code into a language.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pb {

class Translations {
 public:
  // Language numbers, as kept under the settings key `appLng` (0 there means "follow the device").
  static constexpr unsigned kPolish = 1, kEnglish = 2, kSpanish = 3, kFrench = 4, kPortuguese = 5,
                            kGerman = 6, kItalian = 7, kArabic = 8;
  static constexpr unsigned kLanguageCount = 8;

  // Builds the whole table; it never changes afterwards.
  Translations();

  // Stores the phrase `key` as the entries key_1 (Polish) to key_8 (Arabic); a language left
  // out gets the empty text.
  void addPhrase(std::string_view key, std::string_view pl = "", std::string_view en = "",
                 std::string_view es = "", std::string_view fr = "", std::string_view pt = "",
                 std::string_view de = "", std::string_view it = "", std::string_view ar = "");

  // The text stored under an entry name such as "theEnd_6"; nothing (not the empty text) when
  // there is no such entry.
  std::optional<std::string> phrase(const std::string& entryName) const;
  // The phrase `key` in language `lng` (1..8); nothing for an unknown key or language.
  std::optional<std::string> phrase(std::string_view key, unsigned lng) const;

  // The entry name of a phrase in a language: key, an underscore, the language number.
  static std::string entryName(std::string_view key, unsigned lng);

  // The language that follows a device language code ("pt", "pt-BR", "ar_EG"): Polish,
  // Spanish, French, Portuguese, German, Italian and Arabic by their codes, English for any
  // other code.
  static unsigned languageFromCode(std::string_view code);

 private:
  std::unordered_map<std::string, std::string> table_;
};

}  // namespace pb
