// A pet in the scene. It wires up the rig that its template lists, and hands the parts to the rest of the game.
#pragma once

#include "config/conf_ref.h"
#include "config/pet_enums.h"
#include "core/semaphore.h"
#include "data/saved/pet_rows.h"
#include "engine/input/pointer_event.h"
#include "pet/walking/walker.h"
#include "ui/view.h"

namespace engine {
class FullBodyIk;
class LookAtIk;
}  // namespace engine

namespace mochi {

class Emotion;
class Head;
class LocationView;
class PetIk;
class PetLookController;
class PetThoughtsView;
class PetToyController;
class ScriptedAi;
class StuffView;
class Thoughts;
struct ProtoPet;

class PetViewConfiguration : public Component {
 public:
  static void Describe(Description<PetViewConfiguration>& d);

  Link<Head> head;
  Link<Walker> walker;
  Link<Emotion> emotion;
  Link<SceneObject> hits;  // Active unless the hits mode is 0.
  Link<Animator> animator;
  Link<SceneObject> shadow;
  Link<FullBodyIk> full_body_ik;
  Link<LookAtIk> look_at_ik;
  Link<PetToyController> toy_controller;
};

class PetViewBase : public View, public IPointerClickHandler {
 public:
  // The flags as they were before a push.
  struct WalkerState {
    int32_t old_state_num = 0;
    int32_t new_state_num = 0;
    bool walk_enabled = true;
    bool rotation_enabled = true;
  };

  Ref<Walker> walker() const { return components_->walker; }
  Ref<Head> head() const { return components_->head; }
  Ref<Emotion> emotion() const { return components_->emotion; }
  Ref<Animator> animator() const { return components_->animator; }
  Ref<PetThoughtsView> thoughts_view() const { return thoughts_view_; }
  const Ref<PetIk>& ik() const { return ik_; }
  const Ref<PetLookController>& look() const { return look_; }

  void SetBreed(std::string_view breed);
  void RecacheTextures();
  void SetViewQuality(EnumPetViewQuality value);
  void CreateThoughtBubble(std::string bubble_name, const Ref<Thoughts>& thoughts);

  // These two give the old value, with which the change can be undone.
  bool SetShadowVisibility(bool visible);
  float SetTailLayerWeight(float weight);
  [[nodiscard]] UintValue::Capture PushHitsMode(uint32_t mode) { return hits_mode_->Push(mode); }
  uint32_t hits_mode() const { return hits_mode_->value(); }
  float tail_layer_weight() const { return tail_layer_weight_target_; }
  EnumMouseLookMode GetMouseLookMode() const;
  void SetMouseLookMode(EnumMouseLookMode mode);

  void SetWalkerStatus(bool walk, bool rotate);
  WalkerState PushWalkerStatus(bool walk, bool rotate);
  // Only the latest push can be popped; any other is ignored.
  void PopWalkerState(const WalkerState& walker_state);

  void LookAtFurniture(const Ref<StuffView>& stuff_view);
  void Chew();
  // To the main camera.
  bool IsVisible() const;

  // From the toy spot to the pet, along the floor.
  Vec3 GetToyPositionOffset() const;
  void AttachToToySpot(const Ref<StuffView>& toy);
  void DetachToyFromToySpot(const Ref<StuffView>& toy);

  // Whether a tap on it opens the pet window.
  virtual bool IsCareTaker() const = 0;
  virtual void OnClick() = 0;

  void OnPointerClick(const PointerEvent& event) override;
  void OnCreate() override;
  void OnStep() override;
  void OnFixedStep() override;
  void OnRelease() override { DestroyThoughtBubble(); }

 private:
  void OnHitsModeChanged(uint32_t mode);
  void DestroyThoughtBubble();

  Link<PetViewConfiguration> components_;
  Link<PetThoughtsView> thoughts_view_;
  Ref<PetIk> ik_;
  Ref<PetLookController> look_;
  std::optional<PetWalkerAnimatorProxy> walker_animator_proxy_;
  std::optional<UintValue> hits_mode_;
  int tail_layer_index_ = -1;
  float tail_layer_weight_ = 1;
  float tail_layer_weight_target_ = 1;
};

class PetView : public PetViewBase {
 public:
  static Ref<PetView> CreateView(const ConfRef<ProtoPet>& proto);

  const ConfRef<ProtoPet>& proto() const { return proto_; }
  Ref<ScriptedAi> Ai();
  EnumSex pet_sex() const { return pet_sex_; }
  void SetPetSex(EnumSex sex);
  void DisableWalker() { walker()->set_enabled(false); }
  // Puts it below `parent`, at the current room's spawn point.
  void InLocation(const Ref<LocationView>& location_view, const Ref<SceneObject>& parent);

  bool IsCareTaker() const override { return true; }
  void OnClick() override;

 private:
  ConfRef<ProtoPet> proto_;
  EnumSex pet_sex_ = EnumSex::UNDEFINED;
};

}  // namespace mochi
