// One language's translations, gathered from its source files.
#pragma once

#include "config/game_enums.h"
#include "data/runtime/data_io.h"
#include "engine/assets/resource_store.h"
#include "pack/pack_step.h"

namespace pack {

class Dictionary {
 public:
  explicit Dictionary(mochi::EnumLanguage language) : language_(language) {}
  // With every file of content/texts/<language>.
  static Dictionary Load(PackContext& context, mochi::EnumLanguage language);

  // A map from English texts to a translation, or to a list of plural forms. Mistakes go to the context.
  void Add(PackContext& context, const engine::Value& file);
  // A text without letters, such as "100", needs no translation.
  bool Covers(const std::string& english) const;
  bool HasPluralForms(const std::string& english) const;

  mochi::Bytes ToBundle() const;
  // The bundle as a text asset of the resource store, where the game finds it before any download.
  engine::ResourceStore::Entry ToBuiltIn() const;

 private:
  void AddEntry(const engine::Value& entry);

  mochi::EnumLanguage language_;
  std::map<std::string, engine::Value> entries_;
};

}  // namespace pack
