// Packs the config bundle and the dictionaries.

#include "config/store/extensible_configs.h"
#include "pack/configs/config_compiler.h"
#include "pack/configs/dictionary.h"

namespace pack {
namespace {

using engine::Value;
using namespace mochi;

// Copies the bytes over by iterators into the container type that the context takes.
void AddOutput(PackContext& context, std::string path, const Bytes& bytes) {
  context.AddOutput(std::move(path), {bytes.begin(), bytes.end()});
}

void PackDictionary(PackContext& context, EnumLanguage language, std::span<const Value> needed) {
  const std::string name = engine::EnumName(language);
  const Dictionary dictionary = Dictionary::Load(context, language);
  AddOutput(context, ExtensibleConfigs::GetDictFileName(name), dictionary.ToBundle());
  // Dictionaries are keyed by the English text, so English itself may lack entries. Its bundle is
  // still written above.
  if (language == EnumLanguage::en) return;
  for (const Value& text : needed) {
    if (dictionary.Covers(text.AsText())) continue;
    // One Try for each text, so every missing translation is reported in a single run.
    context.Try([&] { text.Fail(fmt::format("'{}' has no translation in texts/{}", text.AsText(), name)); });
  }
}

const PackStep kConfigs("configs and dictionaries", PackStage::Data, [](PackContext& context) {
  ConfigCompiler compiler(context);
  // All files are declared before Compile, which resolves references between them. The checks and
  // localised_texts rest on what the reader gathers during Compile, so they must follow it.
  for (const Value& file : LoadConfigSources(context)) compiler.Declare(file);
  AddOutput(context, ExtensibleConfigs::BUNDLE_PATH, compiler.Compile());
  compiler.CheckIds();
  compiler.CheckAssets();
  compiler.CheckScripts();
  for (const EnumLanguage language : engine::EnumValues<EnumLanguage>()) {
    PackDictionary(context, language, compiler.localised_texts());
  }
});

}  // namespace
}  // namespace pack
