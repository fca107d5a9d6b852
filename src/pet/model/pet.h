// One of the player's cats: what is saved of it, and the way to its view.
#pragma once

#include "config/conf_ref.h"
#include "data/saved/pet_rows.h"
#include "pet/look/dress.h"

namespace mochi {

class PetInterests;
class PetView;
class Satiety;
class Thoughts;
struct ProtoPet;

class Pet : public Object {
 public:
  // `room_id` counts when the row names no room.
  Pet(const DataPet& data, const std::vector<DataPetDress>& dresses, uint32_t room_id);

  void Save(std::vector<DataPet>& pets, std::vector<DataPetDress>& dresses);
  void Update();

  const ConfRef<ProtoPet>& proto() const { return proto_; }
  uint32_t proto_id() const;
  // The next view is of the new breed. An id that the configs lack is logged, and changes nothing.
  void SetProto(uint32_t proto_id);
  const std::string& name() const { return name_; }
  void SetupName(std::string name);
  EnumSex sex() const { return sex_; }
  void SetSex(EnumSex selected_pet_sex) { sex_ = selected_pet_sex; }

  // These build the view when there is none.
  void CreateAgent();
  Ref<PetView> GetView();
  // Unset until then.
  Ref<PetInterests> interests() const { return interests_; }

  // Changing clothes needs the view.
  void PutOn(uint32_t proto_id) { dress_->Add(proto_id); }
  void TakeOff(uint32_t proto_id) { dress_->Remove(proto_id); }
  bool IsWearing(uint32_t proto_id) const { return std::ranges::count(GetDressList(), proto_id) > 0; }
  std::vector<uint32_t> GetDressList() const;
  void PersistDress();
  void BackupDress() { backup_dress_ = *dress_models_; }
  void RestoreDressFromBackup();
  void ClearBackupDress() { backup_dress_.reset(); }

  bool IsLoveGameComplete() const { return love_game_complete_time_ != 0; }
  void SetupLoveGameTime();
  void ResetLoveGame() { love_game_complete_time_ = 0; }
  // Once the wait is over, asking also makes the pet want a caress again.
  uint32_t GetLoveGameRemainingTime(uint32_t love_game_interval);

  const uint32_t id;
  uint32_t room_id;
  const Ref<Satiety> satiety;
  const Ref<Thoughts> thoughts;

 private:
  uint32_t GetNextDressId() const;

  ConfRef<ProtoPet> proto_;
  std::string name_;
  EnumSex sex_;
  uint32_t love_game_complete_time_;
  std::shared_ptr<DressList> dress_models_ = std::make_shared<DressList>();
  std::optional<DressList> backup_dress_;

  Link<PetView> view_;
  Link<PetInterests> interests_;
  Ref<Dress> dress_;
};

}  // namespace mochi
