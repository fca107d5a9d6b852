/*
 * Checks the string literals in the code against the packed content, so that a misspelt path, name
 * or id shows up while packing. The literals are found by the function they are passed to or by
 * their prefix, and then looked up in the loaded assets, in the names gathered from controllers
 * and templates, or in the configs. Misses all go through Require, which lets excused lines pass
 * and reports the others to the context one by one, so a single run can list many. The assets and
 * the config bundle have to be ready beforehand.
 */
#include "pack/code_id_check.h"

#include <set>

#include "config/store/configs.h"
#include "config/store/extensible_configs.h"
#include "core/prelude.h"
#include "data/runtime/autogen_bundle.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "ui/sound/audio_assistant.h"

namespace pack {
namespace {

using namespace mochi;
using Names = std::set<std::string, std::less<>>;

template <class T>
bool Has(std::string_view path) {
  return Assets::Load<T>(path) != nullptr;
}
template <class T>
bool HasAny(std::string_view folder) {
  return !Assets::LoadAll<T>(folder).empty();
}

// Ties the name of a type, as spelt in code, to the lookups for that type, so a kind known just as
// text can be checked.
struct AssetKind {
  std::string_view name;
  bool (*has)(std::string_view path);
  bool (*has_any)(std::string_view folder);
};

// The name is made from the type itself, so the two cannot differ.
#define MOCHI_ASSET_KIND(T) \
  AssetKind { #T, Has<T>, HasAny<T> }
constexpr AssetKind kAssetKinds[] = {
    MOCHI_ASSET_KIND(Template),  MOCHI_ASSET_KIND(Sprite),
    MOCHI_ASSET_KIND(Texture),   MOCHI_ASSET_KIND(Material),
    MOCHI_ASSET_KIND(AudioClip), MOCHI_ASSET_KIND(AnimationClip),
    MOCHI_ASSET_KIND(TextAsset), MOCHI_ASSET_KIND(AnimatorController),
};
#undef MOCHI_ASSET_KIND

const AssetKind* FindKind(std::string_view name) {
  // The spelling has to match exactly. A name not in the table gives null, which CheckAssets takes
  // as a call that loads no asset.
  const auto found = std::ranges::find(kAssetKinds, name, &AssetKind::name);
  return found == std::end(kAssetKinds) ? nullptr : &*found;
}

// Functions whose first argument is an asset's path, or with `is_folder` a folder that must hold one.
struct PathCall {
  std::string_view function;
  std::string_view kind;  // Unless a type argument names the kind.
  bool typed = true;      // False where the type argument is not the asset's kind, but a component's.
  bool is_folder = false;
};
// An empty kind means that a call without a type argument is skipped, as there is nothing to check
// it against. ObjectTemplates::New is not typed, so its path is checked as a Template whatever its
// type argument says.
constexpr PathCall kPathCalls[] = {
    {"ObjectTemplates::New", "Template", false},
    {"ObjectTemplates::Load", "Template"},
    {"ObjectTemplates::LoadSilent", "Template"},
    {"ObjectTemplates::LoadAll", "Template", true, true},
    {"Instantiate", "Template"},
    {"Assets::Load", ""},
    {"Assets::Require", ""},
    {"Assets::LoadAll", "", true, true},
};

// Literals that are paths wherever they stand.
constexpr std::pair<std::string_view, std::string_view> kPathPrefixes[] = {{"sprites/", "Sprite"},
                                                                           {"emoji/", "Sprite"}};

// An effect "name" is the clip "sounds/name" or the clips below it.
constexpr std::string_view kSoundCalls[] = {"Shot", "TryShot", "SequentShot", "PlaySound", "PlaySfxRoutine", "StopSfx"};
// An array even for one name, as Literals takes arrays by reference.
constexpr std::string_view kMusicCalls[] = {"PlayMusic"};
// Of a clip player's clips or an animator's states.
constexpr std::string_view kClipCalls[] = {"Play",   "PlayQueued", "CrossFade", "IsPlaying", "WaitWhilePlaying",
                                           "Rewind", "Stop",       "IsInState", "PlayStage", "PlayAnimation"};
// Of an animator's parameters. Only through a pointer, as the preferences take the same names by value.
constexpr std::string_view kParameterCalls[] = {"->SetBool", "->SetFloat", "->SetInt", "->SetTrigger",
                                                "->ResetTrigger"};
// A config entry of the class that the type argument names.
constexpr std::string_view kConfigCalls[] = {"Get", "Find"};

// Ends a line whose literal need not be packed, followed by the reason.
constexpr std::string_view kExcuse = "// Not packed:";

// What the packed content offers under names that are not paths.
struct ContentNames {
  // Clips and animator states share a set, since the functions in kClipCalls serve both and a call
  // does not tell which is meant.
  Names clips;
  Names parameters;
  Names music;

  void Add(const AnimatorController& controller) {
    for (const AnimatorParameter& parameter : controller.parameters()) parameters.insert(parameter.name);
    for (const AnimatorLayer& layer : controller.layers()) {
      for (const AnimatorState& state : layer.states) clips.insert(state.name);
    }
  }
};

ContentNames GatherNames() {
  ContentNames names;
  // The empty folder stands for the whole content. Names are pooled, so one passes if it exists
  // anywhere, not necessarily on the object that the code addresses.
  for (const Ref<AnimatorController>& controller : Assets::LoadAll<AnimatorController>("")) names.Add(*controller);
  for (const Ref<Template>& source : Assets::LoadAll<Template>("")) {
    const Ref<SceneObject>& root = source->root();
    // Inactive objects are included, or names found just on them would be reported as missing.
    for (const Ref<ClipPlayer>& player : root->GetComponentsInChildren<ClipPlayer>(Inactive::Include)) {
      for (const Ref<ClipState>& state : player->states()) names.clips.insert(state->name());
    }
    for (const Ref<Animator>& animator : root->GetComponentsInChildren<Animator>(Inactive::Include)) {
      // The same controller may come up more than once, which does no harm, as a set keeps one of
      // each name.
      if (animator->controller()) names.Add(*animator->controller());
    }
    for (const Ref<AudioAssistant>& sound : root->GetComponentsInChildren<AudioAssistant>(Inactive::Include)) {
      for (const AudioAssistant::MusicTrack& track : sound->tracks()) names.music.insert(track.name);
    }
  }
  return names;
}

class Checker {
 public:
  Checker(PackContext& context, const std::vector<CodeFile>& code, Configs& configs)
      : context_(context), code_(code), configs_(configs) {}

  void CheckAssets() {
    for (const PathCall& call : kPathCalls) {
      for (const LiteralCall& named : CallLiterals(code_, call.function)) {
        // The type argument wins over the table's kind where it names the asset. For
        // `Assets::Load<Sprite>` the kind is Sprite, though the table has none.
        const AssetKind* kind = FindKind(call.typed && !named.type_argument.empty() ? named.type_argument : call.kind);
        if (!kind) continue;  // Not an asset.
        const std::string& path = named.literal.AsText();
        const bool is_there = call.is_folder ? kind->has_any(path) : kind->has(path);
        Require(is_there, named.literal, call.is_folder ? Format("folder of {0}", kind->name) : kind->name);
      }
    }
    for (const auto& [prefix, kind] : kPathPrefixes) {
      for (const Value& path : PrefixedLiterals(code_, prefix)) {
        // A literal that is just the prefix names no single asset, so it passes. The kinds in
        // kPathPrefixes have to be in kAssetKinds too, as the result of FindKind is used directly.
        Require(path.AsText() == prefix || FindKind(kind)->has(path.AsText()), path, kind);
      }
    }
    for (const Value& sound : Literals(kSoundCalls)) {
      // `Shot("click")` needs at least one clip under `sounds/click`.
      Require(HasAny<AudioClip>(Format("sounds/{0}", sound.AsText())), sound, "sound");
    }
  }

  void CheckNames(const ContentNames& names) {
    for (const Value& track : Literals(kMusicCalls))
      Require(names.music.contains(track.AsText()), track, "music track");
    for (const Value& clip : Literals(kClipCalls)) Require(names.clips.contains(clip.AsText()), clip, "clip or state");
    for (const Value& parameter : Literals(kParameterCalls)) {
      if (parameter.AsText().starts_with('_')) continue;  // A material's property.
      Require(names.parameters.contains(parameter.AsText()), parameter, "animator parameter");
    }
  }

  void CheckConfigs() {
    // The first pass asks whether an entry with the id exists at all, whatever its class.
    for (const Value& id : PrefixedLiterals(code_, "@")) Require(Has(id.AsText()), id, "config entry");
    for (const std::string_view function : kConfigCalls) {
      for (const LiteralCall& call : CallLiterals(code_, function)) {
        const RecordType* type = AutogenBundle::FindByName(call.type_argument);
        const std::string& id = call.literal.AsText();
        // Get and Find are common names, so calls with another type argument or without an id are
        // skipped. An id that does not exist was reported in the first pass and is not reported
        // again.
        if (!type || !id.starts_with('@') || !Has(id)) continue;
        // Catches an entry that exists but not as the class asked for.
        Require(configs_.EntryExists(*type, configs_.ValidID(id), false), call.literal, call.type_argument);
      }
    }
  }

 private:
  bool Has(const std::string& id) const { return static_cast<bool>(configs_.Find<ConfBase>(id)); }

  template <size_t N>
  std::vector<Value> Literals(const std::string_view (&functions)[N]) const {
    std::vector<Value> literals;
    for (const std::string_view function : functions) {
      for (LiteralCall& call : CallLiterals(code_, function)) literals.push_back(std::move(call.literal));
    }
    return literals;
  }

  // A literal that rightly names nothing, such as a folder of a design-time tool, says so on its line or above.
  bool IsExcused(const Value& id) const {
    const auto file = std::ranges::find(code_, id.where().file, &CodeFile::name);
    if (file == code_.end()) return false;
    std::string_view text = file->text;
    for (int line = 2; line < id.where().line; ++line) text.remove_prefix(std::min(text.find('\n') + 1, text.size()));
    const size_t end = id.where().line > 1 ? text.find('\n', text.find('\n') + 1) : text.find('\n');
    return text.substr(0, end).find(kExcuse) != std::string_view::npos;
  }

  void Require(bool is_there, const Value& id, std::string_view what) {
    // The excuse is looked up just for a miss, as that means going through the file's text again.
    if (!is_there && !IsExcused(id))
      context_.Try([&] { id.Fail(Format("no {1} '{0}' in the packed content", id.AsText(), what)); });
  }

  PackContext& context_;
  const std::vector<CodeFile>& code_;
  Configs& configs_;
};

const PackStep kCodeIds("code ids", PackStage::Checks, [](PackContext& context) {
  // The ids are checked against the bundle as packed, not its sources, so it has to be among the
  // outputs by this stage.
  const std::string& bundle = context.outputs().at(ExtensibleConfigs::BUNDLE_PATH);
  Configs configs;
  configs.Load(Bytes(bundle.begin(), bundle.end()));
  CheckCodeIds(context, LoadCode(context), configs);
});

}  // namespace

void CheckCodeIds(PackContext& context, const std::vector<CodeFile>& code, Configs& configs) {
  Checker checker(context, code, configs);
  checker.CheckAssets();
  // The names are gathered from the loaded templates and controllers, so the assets have to be
  // loadable by now.
  checker.CheckNames(GatherNames());
  checker.CheckConfigs();
}

}  // namespace pack
