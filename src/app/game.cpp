/*
 * Keeps the player's rooms, the selected room and the control mode in force, and moves the game
 * between screens. Start waits for the ready flag, fills in a first game, and then opens either
 * the introduction or the home screen. Later moves are queued on the engine's cmd, and each runs
 * in the same order: show a curtain, leave the old screen, enter the new one, hide the curtain.
 * Rooms are looked up by proto id, while SelectRoom takes an index into rooms_.
 */
#include "app/game.h"

#include "analytics/analytics.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/startup/introduce_scene.h"
#include "app/stocks/stocks.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "core/containers/collections.h"
#include "home/decor/stuff_collection.h"
#include "home/input/room_control_modes.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/rooms/room_level.h"
#include "m3/core/settings/config.h"
#include "pet/model/pet_manager.h"
#include "ui/object_templates.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_switching.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

// A new screen gets this long behind the curtain to set itself up.
constexpr float kSettleSeconds = 1;

// False while the engine or its screen manager is not there yet, so it can be asked during the
// start-up.
bool IsScreen(EnumGameScreen id) {
  return G::engine && G::engine->screen_manager && G::engine->screen_manager->current_screen_id() == id;
}

Ref<ScreenSwitching> NewCurtain(EnumSwitchScreenType type) {
  return G::engine->screen_manager->CreateScreenSwitch(type);
}

}  // namespace

// Neither field starts null: an empty room and a mode without reactions stand in, so
// SetControlMode can deactivate the old mode without a check.
Game::Game() : selected_room_(RoomLevel::Empty()), control_mode_(New<NoReactionControlMode>()) {}

Routine Game::Start() {
  co_await WaitUntil([this] { return is_ready_to_start; });
  // Must come before OpenFirstScreen, which on a first game needs the rooms that this puts into
  // rooms_.
  ApplyInitState();
  OpenFirstScreen();
  co_await Initialize();
}

void Game::OpenFirstScreen() {
  // A game recovered during the sign-in has opened its room already.
  if (!IsHome() || !LocationChosen()) SelectRoomByProtoId(G::engine->player->location_id);
  // A location_id of 0 selects no room, so there may still be no location here even for a player
  // with a pet; the introduction then starts in the first room. With a pet and a location, home is
  // opened unless it is already the current screen.
  if (!G::engine->pet_manager->HasPet() || !LocationChosen()) {
    Error::Verify(!rooms_.empty(), "The player has no room to move into");
    IntroduceScene::Start(rooms_.front());
  } else if (!IsHome()) {
    StartToGoHome(EnumSwitchScreenType::LOGO);
  }
}

Routine Game::Initialize() { return ObjectTemplates::LoadAsync<Template>(Config::instance().settings().template_); }

void Game::ApplyInitState() {
  if (!GameState::is_first_time_playing()) return;
  const auto init_state = Engine::conf().Get<ConfInitState>("@game/init_state");
  G::engine->player->set_current_level(init_state->level_index);
  rooms_.clear();
  for (const DataLocation& row : init_state->locations) AddInitialRoom(row);
  // Looked up only after the loop, since GetRoom searches rooms_. The first location must be among
  // the rows of the initial state.
  const Ref<RoomLevel> first = GetRoom(G::engine->settings->first_location);
  Error::Verify(first.is_set(), "The initial state lacks the first location");
  first->Unlock();
  // Fired last, so listeners find the rooms filled and the first one unlocked.
  on_new_game.Fire();
}

// The row is taken by value because its looks are overwritten before the room loads it; the
// config's own row stays as it was.
void Game::AddInitialRoom(DataLocation row) {
  row.floor_look = row.wall_look = "dirty";
  const auto proto = Engine::conf().Get<ProtoRoom>(row.proto_id);
  rooms_.emplace_back(New<RoomLevel>(proto))->Load(row);
  for (const ConfQuestDecor& decor : proto->decor) {
    // Decor without the initial flag is not placed in a new game.
    if (!decor.initial) continue;
    G::engine->stuff->CreateNew(decor.decor_id, decor.name, {decor.x, decor.y, decor.z}, decor.rot, proto->id,
                                /*accepted=*/true);
  }
}

