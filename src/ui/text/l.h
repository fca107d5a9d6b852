// Localisation. A text's English source is its key, and what follows " /note " in it is never shown.
// The packer looks for literal texts given to T and P, and checks that each has its translation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/game_enums.h"
#include "core/text/format.h"

namespace mochi {

class Configs;

namespace L {

struct Culture {
  NumberCulture numbers;
  std::string_view short_date;  // A composite format over day, month and year.
};

struct GameLanguage {
  EnumLanguage id;
  std::string_view raw_name;
  Culture culture_info;
  std::string_view system_language;  // As the device reports it.
  int (*get_plural_form)(uint32_t n);
};

std::string T(std::string_view text);
std::string TList(std::string_view text, std::span<const FormatArg> parameters);
// The translation as a composite format. "{0:interval}" makes a duration of a number of seconds.
template <class First, class... Rest>
std::string T(std::string_view text, const First& first, const Rest&... rest) {
  return TList(text, std::array<FormatArg, 1 + sizeof...(Rest)>{first, rest...});
}
// The form for the count, which also stands for "{0}".
std::string P(std::string_view text, std::string_view plural_text, uint32_t n);
// [text, up to seven parameters]
std::string FromList(const std::vector<std::string>& list);

int PluralFormIndex(uint32_t n);
int EnglishAlikePlurals(uint32_t n);
int FrenchAlikePlurals(uint32_t n);
void CleanupNotes(std::string& msg);

// 0 until the first switch. Setting it alone loads nothing.
EnumLanguage language();
void set_language(EnumLanguage lang);
const Culture& culture();
// A damaged or missing dictionary gives a log line that names it, and the one built into the game serves instead.
void SwitchLanguage(EnumLanguage lang);
void SwitchToSystemLanguage();
void SwitchToNextLanguage();
void SwitchToPreviousLanguage();
bool TrySwitchToNewlyAddedLanguage();
bool IsLanguageSwitched();

// English stands for a language that the game lacks.
int IndexOfLanguage(EnumLanguage lang);
const GameLanguage& FindLanguage(EnumLanguage lang);
EnumLanguage GetSystemLanguage();
std::string GetLanguageName();
int GetLangsCount();
uint32_t SystemLocaleId();

// The device language's dictionary as the game was built with it, for what is shown before the downloads. It leaves
// the language unset, so that the first switch loads the downloaded dictionary all the same.
void LoadBuiltInDict();
// A downloaded data file by its name, or else a file of the data folder. A damaged one throws engine::DamagedFile.
void LoadDict(const std::string& file, bool from_resources, bool append, bool strict_loading_verification);
void LoadDict(Configs& configs, bool append);
// The dictionary's version file is at least as new as this client.
bool CheckVersion(std::string_view language_str);

}  // namespace L
}  // namespace mochi
