// The carousel of the kittens that are up for adoption. Each is made when it first comes next to the centre.
#pragma once

#include "config/pets.h"
#include "core/prelude.h"
#include "data/saved/pet_rows.h"

namespace mochi {

class LockableButton;
class PetManager;
class PetView;

class PetsView : public Object {
 public:
  static constexpr int START_CENTER_INDEX = 1;
  static constexpr float SCROLL_TOLERANCE = 0.01f;

  PetsView(const PetManager& pet_manager, Ref<SceneObject> parent, Ref<LockableButton> btn_prev,
           Ref<LockableButton> btn_next);

  // The kittens of opened rooms, with one row fewer for each cat that the player has.
  static std::vector<ProtoPetTableItem> AvailableRows(const PetManager& pet_manager);

  bool IsEmpty() const { return rows_.empty(); }
  bool HasPremiumCat() const;
  int left_index() const { return center_index_ - 1; }
  int right_index() const { return center_index_ + 1; }

  void SelectNext() { Select(right_index()); }
  void SelectPrev() { Select(left_index()); }

  // These two throw when it is empty.
  const ProtoPetTableItem& GetSelectedPet() const;
  uint32_t GetSelectedProtoId() const { return GetSelectedPet().proto_id; }
  // Each kitten keeps its own.
  EnumSex GetCurrentPetSex() const;
  void ChangeCurrentPetSex(EnumSex sex);

  // Whether the two buttons turn it.
  void SetListening(bool on);
  void FixedUpdate();

  Event<> on_pet_changed;  // After every step, even one that the end of the row stopped.

 private:
  void Select(int index);
  void SetCenterIndex(int index);
  void ShowPet(int index);
  Ref<PetView> CreatePetView(uint32_t proto_id, Vec3 local_pos) const;
  // Unset outside the row, and for a kitten not made yet.
  Ref<PetView> ViewAt(int index) const;
  void ScaleTowards(int index, float scale);
  void SettleViews();

  Link<SceneObject> parent_;
  Link<LockableButton> btn_prev_;
  Link<LockableButton> btn_next_;
  std::vector<ProtoPetTableItem> rows_;
  std::vector<Link<PetView>> pet_views_;  // One for each row.
  int center_index_ = -1;
};

}  // namespace mochi
