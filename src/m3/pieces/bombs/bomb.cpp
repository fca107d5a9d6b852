/*
 * Gives bombs their birth stamp, their idle and selection clips, and one shared way to explode.
 * OnCreate stamps the current event and then runs the kind's own awake step. A later hit reaches
 * Destroying, which checks that stamp before joining the same BlowUp that a swap uses.
 */
#include "m3/pieces/bombs/bomb.h"

#include "m3/pieces/bombs/chip_actions.h"
#include "m3/pieces/piece_utils.h"

namespace mochi {

REGISTER_COMPONENT(Bomb1);
REGISTER_COMPONENT(Bomb2);
REGISTER_COMPONENT(Bomb3);

void Bomb::OnCreate() {
  // A rainbow in flight is only a picture.
  if (chip()) chip()->set_selection_component(New<BombSelectionComponent>());
  birth = PieceUtils::EventCount();
  OnBombAwake();
}

bool Bomb::SurvivesHit() {
  // Born in event 7 and hit while the count is still 7, the bomb lives and its destroying mark is
  // cleared, so a later hit can start afresh. At 8 the hit goes through.
  if (birth != PieceUtils::EventCount()) return false;
  chip()->destroying = false;
  return true;
}

void SimpleBomb::Describe(Description<SimpleBomb>& d) {
  d.Field("potential", &SimpleBomb::potential_);
  d.Field("chip_type", &SimpleBomb::chip_type_).Required();
  d.Field("bomb_charge", &SimpleBomb::bomb_charge_);
  d.Field("explode_fx", &SimpleBomb::explode_fx_).Required();
  d.Field("highlight_fx", &SimpleBomb::highlight_fx_).Required();
}

void SimpleBomb::OnBombAwake() {
  chip()->tap_destroyable = true;
  PieceUtils::Shot("CreateBomb");
  chip()->Play("Awake");
  chip()->PlayQueued("Stay");
}

std::vector<std::string> SimpleBomb::GetClipNames() const {
  return {"Awake", "Destroying", "Flashing", "Stay", "Explode"};
}

Routine SimpleBomb::BlowUp() {
  // This is a plain function, so the event fires at the call itself, before the returned routine
  // is awaited.
  PieceUtils::FireEvent(EnumEventType::BOMB_EXPLODE);
  return ChipActions::BlowUp(chip(), explode_fx_, highlight_fx_, bomb_charge_);
}

Routine SimpleBomb::Destroying(DestroyChipParameters parameters) {
  if (SurvivesHit()) co_return;
  chip()->Stop("Stay");
  co_await BlowUp();
}

void Bomb1::OnBombAwake() {
  PieceUtils::FireEvent(EnumEventType::BOMB_1_CREATE);
  SimpleBomb::OnBombAwake();
}

void Bomb2::OnBombAwake() {
  PieceUtils::FireEvent(EnumEventType::BOMB_2_CREATE);
  SimpleBomb::OnBombAwake();
}

void Bomb3::OnBombAwake() {
  PieceUtils::FireEvent(EnumEventType::BOMB_3_CREATE);
  SimpleBomb::OnBombAwake();
}

void BombSelectionComponent::OnSelect() {
  // Queued behind its blast, the loop would keep the blast from ever ending.
  if (!chip->destroyable || chip->destroying) return;
  if (chip->IsPlaying("Stay")) {
    chip->Play(SELECT_ANIMATION_STATE);
  } else {
    // Another clip, such as Awake, is left to finish before the flashing starts.
    chip->PlayQueued(SELECT_ANIMATION_STATE);
  }
}

void BombSelectionComponent::OnClearSelect() {
  // Any clip other than the flashing is left alone, so losing the selection can't cut a blast
  // short.
  if (chip->IsPlaying(SELECT_ANIMATION_STATE)) chip->Play("Stay");
}

}  // namespace mochi
