/*
 * Compiles asset sources into the entries of the resource store, in three phases: declare
 * everything in the library, emit each concrete asset, then load them all as a check. Emitting
 * bakes or encodes a source and moves the assets written inside it to paths of their own. Mistakes
 * gather in the PackContext, and a phase starts only if none are there yet. The pack step at the
 * end adds the dictionaries and writes the output.
 */
#include "pack/assets/asset_compiler.h"

#include <fmt/format.h>

#include <set>

#include "engine/assets/assets.h"
#include "pack/asset_baker.h"
#include "pack/assets/parameters.h"
#include "pack/assets/source_library.h"
#include "pack/configs/dictionary.h"

namespace pack {
namespace {

using namespace engine;

// Good for one Compile, which moves the packed entries out and leaves the library filled.
class AssetCompiler {
 public:
  explicit AssetCompiler(PackContext& context) : context_(context) {}

  std::vector<ResourceStore::Entry> Compile(std::span<const Value> files, std::span<const Value> bases) {
    Declare(bases);
    // Must run between the two declarations: at this point the library holds the bases alone,
    // which may be built upon but are not emitted themselves.
    for (auto& [key, declaration] : library_.declarations()) declaration.is_abstract = true;
    Declare(files);
    // Each phase needs the whole of the one before, or it would report that one's mistakes again as missing assets.
    if (context_.errors().empty()) EmitDeclared();
    if (context_.errors().empty()) LoadEverything();
    return std::move(packed_);
  }

 private:
  void Declare(std::span<const Value> files) {
    for (const Value& file : files) {
      context_.Try([&] {
        // The outer Try takes a file that is not a map, the inner one a single entry, so that its
        // neighbours are still declared.
        for (const Value& entry : file.AsMap()) context_.Try([&] { library_.Declare(entry); });
      });
    }
  }

  void EmitDeclared() {
    for (auto& [key, declaration] : library_.declarations()) {
      if (declaration.is_abstract) continue;
      TryFor(declaration.path, [&] {
        Emit(declaration.path, declaration.kind,
             SubstituteParameters(library_.Expand(declaration), library_.constants()));
      });
    }
  }

  void Emit(const std::string& path, const std::string& kind, Value source) {
    // Bakers are asked first, so one named like an asset kind takes over that kind. Its source
    // goes to it whole, with inline assets left in place.
    if (const AssetBaker* baker = AssetBaker::Find(kind)) {
      const std::string fields = baker->Bake(source, context_.folders().cache);
      packed_.push_back({path, baker->kind(), fields});
      assets_.push_back({path, baker->kind(), [fields] { return ResourceStore::DecodeValue(fields); }});
      return;
    }
    // A template's source becomes the single field "root", so the loop below examines the root
    // object as a field too.
    if (kind == kTemplateKind) {
      Value fields = Value::Map(source.where());
      fields.Set("root", std::move(source));
      source = std::move(fields);
    }
    // Only the fields are searched: the source itself already has a path and must not be hoisted
    // again.
    for (Value& field : source.items()) HoistInlineAssets(field);
    packed_.push_back({path, kind, ResourceStore::EncodeValue(source)});
    // Moves the source away, so it has to follow the encoding.
    assets_.push_back({path, kind, [source = std::move(source)] { return source; }});
  }

  // Gives each a path of its own, which equal ones share.
  void HoistInlineAssets(Value& value) {
    if (!IsInlineAsset(value)) {
      for (Value& item : value.items()) HoistInlineAssets(item);
      return;
    }
    const Value& source = value.items()[0];
    const std::string key = value.key();
    // A field `pop: {Sound: {...}}` goes to "inline/Sound-", sixteen hex digits and "/pop". The
    // field's key is part of the path, so equal sources share one only under the same key.
    const std::string path =
        fmt::format("inline/{}/{}", Fingerprint(source.key(), source), key.empty() ? "asset" : key);
    // Emit takes a copy and hoists what is nested in it, so inner assets are packed before the
    // outer one.
    if (hoisted_.insert(path).second) Emit(path, source.key(), source);
    // This ends the life of what `source` refers to, and drops the key, which is put back from its
    // copy.
    value = Value::Text(path, value.where());
    value.set_key(key);
  }

  void LoadEverything() {
    // All are added before any is loaded, since an asset may refer to one that comes later in the
    // list.
    for (const AssetSource& asset : assets_) Assets::Add(asset);
    for (const AssetSource& asset : assets_) TryFor(asset.path, [&] { Assets::LoadAny(asset.path); });
  }

  // A mistake in a shared base is reported once, with the first asset that met it.
  void TryFor(const std::string& path, const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& error) {
      // Messages are compared without the path, which is added only to the report.
      if (reported_.insert(error.what()).second) context_.Report(fmt::format("{} (in {})", error.what(), path));
    }
  }

  PackContext& context_;
  SourceLibrary library_;
  std::vector<ResourceStore::Entry> packed_;
  std::vector<AssetSource> assets_;  // The same, but knowing their places in the sources.
  std::set<std::string> hoisted_;
  std::set<std::string> reported_;
};

const PackStep kResourceStore("resource store", PackStage::Assets, [](PackContext& context) {
  std::vector<ResourceStore::Entry> assets = CompileAssets(context, LoadAssetSources(context));
  // English, the texts' own language, has an empty one, which serves when its download is damaged.
  for (const mochi::EnumLanguage language : engine::EnumValues<mochi::EnumLanguage>()) {
    assets.push_back(Dictionary::Load(context, language).ToBuiltIn());
  }
  context.AddOutput(std::string(ResourceStore::kFileName), ResourceStore::Encode(assets));
});

}  // namespace

std::vector<Value> LoadAssetSources(PackContext& context) {
  std::vector<Value> files = context.LoadSources("assets");
  std::ranges::move(context.LoadSources("templates"), std::back_inserter(files));
  return files;
}

std::vector<ResourceStore::Entry> CompileAssets(PackContext& context, std::span<const Value> files,
                                                std::span<const Value> bases) {
  return AssetCompiler(context).Compile(files, bases);
}

}  // namespace pack
