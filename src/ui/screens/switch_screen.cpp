/*
 * Fills the curtain with the logo or a hint and plays its animations. WithImageHint takes a hint
 * by name or draws one at random, and falls back to the logo when it has none. Show first swaps in
 * other sprites for a hard level. Show and Hide then both set the same animator flag and wait for
 * the state in which the animation comes to rest.
 */
#include "ui/screens/switch_screen.h"

#include "app/engine.h"
#include "app/g.h"
#include "config/store/extensible_configs.h"
#include "core/waits.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text/label.h"
#include "ui/sound/audio_assistant.h"
#include "ui/ui.h"

namespace mochi {
namespace {

const std::vector<uint32_t>& HintsOf(const ConfHintsTable& table, SwitchScreenType type) {
  // The list depends on the type stored in the template, not on the EnumSwitchScreenType that is
  // passed to Show.
  switch (type) {
    case SwitchScreenType::DEFAULT: return table.hints;
    case SwitchScreenType::WIN: return table.win_hints;
    case SwitchScreenType::LOSS: return table.loss_hints;
  }
  Error::Throw("Unknown type: " + EnumName(type));
}

}  // namespace

REGISTER_ASSET(SwitchScreenHint);
REGISTER_COMPONENT(SwitchScreen);

void SwitchScreenHint::Describe(Description<SwitchScreenHint>& d) {
  d.Field("image", &SwitchScreenHint::image);
  d.Field("need_to_show_hint_bg", &SwitchScreenHint::need_to_show_hint_bg);
  d.Field("position", &SwitchScreenHint::position);
  d.Field("text", &SwitchScreenHint::text);
}

void SwitchScreen::Describe(Description<SwitchScreen>& d) {
  d.Field("type", &SwitchScreen::type_);
  d.Field("hint_background", &SwitchScreen::hint_background_);
  d.Field("hint_image", &SwitchScreen::hint_image_).Required();
  d.Field("game_logo", &SwitchScreen::game_logo_).Required();
  d.Field("clip_on_start", &SwitchScreen::clip_on_start_);
  d.Field("label", &SwitchScreen::label_).Required();
  d.Field("tf_hint", &SwitchScreen::tf_hint_).Required();
  d.Field("glow", &SwitchScreen::glow_);
  d.Field("mask", &SwitchScreen::mask_);
  d.Field("background", &SwitchScreen::background_);
  d.Field("hard_level_glow", &SwitchScreen::hard_level_glow_);
  d.Field("hard_level_mask", &SwitchScreen::hard_level_mask_);
  d.Field("hard_level_background", &SwitchScreen::hard_level_background_);
}

void SwitchScreen::OnStart() {
  // Without a start clip the music plays on as well; with one, the music is stopped before the
  // clip sounds.
  if (clip_on_start_.empty()) return;
  G::engine->sound->StopMusic();
  G::engine->sound->Shot(clip_on_start_);
}

void SwitchScreen::WithImageHint(bool show, std::string_view image_name) {
  const ConfRef<ConfHint> hint = show ? ResolveHint(image_name) : nullptr;
  if (!hint) return ShowLogo();
  ChangeHintSprite(*hint);
  // SetText is what switches the label on, so a hint without texts leaves the label as it was.
  if (!hint->texts.empty()) SetText(Utils::GetRandom(hint->texts).str());
}

ConfRef<ConfHint> SwitchScreen::ResolveHint(std::string_view hint_name) const {
  return hint_name.empty() ? GetRandomHint() : Engine::conf().Get<ConfHint>(hint_name);
}

ConfRef<ConfHint> SwitchScreen::GetRandomHint() const {
  const auto table = Engine::conf().Get<ConfHintsTable>("@game/hints_table");
  const std::vector<uint32_t>& ids = HintsOf(*table, type_);
  // The null for an empty list makes WithImageHint show the logo, and keeps GetRandom from being
  // asked to pick from nothing.
  return ids.empty() ? nullptr : Engine::conf().Get<ConfHint>(Utils::GetRandom(ids));
}

void SwitchScreen::ChangeHintSprite(const ConfHint& hint) {
  const Ref<Sprite> sprite = Assets::Load<Sprite>(hint.image);
  if (!sprite) Log::Errorf("Hint config with id :: {0} :: have wrong sprite :: {1}", hint.id, hint.image);

  const Vec2 size = hint.size;
  // One side of at least 0.01 is enough to count as a size: {0, 200} is applied as it stands,
  // while {0, 0} selects the sprite's native size.
  const bool has_size = std::max(std::abs(size.x), std::abs(size.y)) >= 0.01f;
  // A missing sprite is replaced by the logo, but the size, position and background still come
  // from the hint.
  UI::SetIcon(hint_image_, sprite ? sprite : game_logo_, /*set_native_size=*/!has_size);
  if (has_size) RectTransform::Of(hint_image_->owner()).set_size(size);
  hint_image_->owner().set_local_position({Vec2(hint.position), 0});
  if (hint_background_) hint_background_->SetActive(hint.need_to_show_hint_bg);
}

void SwitchScreen::SetText(std::string hint_text) {
  label_->SetActive(true);
  tf_hint_->set_text(std::move(hint_text));
}

void SwitchScreen::ShowLogo() {
  // Changes only the picture and the background; the image's position and the label stay as they
  // are.
  UI::SetIcon(hint_image_, game_logo_, /*set_native_size=*/true);
  if (hint_background_) hint_background_->SetActive(false);
}

Routine SwitchScreen::Show(EnumSwitchScreenType screen_type) {
  if (screen_type == EnumSwitchScreenType::HARD_LEVEL) SetupHardLevelView();
  co_await PlayAnimation(true);
}

void SwitchScreen::SetupHardLevelView() {
  // The template used for HARD_LEVEL must link all three images, although Describe does not mark
  // them as required.
  glow_->sprite = hard_level_glow_;
  mask_->sprite = hard_level_mask_;
  background_->sprite = hard_level_background_;
}

Routine SwitchScreen::PlayAnimation(bool show) {
  const Ref<Animator> animator = GetComponent<Animator>();
  animator->SetBool("show", show);
  // The animator needs states named "stay" and "hidden", or the wait never ends. The lambda may
  // hold references because `show` and `animator` live in this coroutine's frame until the wait is
  // over.
  co_await WaitUntil([&] { return animator->IsInState(show ? "stay" : "hidden"); });
}

}  // namespace mochi
