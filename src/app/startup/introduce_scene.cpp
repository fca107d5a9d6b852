/*
 * Plays the opening as a chain of text windows. A story step reports itself to the statistics,
 * then gives Tell a window, its texts and the method to run when they end, so control moves on
 * only as the texts are finished. Then a pet is chosen, the room window opens with one more text,
 * and the first room is marked as newly unlocked. No owner holds the object: the handlers made
 * with KeepAlive carry it from step to step, while the final one, which saves the game, is static
 * and needs no object.
 */
#include "app/startup/introduce_scene.h"

#include "analytics/analytics.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/save/game_state.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "home/rooms/room_level.h"
#include "home/selection/room_cards.h"
#include "home/selection/select_room_window.h"
#include "pet/model/pet_manager.h"
#include "ui/screens/screen_manager.h"
#include "ui/sound/audio_assistant.h"
#include "ui/window_layer.h"
#include "ui/windows/story_windows.h"

namespace mochi {
namespace {

template <class T>
T& StoryWindow() {
  return *G::windows->GetOrCreateWindow<T>();
}

// The step "city" is sent as "game.tutorial.introduce_scene_city".
void Report(std::string_view step) { Analytics::SendUnique(Format("game.tutorial.introduce_scene_{0}", step)); }

}  // namespace

// The reference made here ends with the statement. From then on the handler that Tell leaves in
// the city window keeps the scene alive.
void IntroduceScene::Start(Ref<RoomLevel> first_room) { New<IntroduceScene>(std::move(first_room))->ShowCityWindow(); }

IntroduceScene::IntroduceScene(Ref<RoomLevel> first_room) : first_room_(std::move(first_room)) {}

// Only the player's last tap leads on. A game restored from the server closes every window, and if the story went on
// from there it would replace that game's cats.
void IntroduceScene::Tell(ClickableTextWindow& window, std::string_view texts_id, Step next) {
  // StartGrannyWindow is used twice. If the same window comes back, a handler left from its first
  // use would run ShowGrannyInRoomWindow again beside UnlockFirstRoom.
  window.ReleaseOnTextEndsEvent();
  window.on_text_ends.Subscribe(KeepAlive(this), next);
  window.WithText(Engine::conf().Get<ConfLocalizedText>(texts_id)->strings).Show();
}

void IntroduceScene::ShowCityWindow() {
  G::engine->sound->PlayMusic("Menu");
  Report("city");
  Tell(StoryWindow<CityWindow>(), "@granny_texts/city", &IntroduceScene::ShowNewspapersWindow);
}

void IntroduceScene::ShowNewspapersWindow() {
  Report("newspapers");
  Tell(StoryWindow<NewspapersWindow>(), "@granny_texts/newspapers_window", &IntroduceScene::ShowFirstGrannyWindow);
}

void IntroduceScene::ShowFirstGrannyWindow() {
  Report("first_granny_text");
  Tell(StoryWindow<StartGrannyWindow>().ShowCats(true).SetHomeImageVisible(), "@granny_texts/start_window",
       &IntroduceScene::ShowGrannyInRoomWindow);
}

void IntroduceScene::ShowGrannyInRoomWindow() {
  Report("in_room_granny");
  Tell(StoryWindow<InRoomGrannyWindow>(), "@granny_texts/granny_in_room", &IntroduceScene::ShowMochisShelterWindow);
}

void IntroduceScene::ShowMochisShelterWindow() {
  Report("mochis_shelter");
  Tell(StoryWindow<MochisShelterWindow>(), "@granny_texts/mochis_shelter", &IntroduceScene::SelectPet);
}

void IntroduceScene::SelectPet() {
  Report("select_cat");
  // The choice runs as a routine of the engine, and its callback holds this object until
  // OnPetSelected is called.
  G::engine->StartRoutine(G::engine->pet_manager->GiveNewPet(
      first_room_, {KeepAlive(this), &IntroduceScene::OnPetSelected}, /*first_pet=*/true));
}

void IntroduceScene::OnPetSelected() {
  select_room_window_ = G::windows->ShowWindow<SelectRoomWindow>();
  select_room_window_->SetIntroduceSceneMode();
  select_room_window_->SetCurrentHome("@home/01_home/home");
  OnHomeShow();
  // This handler must outlast the scene object, so it is subscribed without an owner.
  // OnScreenChanged removes it with the same pair of arguments.
  G::engine->screen_manager->on_screen_changed.Subscribe(NoOwner(), &IntroduceScene::OnScreenChanged);
}

void IntroduceScene::OnHomeShow() {
  select_room_window_->HideAllButtons();
  Tell(StoryWindow<StartGrannyWindow>().ShowCats(false).SetHomeImageInvisible(), "@granny_texts/select_house_1",
       &IntroduceScene::UnlockFirstRoom);
  Analytics::SendUnique("game.introduce_scene_tutorial.show_" + select_room_window_->GetCurrentHomeProto()->name);
}

void IntroduceScene::UnlockFirstRoom() {
  // The flag is set before the view is updated, so that the update can take it into account.
  first_room_->new_unlock = true;
  select_room_window_->GetRoomView("@home/01_home/01_room")->UpdateRoomView();
}

void IntroduceScene::OnScreenChanged(EnumGameScreen screen_id, ScreenView& screen_view) {
  // Other screens leave the subscription in place. The first entry into a room removes it and
  // forces one save.
  if (screen_id != EnumGameScreen::IN_ROOM) return;
  G::engine->screen_manager->on_screen_changed.Unsubscribe(NoOwner(), &IntroduceScene::OnScreenChanged);
  GameState::ForceSave();
}

}  // namespace mochi
