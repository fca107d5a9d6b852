// The player's cats, and the one of them that belongs to the room being shown.
#pragma once

#include "pet/model/pet.h"

namespace mochi {

class Player;
class RoomLevel;
class ScreenManager;

class PetManager : public Object {
 public:
  PetManager(Ref<Player> player, Ref<ScreenManager> screen_manager);

  const std::vector<Ref<Pet>>& pets() const { return pets_; }
  // Unset while there is none.
  const Ref<Pet>& pet() const { return pet_; }
  bool HasPet() const { return pet_ && pet_->proto(); }

  void Load(const std::vector<DataPet>& data_pets, const std::vector<DataPetDress>& dresses);
  void Save(std::vector<DataPet>& pets_data, std::vector<DataPetDress>& dresses) const;
  void Update();

  // A room with no pet of its own gets the first.
  void ChangeCurrentPet(uint32_t room_id);
  void SaveChosenPet(uint32_t pet_proto_id, EnumSex selected_pet_sex, uint32_t room_id);
  // Opens the screen of kittens. It ends without waiting for the choice, which the callback reports. When no kitten
  // is left, the callback comes at once and the room gets none of its own.
  Routine GiveNewPet(Ref<RoomLevel> room, Callback<> on_pet_selected, bool first_pet);

 private:
  Ref<Player> player_;
  Ref<ScreenManager> screen_manager_;
  std::vector<Ref<Pet>> pets_;
  Ref<Pet> pet_;
};

}  // namespace mochi
