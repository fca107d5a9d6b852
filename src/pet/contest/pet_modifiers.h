// What running contests show on the cat: one modifier for each active contest, kept by the applier on the pet's view.
#pragma once

#include "ui/view.h"

namespace mochi {

class IContest;

// Names the bones that the modifiers hang their effects on.
class PetSkeleton : public Component {
 public:
  static void Describe(Description<PetSkeleton>& d);

  Ref<SceneObject> GetMidPart1_M() const { return midPart1_M_; }
  Ref<SceneObject> GetMidPart2_M() const { return midPart2_M_; }

 private:
  Link<SceneObject> midPart1_M_;
  Link<SceneObject> midPart2_M_;
};

class IPetModifier : public Object {
 public:
  virtual void SetPet(const Ref<PetSkeleton>& skeleton) = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual bool IsForContest(const Ref<IContest>& contest) const = 0;
};

// Fleas about the cat's middle. Made away from home, it shows nothing for its whole life.
class FleaPetModifier : public IPetModifier {
 public:
  static constexpr std::string_view flea_jump_vfx = "vfx/Flea_Jump_VFX";
  static constexpr std::string_view flea_vfx = "vfx/Flea_VFX";

  explicit FleaPetModifier(Ref<IContest> parent_contest) : parent_contest_(std::move(parent_contest)) {}

  void SetPet(const Ref<PetSkeleton>& skeleton) override { skeleton_ = skeleton; }
  void Activate() override;
  void Deactivate() override;
  bool IsForContest(const Ref<IContest>& contest) const override { return contest == parent_contest_; }

  const Ref<SceneObject>& flea_jump_go() const { return flea_jump_go_; }
  const Ref<SceneObject>& flea_go() const { return flea_go_; }

 private:
  Ref<SceneObject> flea_jump_go_;
  Ref<SceneObject> flea_go_;
  Ref<IContest> parent_contest_;
  Link<PetSkeleton> skeleton_;
};

class PetModifierApplier : public Component {
 public:
  static void Describe(Description<PetModifierApplier>& d);

  const std::vector<Ref<IPetModifier>>& modifiers() const { return modifiers_; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnStatusChange(const Ref<IContest>& contest);
  void CreateModifierForContest(const Ref<IContest>& contest);
  void RemoveModifierForContest(const Ref<IContest>& contest);
  Ref<IPetModifier> FindModifierForContest(const Ref<IContest>& contest) const;

  Link<PetSkeleton> pet_skeleton_;
  std::vector<Ref<IPetModifier>> modifiers_;
  bool subscribed_ = false;
};

}  // namespace mochi
