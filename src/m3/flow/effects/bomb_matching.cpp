/*
 * Shows a match turning into a new piece. One part spawns a burst on the target cell and darkens
 * the rays that don't point at a matched neighbour. The other part moves chips: a short swing away
 * from the target and a quick dart onto it, or one plain slide for a pair of ultra color bombs.
 * Direction comes from the slots and not from the drawn positions, so a chip has to be in its slot
 * when its routine begins.
 */
#include "m3/flow/effects/bomb_matching.h"

#include "core/scene/hierarchy.h"
#include "core/waits.h"
#include "m3/core/field/field.h"
#include "m3/core/matching/match_analizer.h"
#include "m3/core/session/session_assistant.h"
#include "m3/flow/content/content_assistant.h"
#include "m3/pieces/cells/slot.h"
#include "m3/pieces/chips/chip.h"

namespace mochi {
namespace {

constexpr std::pair<EnumSide, std::string_view> kFxRays[] = {
    {EnumSide::Top, "splash_line_matching_fx/splash_line_up"},
    {EnumSide::Bottom, "splash_line_matching_fx/splash_line_down"},
    {EnumSide::Right, "splash_line_matching_fx/splash_line_right"},
    {EnumSide::Left, "splash_line_matching_fx/splash_line_left"},
};

constexpr float kSwingTime = 0.15f;
constexpr float kDartTime = 0.06f;
// For a path of (2, 0, 0) the chip first backs off by 0.3 on x and then darts 2 forward from where
// it began.
constexpr float kSwingDistance = 0.3f;
constexpr float kStretch = 1.5f;
constexpr float kRainbowSlideTime = 0.5f;

// Where a tween takes a chip. What is left out stays as it is.
struct Destination {
  std::optional<Vec3> position;
  std::optional<Vec3> scale;
};

// Starts from the state the chip has when the tween begins, so a second tween carries on where the
// first one ended. Passed time is capped at the duration, which makes k exactly 1 on the last step
// and lands the chip on its destination. The chip is tested again after each frame, as it may be
// destroyed in between.
Routine TweenMove(Ref<Chip> chip, float duration, Destination to) {
  if (!chip) co_return;
  const Vec3 position = chip->owner().position();
  const Vec3 scale = chip->owner().local_scale();
  for (float passed = 0; chip && passed < duration;) {
    passed = std::min(passed + Time::delta(), duration);
    const float k = EasingFunctions::easeInOutQuad(passed / duration);
    if (to.scale) chip->owner().set_local_scale(Lerp(scale, *to.scale, k));
    if (to.position) chip->owner().set_position(Lerp(position, *to.position, k));
    co_await NextFrame();
  }
}

Routine SwingAndDart(Ref<Chip> chip, Destination swing, Destination dart) {
  co_await TweenMove(chip, kSwingTime, swing);
  co_await TweenMove(chip, kDartTime, dart);
}

Vec3 PathBetween(const Chip& chip, const Slot& target) { return target.position() - chip.slot->position(); }

// Away from the target, on each axis that it will move along.
Vec3 BackSwing(Vec3 path) { return Vec3(glm::sign(Vec2(path)) * -kSwingDistance, 0); }

}  // namespace

void BombMatchFx::Play(const Ref<Slot>& target_slot, const Solution& solution) {
  if (!target_slot) return;
  const Ref<Template> source = ContentAssistant::main->GetEmbeddedTemplate(BOMB_MATCH_FX_TEMPLATE);
  const Ref<SceneObject> fx = Instantiate(source, target_slot->position(), Quat(), Slot::folder);
  TuneUpBombMatchFxRays(fx, *target_slot, solution.chips);
}

void BombMatchFx::TuneUpBombMatchFxRays(const Ref<SceneObject>& fx, const Slot& target_slot,
                                        const HList<Ref<Chip>>& chips) {
  for (const auto& [side, path] : kFxRays) {
    const Ref<Slot> neighbor = SessionAssistant::main->field->GetSlot(target_slot.coord + side);
    // At the edge of the board there is no neighbour, and its ray goes dark too. Rays are only
    // switched off here, so one that is inactive in the template stays dark.
    const bool is_matched = neighbor && neighbor->chip() && chips.Contains(neighbor->chip());
    if (!is_matched) GetChild(fx, path)->SetActive(false);
  }
}

Routine BombMatchingAnimation::PlayChipToBombMatching(Ref<Chip> chip, Ref<Slot> target_slot) {
  if (!chip || !chip->slot) co_return;
  const Vec3 path = PathBetween(*chip, *target_slot);
  const Vec3 start = chip->owner().position();
  const Vec3 scale = chip->owner().local_scale();

  // The chip is already in the target cell: it swells to 1.5 and shrinks to 0.2 on the spot.
  if (IsZero(path)) {
    co_await SwingAndDart(chip, {{}, Vec3(kStretch, kStretch, scale.z)}, {{}, Vec3(0.2f, 0.2f, scale.z)});
  } else if (path.y != 0) {
    // Both stops count from the position read before the swing, so backing off doesn't shift the
    // landing point. A diagonal path comes here as well, because y is tested first.
    co_await SwingAndDart(chip, {start + BackSwing(path), Vec3(scale.x, kStretch, scale.z)},
                          {start + path, Vec3(0.7f, 0.2f, scale.z)});
  } else if (path.x != 0) {
    co_await SwingAndDart(chip, {start + BackSwing(path), Vec3(kStretch, scale.y, scale.z)},
                          {start + path, Vec3(0.2f, 0.7f, scale.z)});
  } else {
    Log::Errorf("Unsupported movement direction from {0} to {1} : ({2}, {3}, {4})", chip->slot->coord.ToString(),
                target_slot->coord.ToString(), path.x, path.y, path.z);
  }
}

Routine BombMatchingAnimation::PlayChipToGrowMatching(Ref<Chip> chip, Ref<Slot> target_slot) {
  if (!chip || !chip->slot) co_return;
  const Vec3 path = PathBetween(*chip, *target_slot);
  const Vec3 start = chip->owner().position();

  // Only a straight path moves the chip. On a diagonal, or in the target cell itself, it waits out
  // the swing instead, so that it doesn't hide at once.
  if ((path.x != 0) != (path.y != 0)) {
    co_await SwingAndDart(chip, {start + BackSwing(path), {}}, {start + path, {}});
  } else {
    co_await WaitSeconds(kSwingTime);
  }
  if (chip) chip->Play("Hide");
}

Routine BombMatchingAnimation::PlayUltraColorBombToUltraColorBombMatching(Ref<Chip> first, Ref<Chip> second) {
  // With the second slot at x = 4 and the first at x = 2, the path is -2, halved to -1, and the
  // slide ends at x = 3.
  const Vec3 path = PathBetween(*second, *first->slot) / ULTRA_COLOR_BOMB_OFFSET;
  co_await TweenMove(second, kRainbowSlideTime, {second->owner().position() + path, second->owner().local_scale()});
}

}  // namespace mochi