void Game::Save(std::vector<DataLocation>& locations) const {
  locations.clear();
  for (const Ref<RoomLevel>& room : rooms_) locations.push_back(room->Save());
}

void Game::Load(const std::vector<DataLocation>& locations) {
  rooms_.clear();
  for (const DataLocation& row : locations) {
    rooms_.emplace_back(New<RoomLevel>(Engine::conf().Get<ProtoRoom>(row.proto_id)))->Load(row);
  }
  // The rooms are new objects, so the selection has to be found again among them. The player's
  // location_id must be restored before this call. The location and pet managers are not told
  // here; SelectRoom does that.
  const Ref<RoomLevel> current = GetRoom(G::engine->player->location_id);
  selected_room_ = current ? current : RoomLevel::Empty();
}

// Takes a proto id, not an index, and gives null when the player has no such room.
Ref<RoomLevel> Game::GetRoom(uint32_t location_id) const {
  const auto found = std::ranges::find(rooms_, location_id, [](const auto& room) { return room->proto->id; });
  return found == rooms_.end() ? nullptr : *found;
}

void Game::SelectRoom(int i) {
  Error::Verify(i >= 0 && i < std::ssize(rooms_), "The player has no room at index {0}", i);
  // The selection is set first, and then the location and pet managers are moved to the same proto
  // id, which keeps the three in step.
  selected_room_ = rooms_[i];
  G::engine->location_manager->Change(selected_room_->proto->id);
  G::engine->pet_manager->ChangeCurrentPet(selected_room_->proto->id);
}

// Three cases: 0 clears the selection but leaves the location and pet managers as they were; the
// id of an owned room selects it and reports the entry; an id that no room has is logged and falls
// back to index 0, which fails the check in SelectRoom if there are no rooms.
void Game::SelectRoomByProtoId(uint32_t proto_id) {
  if (proto_id == 0) {
    selected_room_ = RoomLevel::Empty();
  } else if (const Ref<RoomLevel> room = GetRoom(proto_id)) {
    Analytics::SendHomeUniqueEvent(*room->proto, "first_enter");
    SelectRoom(IndexOf(rooms_, room));
  } else {
    Log::Errorf("Attempt to select unknown room #{0}. Going to default", proto_id);
    SelectRoom(0);
  }
}

bool Game::IsSelectedRoomIs(std::string_view proto_strid) const { return selected_room_->proto->strid == proto_strid; }

bool Game::LocationChosen() { return G::engine->location_manager->GetCurrent().is_set(); }

void Game::SetControlMode(Ref<IGameControlMode> new_mode) {
  // Null asks for a mode that reacts to nothing. The old mode is deactivated before the new one is
  // activated, so the two do not overlap. held_modes_ is not touched, so releasing the newest hold
  // later replaces a mode set directly.
  if (!new_mode) new_mode = New<NoReactionControlMode>();
  control_mode_->Deactivate();
  control_mode_ = std::move(new_mode);
  control_mode_->Activate();
}

void ControlModeHold::Dispose() {
  // The exchange clears game_, so a second Dispose does nothing.
  if (const Ref<Game> game = std::exchange(game_, nullptr)) game->ReleaseControlMode(id_);
}

ControlModeHold Game::HoldControlMode(Ref<IGameControlMode> mode) {
  ControlModeHold hold;
  hold.game_ = this;
  hold.id_ = ++last_hold_;
  // The list keeps its own reference to the mode, which lets a later release put it back in force;
  // only then is the parameter moved away.
  held_modes_.push_back({hold.id_, mode});
  SetControlMode(std::move(mode));
  return hold;
}

void Game::ReleaseControlMode(uint64_t id) {
  const auto held = std::ranges::find(held_modes_, id, &HeldMode::id);
  if (held == held_modes_.end()) return;
  // Worked out before the erase, which invalidates the iterator. With holds 1, 2 and 3, releasing
  // 2 leaves mode 3 in force, releasing 3 then brings back mode 1, and releasing 1 ends in the
  // look-around mode.
  const bool in_force = held + 1 == held_modes_.end();
  held_modes_.erase(held);
  if (in_force) SetControlMode(held_modes_.empty() ? New<LookAroundHomeControlMode>() : held_modes_.back().mode);
}

