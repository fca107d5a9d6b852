// A marked spot of a room or a decor, at which the pet jumps, lands or plays. While enabled, the shown room knows it.
#pragma once

#include <span>

#include "core/prelude.h"
#include "home/action_points/decor_animation_triggers.h"

namespace mochi {

class Stuff;
struct ConfTagsFilter;

namespace TagUtils {

// Also true when `from` is empty.
bool HasAnyTag(const std::vector<std::string>& tags, const std::vector<std::string>& from);
bool PassFilter(const std::vector<std::string>& tags, const ConfTagsFilter& filter);

}  // namespace TagUtils

class PetActionPoint : public Component {
 public:
  // A point on the floor links to where the pet lands, or to the point whose animation it plays.
  NESTED_ENUM(Type, FLOOR_FOR_JUMP, FURNITURE_AFTER_JUMP, FLOOR_FOR_ANIMATION, HELPER, NEW_DECOR_ANIMATION);

  static void Describe(Description<PetActionPoint>& d);

  const std::string& GetRandomAnimationTrigger() const { return triggers_.GetRandomTrigger(); }
  static std::string GetNewStuffCelebrationAnimation() { return "Happy1_over"; }
  // Unset when it has none.
  Ref<PetActionPoint> GetRandomLink() const;

  // Every point has the empty tag.
  bool HasTag(std::string_view tag) const;
  bool HasAnyTag(const std::vector<std::string>& from) const { return TagUtils::HasAnyTag(tags, from); }
  bool PassFilter(const ConfTagsFilter& filter) const { return TagUtils::PassFilter(tags, filter); }

  Type type = Type::FLOOR_FOR_JUMP;
  std::vector<Link<PetActionPoint>> links;
  std::vector<std::string> animTriggers;  // Names of sets.
  std::vector<std::string> tags;
  Ref<Stuff> stuff;  // Unset for a point of the room itself.
  Link<Object> owned_by;

 private:
  void OnCreate() override { triggers_ = DecorAnimationTriggers(animTriggers); }
  void OnEnable() override;
  void OnDisable() override;

  DecorAnimationTriggers triggers_;
};

}  // namespace mochi
