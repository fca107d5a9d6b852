/*
 * Play builds the plaque from its template, fills and widens it, and then waits a fixed time for
 * the caller's sake. If the template cannot be loaded, it ends at once, with no sound.
 */
#include "ui/widgets/comfort_reward_animation.h"

#include "core/scene/hierarchy.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "ui/object_templates.h"
#include "ui/sound/audio_assistant.h"
#include "ui/ui.h"

namespace mochi {
namespace {

constexpr float kWidthOfDigit = 30;
constexpr int kDigitsThatFit = 2;

}  // namespace

Routine ComfortRewardAnimation::Play(std::string text) {
  const Ref<Template> source = ObjectTemplates::Load("interface_anim/Prefabs/bonus_fly_down_anim");
  if (!source) co_return;
  const Ref<SceneObject> plaque = ObjectTemplates::New(source, Scene::Find("UI"));
  plaque->set_local_position(kZero);
  AudioAssistant::TryShot("cozy_points");

  UI::SetChildText(plaque, "bonus_base/reward_tf", text);
  const Ref<RectTransform> base = GetChild<RectTransform>(plaque, "bonus_base");
  // The cast comes before the subtraction, since an unsigned size would wrap for a one-character
  // text. A text of four characters has two extra, and widens the base by 60.
  const int extra_digits = std::max(0, static_cast<int>(text.size()) - kDigitsThatFit);
  base->set_size(base->size() + Vec2(kWidthOfDigit * static_cast<float>(extra_digits), 0));
  co_await WaitSeconds(1.5f);
}

}  // namespace mochi
