#include "ui/text/l.h"

#include "app/files/fs.h"
#include "app/settings.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "core/containers/collections.h"
#include "core/hash.h"
#include "core/platform.h"
#include "core/prelude.h"
#include "engine/base/damaged_file.h"
#include "engine/services/device.h"
#include "engine/services/http.h"
#include "engine/services/service.h"
#include "engine/ui/text/label.h"
#include "ui/text/fmt.h"

namespace mochi::L {
namespace {

int RussianPlurals(uint32_t n) {
  if (n % 100 / 10 == 1) return 2;
  return n % 10 == 1 ? 0 : n % 10 >= 2 && n % 10 <= 4 ? 1 : 2;
}

// The longest translation that a dictionary may give, in bytes; the content's longest is under 1 KiB. Laying a text out
// costs time for each of its bytes, so one of megabytes would hold the game still wherever it shows.
constexpr size_t kLongestTranslation = 4096;

constexpr GameLanguage kGameLangs[] = {
    {EnumLanguage::en, "English", {{".", ","}, "{1}/{0}/{2}"}, "en", EnglishAlikePlurals},
    {EnumLanguage::ru, "Russian", {{",", "\u00A0"}, "{0:00}.{1:00}.{2}"}, "ru", RussianPlurals},
};

struct TextHash : std::hash<std::string_view> {
  using is_transparent = void;
};
template <class Value>
using ByText = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

struct State {
  EnumLanguage language{};
  bool language_switched = false;
  // The dictionary in use is the one built into the game, which the downloaded one replaces even in the same language.
  bool built_in_dict = false;
  ByText<std::string> dict;
  ByText<std::vector<std::string>> plurals_dict;
  // Each text as any dictionary loaded so far shows it, English included, to its English source: what code set
  // translated can then be shown in the next language.
  ByText<std::string> sources;
  // The texts whose translation in the dictionary in use failed to format, told once each.
  ByText<bool> told_bad;
};

State& state() { return Immortal<State>(); }

std::string_view WithoutNote(std::string_view text) { return text.substr(0, text.find(" /note ")); }

// A translation is downloaded, so a stray brace in it must not break the window that shows it, nor may its widths make
// it too long to show once formatted.
std::string FormatOrEnglish(std::string_view text, std::string_view english, std::span<const FormatArg> parameters) {
  try {
    std::string formatted = FormatList(text, parameters, fmt::formatter);
    if (formatted.size() <= kLongestTranslation || text == english) return formatted;
    throw Exception(Format("longer than {0} bytes once formatted", kLongestTranslation));
  } catch (const Exception& failure) {
    if (text == english) throw;
    if (!std::exchange(state().told_bad[std::string(english)], true))
      Log::Errorf("Bad translation of \"{0}\": {1}", english, failure.what());
    return FormatList(english, parameters, fmt::formatter);
  }
}

void TranslateLabels() {
  Label::SetTranslator([](const std::string& english) { return T(english); },
                       [](const std::string& shown) {
                         const auto found = state().sources.find(shown);
                         return found == state().sources.end() ? shown : T(found->second);
                       });
}

// The dictionary as it was packed into the game. A failure leaves the dictionaries as they were.
void LoadBuiltIn(EnumLanguage lang) {
  const std::string path = ExtensibleConfigs::GetBuiltInDictPath(EnumName(lang));
  try {
    const std::optional<std::string> bytes = Platform::ReadResourceBytes(path, /*strict=*/true);
    Configs configs;
    configs.path = path;
    configs.Load(Bytes(bytes->begin(), bytes->end()));
    LoadDict(configs, /*append=*/false);
    state().built_in_dict = true;
  } catch (const Exception& failure) {
    Log::Errorf("Failed to load dict from {0}: {1}", path, failure.what());
  }
}

void SwitchBy(int steps) {
  SwitchLanguage(kGameLangs[(IndexOfLanguage(language()) + steps + GetLangsCount()) % GetLangsCount()].id);
}

}  // namespace

std::string T(std::string_view text) {
  const auto found = state().dict.find(text);
  const bool is_translated = found != state().dict.end() && !found->second.empty();
  return std::string(WithoutNote(is_translated ? found->second : text));
}

std::string TList(std::string_view text, std::span<const FormatArg> parameters) {
  return FormatOrEnglish(T(text), WithoutNote(text), parameters);
}

std::string P(std::string_view text, std::string_view plural_text, uint32_t n) {
  const std::string_view english = n == 1 ? text : plural_text;
  std::string_view chosen = english;
  if (const auto found = state().plurals_dict.find(text); found != state().plurals_dict.end()) {
    const std::vector<std::string>& forms = found->second;
    const size_t form = PluralFormIndex(n);
    if (form < forms.size() && !forms[form].empty()) chosen = forms[form];
  }
  return FormatOrEnglish(WithoutNote(chosen), WithoutNote(english), std::array<FormatArg, 1>{n});
}

std::string FromList(const std::vector<std::string>& list) {
  Error::Verify(list.size() <= 8, "{0}", list.size());
  if (list.empty()) return "";
  return list.size() == 1 ? T(list[0]) : TList(list[0], std::vector<FormatArg>(list.begin() + 1, list.end()));
}

int PluralFormIndex(uint32_t n) { return FindLanguage(language()).get_plural_form(n); }
int EnglishAlikePlurals(uint32_t n) { return n != 1; }
int FrenchAlikePlurals(uint32_t n) { return n > 1; }
void CleanupNotes(std::string& msg) { msg.resize(WithoutNote(msg).size()); }

EnumLanguage language() { return state().language; }
void set_language(EnumLanguage lang) { state().language = lang; }
const Culture& culture() { return FindLanguage(language()).culture_info; }

void SwitchLanguage(EnumLanguage lang) {
  state().language_switched = true;
  const bool built_in = std::exchange(state().built_in_dict, false);
  if (std::exchange(state().language, lang) == lang && !built_in) return;
  try {
    LoadDict(ExtensibleConfigs::GetDictFileName(EnumName(lang)), /*from_resources=*/true, /*append=*/false,
             /*strict_loading_verification=*/true);
  } catch (const Exception& failure) {
    // Until a sound file is downloaded, the texts are those that the game was packed with.
    Log::Errorf("{0}; the dictionary built into the game serves instead", failure.what());
    LoadBuiltIn(lang);
  }
  TranslateLabels();
}

void SwitchToSystemLanguage() { SwitchLanguage(GetSystemLanguage()); }
void SwitchToNextLanguage() { SwitchBy(1); }
void SwitchToPreviousLanguage() { SwitchBy(-1); }
bool IsLanguageSwitched() { return state().language_switched; }

bool TrySwitchToNewlyAddedLanguage() {
  int count = 0;
  FS::TryReadByte(Settings::LANG_COUNT_FILE, count);
  const int known_languages = std::max(count, 2);
  const EnumLanguage lang = GetSystemLanguage();
  if (IndexOfLanguage(lang) < known_languages) return false;
  Log::Info("Auto-switch to newly added language: " + EnumName(lang));
  SwitchLanguage(lang);
  return true;
}

int IndexOfLanguage(EnumLanguage lang) {
  const auto* found = std::ranges::find(kGameLangs, lang, &GameLanguage::id);
  return found == std::end(kGameLangs) ? 0 : found - kGameLangs;
}

const GameLanguage& FindLanguage(EnumLanguage lang) { return kGameLangs[IndexOfLanguage(lang)]; }

EnumLanguage GetSystemLanguage() {
  const auto* found = std::ranges::find(kGameLangs, Service<Device>().language, &GameLanguage::system_language);
  return found == std::end(kGameLangs) ? EnumLanguage::en : found->id;
}

std::string GetLanguageName() { return T(FindLanguage(language()).raw_name); }
int GetLangsCount() { return std::size(kGameLangs); }

uint32_t SystemLocaleId() {
  const GameLanguage& known = FindLanguage(GetSystemLanguage());
  const std::string_view device_language = Service<Device>().language;
  return Hash::CRC32(known.system_language == device_language ? known.raw_name : device_language);
}

void LoadBuiltInDict() {
  const EnumLanguage lang = GetSystemLanguage();
  if (lang == EnumLanguage::en) return;
  LoadBuiltIn(lang);
  TranslateLabels();
}

void LoadDict(const std::string& file, bool from_resources, bool append, bool strict_loading_verification) {
  Configs configs;
  configs.strict_loading_verification = strict_loading_verification;
  configs.path = file;
  if (!from_resources) {
    const std::optional<Bytes> bytes = FS::ReadAllBytes(file);
    if (!bytes || !configs.Load(std::move(*bytes))) return Log::Error("Failed to load dict from " + file);
  } else {
    configs.Load(file);
  }
  // A bundle without a dictionary is a damaged one.
  engine::DecodingFile(file, [&] { LoadDict(configs, append); });
}

void LoadDict(Configs& configs, bool append) {
  const ConfRef<ConfI18NDict> loaded = configs.Get<ConfI18NDict>(0u);
  if (!append) {
    state().dict.clear();
    state().plurals_dict.clear();
  }
  state().told_bad.clear();
  // A text too long to show is left out, and the English shows in its place.
  size_t too_long = 0;
  const ConfI18NMsg* first_too_long = nullptr;
  const auto fits = [&](const ConfI18NMsg& message) {
    const auto short_enough = [](const std::string& text) { return text.size() <= kLongestTranslation; };
    if (short_enough(message.translation) && std::ranges::all_of(message.plurals, short_enough)) return true;
    if (too_long++ == 0) first_too_long = &message;
    return false;
  };
  for (const ConfI18NMsg& message : loaded->msgs) {
    if (!fits(message)) continue;
    if (message.plurals.empty()) {
      state().dict[message.msg] = message.translation;
      state().sources.emplace(WithoutNote(message.msg), message.msg);
      if (!message.translation.empty()) state().sources.emplace(WithoutNote(message.translation), message.msg);
    } else {
      state().plurals_dict[message.msg] = message.plurals;
    }
  }
  if (first_too_long) {
    Log::Errorf("The dictionary gives {0} translations longer than {1} bytes, which show in English, the first of {2}",
                too_long, kLongestTranslation, engine::ForLog(first_too_long->msg));
  }
}

bool CheckVersion(std::string_view language_str) {
  const Bytes bytes = FS::ReadAllBytes(ExtensibleConfigs::GetDictVerPath(language_str)).value_or(Bytes());
  if (bytes.size() < 4) return false;
  return (bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24) >= Settings::VERSION_CODE;
}

}  // namespace mochi::L
