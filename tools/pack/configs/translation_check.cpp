// Checks that the fixed texts of the code and of the templates are all translated.

#include "core/prelude.h"
#include "engine/ui/text/label.h"
#include "pack/code_literals.h"
#include "pack/configs/dictionary.h"

namespace pack {
namespace {

using namespace mochi;

// Each literal is judged on its own, and a missing translation does not stop the search for
// others.
void CheckCode(PackContext& context, const Dictionary& dictionary) {
  const std::vector<CodeFile> code = LoadCode(context);
  const auto require = [&](bool is_there, const Value& text, std::string_view what) {
    // Fail throws, and Try turns that into a reported error that carries the literal's place.
    if (!is_there) context.Try([&] { text.Fail(Format("'{0}' has no {1} in texts/ru", text.AsText(), what)); });
  };
  for (const std::string_view call : {"L::T(", "set_text_to_translate("}) {
    for (const Value& text : FirstLiterals(code, call)) require(dictionary.Covers(text.AsText()), text, "translation");
  }
  // A plural needs all its forms, so being covered as a plain text is not enough.
  for (const Value& text : FirstLiterals(code, "L::P(")) {
    require(dictionary.HasPluralForms(text.AsText()), text, "plural forms");
  }
}

void CheckTemplates(PackContext& context, const Dictionary& dictionary) {
  std::optional<std::string> missing;
  // The translator only listens: it returns the English unchanged and notes in `missing` what the
  // dictionary lacks.
  Label::SetTranslator([&](const std::string& english) {
    if (!dictionary.Covers(english)) missing = english;
    return english;
  });
  // The translator refers to locals, so it must be gone before they are. Being declared after
  // `missing`, this runs before `missing` is destroyed, also when something throws.
  const ScopeExit restore([] { Label::SetTranslator(nullptr); });

  for (const Ref<Template>& source : Assets::LoadAll<Template>("")) {
    for (const Ref<Label>& label : source->root()->GetComponentsInChildren<Label>(Inactive::Include)) {
      // Called for its effect, which is to run the translator.
      label->text();
      if (!missing) continue;
      context.Report(Format("{0}: '{1}' on {2} has no translation in texts/ru", source->path(),
                            *std::exchange(missing, std::nullopt), label->object()->path()));
    }
  }
}

const PackStep kTranslations("translations", PackStage::Checks, [](PackContext& context) {
  const Dictionary dictionary = Dictionary::Load(context, EnumLanguage::ru);
  CheckCode(context, dictionary);
  CheckTemplates(context, dictionary);
});

}  // namespace
}  // namespace pack
