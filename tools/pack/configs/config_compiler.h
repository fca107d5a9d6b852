// Turns config sources, in the form that docs/content.md describes, into records and a bundle of them.
#pragma once

#include "pack/configs/bundle_writer.h"
#include "pack/configs/record_reader.h"
#include "pack/pack_step.h"

namespace pack {

// The files of content/configs and content/levels.
std::vector<engine::Value> LoadConfigSources(PackContext& context);

// Mistakes go to the context, and the compiler carries on without the entries that have them.
class ConfigCompiler {
 public:
  explicit ConfigCompiler(PackContext& context) : context_(context) {}

  // With `may_replace`, an entry takes the place of an earlier one of its id, which is otherwise a mistake.
  void Declare(const engine::Value& file, bool may_replace = false);
  mochi::Bytes Compile();

  // After Compile: that each id names an entry of the right class, and that each asset and script exists.
  void CheckIds();
  void CheckAssets();
  void CheckScripts();
  const std::vector<engine::Value>& localised_texts() const { return reader_.mentions.texts; }

  // An entry that the game would leave out as it reads the bundle (Configs::CheckEntriesOf) is a mistake. Off only
  // where a test makes the bundle that another packer could.
  bool refuses_what_the_game_leaves_out = true;

 private:
  struct Entry {
    enum class State { Declared, Building, Built, Failed };

    engine::Value source;
    const mochi::RecordType* type = nullptr;
    std::vector<engine::Value> amendments;
    State state = State::Declared;
    bool is_abstract = false;
    Stored stored = Stored::Auto;
    const Entry* base = nullptr;
    std::shared_ptr<mochi::ConfBase> record;
  };

  void DeclareKey(const engine::Value& source, bool may_replace);
  void DeclareEntry(std::string_view keyword, const std::string& id, const engine::Value& source, bool may_replace);
  Entry& EntryNamedBy(const engine::Value& place, std::string_view id);
  bool TryBuild(const std::string& strid, Entry& entry);
  void Build(const std::string& strid, Entry& entry);
  bool Inherit(Entry& entry, const engine::Value& extends);
  BundleEntry ForBundle(const Entry& entry) const;

  PackContext& context_;
  RecordReader reader_;
  std::map<std::string, Entry> entries_;
  std::vector<std::pair<std::string, engine::Value>> amendments_;
};

}  // namespace pack
