// Takes arbitrary bytes for the downloaded dictionaries, switches the language to each in turn as the player does, and
// shows each text that a dictionary translates, with and without its parameters and in each plural form. A dictionary
// that does not read leaves the texts in English; none may stop the game or hold it still.
// The packed dictionaries make good seeds (tests/fuzz/seeds/fuzz_dictionary).

#include "config/store/configs.h"
#include "config/texts.h"
#include "engine/base/engine_log.h"
#include "engine/base/exception.h"
#include "ui/text/l.h"

namespace {

using namespace mochi;

// The texts as the game would ask for them, the English of the dictionary's own entries.
std::vector<std::string> TextsOf(const Bytes& bytes) {
  std::vector<std::string> texts;
  try {
    Configs configs;
    if (!configs.Load(bytes)) return texts;
    if (const ConfRef<ConfI18NDict> dictionary = configs.Find<ConfI18NDict>(0u)) {
      for (const ConfI18NMsg& message : dictionary->msgs) texts.push_back(message.msg);
    }
  } catch (const engine::Exception&) {
  }
  return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::EngineLog::SetPrintThreshold(engine::LogType::Exception);
    return true;
  }();
  (void)quiet;
  static Bytes downloaded;
  downloaded.assign(data, data + size);
  Configs::ReadDataFile = [](const std::string&) { return downloaded; };

  const std::vector<std::string> texts = TextsOf(downloaded);
  for (const EnumLanguage language : {EnumLanguage::en, EnumLanguage::ru}) {
    L::SwitchLanguage(language);
    for (const std::string& text : texts) {
      // A text of the game's has no stray brace in its English, which the fuzzer's may have.
      try {
        L::T(text);
        L::T(text, 3, "a name", 2.5f);
        for (const uint32_t count : {0u, 1u, 2u, 5u, 21u, 4'000'000'000u}) L::P(text, text, count);
      } catch (const engine::Exception&) {
      }
    }
  }
  return 0;
}
