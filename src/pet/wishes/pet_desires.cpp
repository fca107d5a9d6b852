#include "pet/wishes/pet_desires.h"

#include "home/action_points/location_pet_action_points.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff_view.h"
#include "pet/wishes/pet_interests.h"

namespace mochi {
namespace {

using enum EnumPetAction;

constexpr PetDesires::PetDesire kFreshDesires[] = {{FLOOR_MOVEMENT, 200},  {DECOR_OWN, 100}, {DECOR_ENJOY, 1000},
                                                   {DECOR_INTERACTION, 0}, {PLAY_TOY, 150},  {INTERESTING_STUFF, 300}};

constexpr float interest_degree_weight = 300;
constexpr float bonus_for_stuff_owning = 100;
constexpr float penalty_for_satisfaction = 30;
constexpr float bonus_for_other_satisfaction = 30;

}  // namespace

void PetDesires::OnEnterLocation(const Ref<LocationView>& location_view) {
  location_view_ = location_view;
  interests_ = GetComponent<PetInterests>();
  me_as_stuff_owner_ = GetComponent<IStuffOwner>();
  desires_.assign(std::begin(kFreshDesires), std::end(kFreshDesires));
}

EnumPetAction PetDesires::desired() {
  for (PetDesire& desire : desires_) desire.weight = desire.turn_on ? CalculateWeight(desire) : TURNED_OFF;
  return desires_.empty() ? NONE : std::ranges::max_element(desires_, {}, &PetDesire::weight)->action;
}

Ref<PetStuffInterest> PetDesires::stuff_interest() const { return interests_ ? interests_->stuff() : nullptr; }

Ref<Stuff> PetDesires::stuff() const {
  const Ref<PetStuffInterest> interest = stuff_interest();
  return interest ? interest->stuff() : nullptr;
}

void PetDesires::OnActionComplete(EnumPetAction pet_action) {
  for (PetDesire& desire : desires_) {
    const float change = desire.action == pet_action ? -penalty_for_satisfaction : bonus_for_other_satisfaction;
    desire.base_weight = std::max(desire.base_weight + change, 0.0f);
  }
}

float PetDesires::CalculateWeight(const PetDesire& desire) const {
  if (desire.action == FLOOR_MOVEMENT) {
    const int32_t degree = interests_ && interests_->floor() ? interests_->floor()->degree : 0;
    return desire.base_weight + degree * interest_degree_weight;
  }
  if (!location_view_) return NOT_DESIRED;
  const Ref<PetStuffInterest> interest = stuff_interest();
  if (desire.action == INTERESTING_STUFF) {
    const bool is_busy = interest && interest->under_action != NONE;
    return !is_busy && location_view_->stuff()->HasSomeStuff() ? desire.base_weight : NOT_DESIRED;
  }
  const std::optional<float> appeal = interest ? AppealOfStuff(desire.action, *interest) : std::nullopt;
  return appeal ? desire.base_weight + interest->degree * interest_degree_weight + *appeal : NOT_DESIRED;
}

// What the decor adds to the action's weight; nothing at all when the action can't be done with it.
std::optional<float> PetDesires::AppealOfStuff(EnumPetAction action, const PetStuffInterest& interest) const {
  if (action == DECOR_ENJOY) return interest.is_new_stuff ? std::optional(0.0f) : std::nullopt;
  if (interest.IsBusyWithOtherThan(action)) return std::nullopt;

  const Ref<Stuff> decor = interest.stuff();
  const auto has_free = [&](PetActionPoint::Type type) {
    return location_view_->pet_action_points->GetEmptyActionPointFor(decor, type).is_set();
  };
  const bool is_possible = action == PLAY_TOY ? IsToy(decor)
                           : action == DECOR_OWN
                               ? has_free(PetActionPoint::Type::FLOOR_FOR_JUMP)
                               : has_free(PetActionPoint::Type::FLOOR_FOR_ANIMATION) && !decor->owned_by;
  return is_possible ? BonusForOwning(*decor) : std::nullopt;
}

std::optional<float> PetDesires::BonusForOwning(const Stuff& stuff) const {
  if (!stuff.owned_by) return 0;
  return stuff.owned_by == me_as_stuff_owner_ ? std::optional(bonus_for_stuff_owning) : std::nullopt;
}

}  // namespace mochi
