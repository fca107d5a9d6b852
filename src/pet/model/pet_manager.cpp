/*
 * Owns the player's pets and picks the one that is current, by room. Load and Save convert between
 * pets and saved rows. Adoption runs in two parts: GiveNewPet brings up the selection screen, and
 * SaveChosenPet adds the chosen pet and makes it current.
 */
#include "pet/model/pet_manager.h"

#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "config/homes.h"
#include "home/rooms/room_level.h"
#include "pet/adoption/pets_view.h"
#include "pet/adoption/select_pet_screen.h"
#include "ui/screens/screen_switching.h"

namespace mochi {

PetManager::PetManager(Ref<Player> player, Ref<ScreenManager> screen_manager)
    : player_(std::move(player)), screen_manager_(std::move(screen_manager)) {}

void PetManager::Load(const std::vector<DataPet>& data_pets, const std::vector<DataPetDress>& dresses) {
  pets_.clear();
  for (const DataPet& row : data_pets) {
    std::vector<DataPetDress> worn = dresses;
    // Each pet gets its own copy of the clothes rows, cut down to those that name its id.
    std::erase_if(worn, [&](const DataPetDress& dress) { return dress.pet_id != row.id; });
    pets_.push_back(New<Pet>(row, worn, row.room_id));
  }
  // Has to follow the loop, as it searches the pets just loaded.
  ChangeCurrentPet(player_->location_id);
}

void PetManager::Save(std::vector<DataPet>& pets_data, std::vector<DataPetDress>& dresses) const {
  // Pet::Save only appends, so rows left from an earlier save would be written twice.
  pets_data.clear();
  dresses.clear();
  for (const Ref<Pet>& pet : pets_) pet->Save(pets_data, dresses);
}

void PetManager::Update() {
  // Only the current pet is updated, and only at home.
  if (pet_ && Game::IsHome()) pet_->Update();
}

void PetManager::ChangeCurrentPet(uint32_t room_id) {
  const auto own = std::ranges::find_if(pets_, [&](const Ref<Pet>& pet) { return pet->room_id == room_id; });
  // With pets in rooms 3 and 5, room 5 gives the second, and room 7 falls back to the first.
  // Without pets the current one is null.
  pet_ = own != pets_.end() ? *own : pets_.empty() ? nullptr : pets_.front();
}

void PetManager::SaveChosenPet(uint32_t pet_proto_id, EnumSex selected_pet_sex, uint32_t room_id) {
  // With two pets the new id is 3. This relies on the existing ids running from 1 without gaps.
  pet_ = New<Pet>(DataPet{.id = static_cast<uint32_t>(pets_.size() + 1)}, std::vector<DataPetDress>(), room_id);
  pet_->SetProto(pet_proto_id);
  pet_->SetSex(selected_pet_sex);
  pets_.push_back(pet_);
  GameState::MarkNeedSave();
}

// The room and the callback are taken by value because the coroutine still uses them after it has
// been suspended.
Routine PetManager::GiveNewPet(Ref<RoomLevel> room, Callback<> on_pet_selected, bool first_pet) {
  if (first_pet) pets_.clear();
  // An empty shelter would leave the player on a screen with nothing to choose. The cats that the player has are
  // welcome in any room, so the room is given as it is.
  if (!pets_.empty() && PetsView::AvailableRows(*this).empty()) {
    Log::Info("No kitten is left to adopt for " + room->proto->strid);
    // The caller is told at once, as if a choice had been made, so that whatever waits for it goes
    // on.
    on_pet_selected();
    co_return;
  }
  const Ref<ScreenSwitching> curtain = screen_manager_->CreateScreenSwitch(EnumSwitchScreenType::LOGO);
  co_await curtain->Show();
  // The screens change while the curtain covers them. The routine ends when the curtain is gone,
  // not when a pet is chosen; that arrives through the callback.
  const auto screen = screen_manager_->Show<SelectPetScreen>(EnumGameScreen::SELECT_PET);
  screen->SetPetRoom(room->proto->id);
  screen->OnPetSelected.Subscribe(on_pet_selected);
  co_await curtain->Hide();
}

}  // namespace mochi
