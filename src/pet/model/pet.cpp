/*
 * Holds a pet's saved state and builds its view on demand. The list of clothes belongs to the pet
 * and is shared with Dress, so it outlives any view and a new view wears the same things. While a
 * backup of the list exists, clothes are being tried on and the backup is what gets saved. Most
 * changes only mark the game for saving; the rows are written later by Save.
 */
#include "pet/model/pet.h"

#include "app/blackboard/memory.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "config/store/extensible_configs.h"
#include "core/free_ids.h"
#include "core/scene/hierarchy.h"
#include "pet/model/satiety.h"
#include "pet/model/thoughts.h"
#include "pet/view/inner_views.h"
#include "pet/view/pet_view.h"
#include "pet/wishes/pet_interests.h"
#include "script/runtime/agents/scripted_ai.h"

namespace mochi {

// A row without a breed leaves proto_ unset, and SetProto must then succeed before a view can be
// built.
Pet::Pet(const DataPet& data, const std::vector<DataPetDress>& dresses, uint32_t room_id)
    : id(data.id),
      room_id(data.room_id != 0 ? data.room_id : room_id),
      satiety(New<Satiety>(G::engine->time, Engine::conf().Get<ProtoCatNeedsTable>("@game/cat_needs"),
                           data.satiety_last_step_timestamp, data.satiety_time)),
      thoughts(
          New<Thoughts>(std::vector<Ref<Thought>>{New<HungryThought>(), New<NeedsCaressThought>(), Thought::Null()})),
      name_(data.name),
      sex_(data.sex),
      love_game_complete_time_(data.love_game_complete_time) {
  if (data.proto_id != 0) proto_ = Engine::conf().Get<ProtoPet>(data.proto_id);
  for (const DataPetDress& row : dresses) dress_models_->push_back(New<DressModel>(row.id, row.pet_id, row.proto_id));
  satiety->OnAdd.Subscribe(NoOwner(), &GameState::MarkNeedSave);
  satiety->OnSub.Subscribe(NoOwner(), &GameState::MarkNeedSave);
}

// Appends to both lists without clearing them, since several pets write into the same ones.
void Pet::Save(std::vector<DataPet>& pets, std::vector<DataPetDress>& dresses) {
  pets.push_back({.player_id = G::PLAYER_ID(),
                  .id = id,
                  .proto_id = proto_id(),
                  .sex = sex_,
                  .satiety_last_step_timestamp = satiety->satiety_last_step_timestamp(),
                  .satiety_time = satiety->satiety_value(),
                  .room_id = room_id,
                  .love_game_complete_time = love_game_complete_time_,
                  .name = name_});
  // What is only being tried on is not saved.
  for (const Ref<DressModel>& worn : backup_dress_ ? *backup_dress_ : *dress_models_) {
    // The number goes into the model itself. A backup holds references to the same models as the
    // worn list, so an item found in both gets its id only once.
    if (worn->id == 0) worn->id = GetNextDressId();
    dresses.push_back({G::PLAYER_ID(), worn->id, worn->pet_id, worn->proto_id});
  }
}

// Looks at both lists, because an item being tried on and one in the backup can end up side by
// side later.
uint32_t Pet::GetNextDressId() const {
  std::vector<uint32_t> taken;
  for (const Ref<DressModel>& worn : *dress_models_) taken.push_back(worn->id);
  for (const Ref<DressModel>& worn : backup_dress_.value_or(DressList())) taken.push_back(worn->id);
  return NextFreeId(std::move(taken));
}

void Pet::Update() {
  satiety->Update();
  thoughts->Update();
}

uint32_t Pet::proto_id() const { return proto_ ? proto_->id : 0; }

void Pet::SetProto(uint32_t proto_id) {
  const ConfRef<ProtoPet> found = Engine::conf().Find<ProtoPet>(proto_id);
  if (!found) return Log::Errorf("There is no pet with the id {0}", proto_id);
  proto_ = found;
  // Dress stays alive after the view is destroyed, so its link to that view's handler is cut
  // first.
  if (dress_) dress_->OnUpdate.Clear();
  if (view_) view_->object()->Destroy();
  // With no view set, the next CreateAgent builds one for the new breed.
  view_ = nullptr;
  GameState::MarkNeedSave();
}

void Pet::SetupName(std::string name) {
  name_ = std::move(name);
  GameState::MarkNeedSave();
}

// Needs a breed. A view that is already doomed counts as none, and is replaced.
void Pet::CreateAgent() {
  if (view_ && !view_->is_doomed()) return;
  const Ref<PetView> view = PetView::CreateView(proto_);
  view_ = view;
  view->owner().set_euler({0, -180, 0});
  view->owner().set_local_scale(kOne);
  view->AddComponent<PetSatietyView>()->SetModel(satiety);
  interests_ = view->AddComponent<PetInterests>();
  view->AddComponent<Memory>()->Init();

  dress_ = New<Dress>(id, view->object(), dress_models_);
  dress_->OnUpdate.Subscribe(view, &PetViewBase::RecacheTextures);
  // The constructor of Dress has already rebuilt and fired OnUpdate before the view could
  // subscribe, so the first recache is called by hand.
  view->RecacheTextures();

  view->CreateThoughtBubble("thought_bubble", thoughts);
  view->AddChildTemplate<PetMoodView>("mood_view")->Setup(view->object(), thoughts);
  view->Ai()->Run(proto_->script, "base behaviour");
  view->SetPetSex(sex_);
}

Ref<PetView> Pet::GetView() {
  CreateAgent();
  return view_;
}

std::vector<uint32_t> Pet::GetDressList() const {
  std::vector<uint32_t> ids;
  for (const Ref<DressModel>& worn : *dress_models_) ids.push_back(worn->proto_id);
  return ids;
}

// Putting clothes on or taking them off does not ask for a save; this does, once the choice is to
// be kept.
void Pet::PersistDress() { GameState::MarkNeedSave(); }

void Pet::RestoreDressFromBackup() {
  // The backup is emptied as it is taken, so a second call does nothing. Set writes through the
  // shared list, so the pet sees the old clothes too. No save is requested, since Save was writing
  // the backup all along.
  if (auto backup = std::exchange(backup_dress_, std::nullopt)) dress_->Set(std::move(*backup));
}

void Pet::SetupLoveGameTime() {
  love_game_complete_time_ = ToInt<uint32_t>(G::time_stamp());
  GameState::MarkNeedSave();
}

uint32_t Pet::GetLoveGameRemainingTime(uint32_t love_game_interval) {
  // A caress after now is one of a device's clock set back since: it is taken as made now, so that the whole wait
  // counts down from here, as the satiety's steps and the lives' growth are taken back to now.
  const auto now = ToInt<uint32_t>(G::time_stamp());
  if (love_game_complete_time_ > now) {
    love_game_complete_time_ = now;
    GameState::MarkNeedSave();
  }
  // A caress at 1000 with an interval of 600 leaves 400 at 1200. The reset comes only once the
  // result is below zero, and for a pet without a caress it changes nothing.
  const double remaining = love_game_complete_time_ + love_game_interval - G::time_stamp();
  if (remaining < 0) ResetLoveGame();
  return ToInt<uint32_t>(remaining);
}

}  // namespace mochi