bool Game::IsHome() { return IsScreen(EnumGameScreen::IN_ROOM); }

bool Game::IsM3Screen() { return IsScreen(EnumGameScreen::MATCH_THREE); }

uint32_t Game::GetMoney() { return G::engine->stocks->GetAmount(G::engine->settings->money); }

uint32_t Game::GetStars() { return G::engine->stocks->GetAmount(G::engine->settings->stars); }

void Game::StartToGoHome(EnumSwitchScreenType type) {
  // The type is turned into a call here because GoHomeCommand is overloaded, and this picks the
  // version that raises its own curtain.
  const auto go_home = [self = Ref(this)](EnumSwitchScreenType curtain) { return self->GoHomeCommand(curtain); };
  G::engine->cmd->Add(New<SwitchScreenCommand>(go_home, type));
}

bool Game::GoToRoom(uint32_t room_id) {
  G::engine->cmd->Add(New<CustomCommand>([self = Ref(this), room_id] { return self->GoAnotherRoomCommand(room_id); }));
  // True means queued, not arrived: an unknown id is noticed only when the command runs, and leads
  // to the default room.
  return true;
}

void Game::ReloadCurrentRoom() {
  G::engine->cmd->Add(
      New<CustomCommand>([self = Ref(this)] { return self->GoAnotherRoomCommand(G::engine->player->location_id); }));
}

void Game::GoToPhotoStudio() {
  G::engine->cmd->Add(New<CustomCommand>([self = Ref(this)] { return self->GoToPhotoStudioCommand(); }));
}

Routine Game::GoHomeCommand(EnumSwitchScreenType type) {
  // Checked when the command runs, so a second queued request to go home does nothing.
  if (IsHome()) co_return;
  const Ref<ScreenSwitching> curtain = NewCurtain(type);
  co_await curtain->Show();
  co_await GoHomeCommand(curtain);
}

// Has no check for being home already, which GoAnotherRoomCommand relies on to rebuild the home
// screen around another room. The curtain must be shown before the call, and it is hidden at the
// end.
Routine Game::GoHomeCommand(Ref<ScreenSwitching> shown_curtain) {
  co_await LeaveScreen();
  co_await EnterScreen(EnumGameScreen::IN_ROOM, shown_curtain);
}

Routine Game::StartToGoHomeWithReadyScreen(Ref<ScreenSwitching> shown_curtain) { return GoHomeCommand(shown_curtain); }

Routine Game::GoAnotherRoomCommand(uint32_t room_id) {
  // Stops reactions to input before the curtain starts to close.
  SetControlMode(nullptr);
  const Ref<ScreenSwitching> curtain = NewCurtain(EnumSwitchScreenType::LOGO);
  co_await curtain->Show();
  // Selected behind the curtain, so the change is not seen, and before the home screen is entered
  // again.
  SelectRoomByProtoId(room_id);
  co_await GoHomeCommand(curtain);
}

Routine Game::GoToPhotoStudioCommand() {
  // The studio is reached only from home; from any other screen the command ends without a
  // curtain.
  if (!IsHome()) co_return;
  const Ref<ScreenSwitching> curtain = NewCurtain(EnumSwitchScreenType::LOGO);
  co_await curtain->Show();
  co_await LeaveScreen();
  co_await EnterScreen(EnumGameScreen::PHOTO_STUDIO, curtain);
}

Routine Game::LeaveScreen() {
  G::engine->screen_manager->HideAndDestroyCurrentScene();
  G::windows->CloseVisibleStack();
  // Lets a frame pass between tearing down the old screen and whatever the caller sets up next.
  co_await NextFrame();
}

Routine Game::EnterScreen(EnumGameScreen screen, Ref<ScreenSwitching> shown_curtain) {
  G::engine->screen_manager->SetCurrentScreen(screen);
  co_await WaitSeconds(kSettleSeconds);
  co_await shown_curtain->Hide();
  // Starts once the curtain is gone, and for every screen entered this way, the photo studio
  // included.
  G::engine->sound->PlayMusic("Home");
}

}  // namespace mochi
