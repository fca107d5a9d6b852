/*
 * Picks what the pet thinks of: at random intervals Update keeps the current thought, blanks it,
 * or takes the first in the list that can be thought. Every change goes through Think, which tells
 * the listeners.
 */
#include "pet/model/thoughts.h"

#include "engine/render/sprite.h"
#include "engine/services/preferences.h"
#include "engine/services/service.h"
#include "ui/object_templates.h"

namespace mochi {
namespace {

constexpr float kShortestThought = 5;
constexpr float kLongestThought = 20;
constexpr int kBlanksInTen = 2;

}  // namespace

const Ref<Thought>& Thought::Null() {
  [[clang::no_destroy]] static const Ref<Thought> kBlank = New<NoThought>();
  return kBlank;
}

Ref<Sprite> Thought::GetPicture() const { return nullptr; }

Ref<Sprite> HungryThought::GetPicture() const {
  return ObjectTemplates::Load<Sprite>("sprites/new_ui/icons/food/IconFish");
}

Ref<Sprite> NeedsCaressThought::GetPicture() const {
  return ObjectTemplates::Load<Sprite>("sprites/new_ui/icons/thoughts/IconHandAffection");
}

bool UpsetThought::CanThink() const { return Service<Preferences>().GetFloat("upset") > Time::time(); }
Ref<Template> UpsetThought::GetPrefab() const { return ObjectTemplates::Load("cloud_rain_fx"); }

void Thoughts::Update() {
  if (Time::time() < next_thought_time_) return;
  // Drawn before the check below, so a thought that is being kept is looked at again only after
  // another 5 to 20 seconds.
  next_thought_time_ = Time::time() + Random::Float(kShortestThought, kLongestThought);
  if (current_->KeepThinking()) return;
  if (Random::Int(0, 10) < kBlanksInTen) return Think(Thought::Null());
  const auto found = std::ranges::find_if(list_, [](const Ref<Thought>& thought) { return thought->CanThink(); });
  if (found == list_.end()) return;
  const Ref<Thought> chosen = *found;
  Think(chosen);
  if (chosen->once) std::erase(list_, chosen);
}

void Thoughts::Silence() {
  // Not the shared blank, because force set on that one would hold the thoughts of every pet.
  const Ref<Thought> nothing = New<NoThought>();
  nothing->force = true;
  Think(nothing);
}

void Thoughts::Think(Ref<Thought> thought) {
  // Listeners run while current() is still the old thought. current_ is never null, so a null
  // thought fires each time.
  if (thought != current_) OnNewThought.Fire(thought);
  current_ = thought ? thought : Thought::Null();
}

}  // namespace mochi
