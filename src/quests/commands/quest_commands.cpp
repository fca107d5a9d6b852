#include "quests/commands/quest_commands.h"

#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/game_settings.h"
#include "config/homes.h"
#include "config/pets.h"
#include "config/store/extensible_configs.h"
#include "economy/rewards/rewards.h"
#include "home/camera/camera_states.h"
#include "home/covers/covered_decor.h"
#include "home/covers/location_covered_decors.h"
#include "home/decor/location_stuff_container.h"
#include "home/decor/stuff.h"
#include "home/decor/stuff_collection.h"
#include "home/decor/stuff_controller.h"
#include "home/decor/stuff_view.h"
#include "home/hud/hint_manager.h"
#include "home/hud/home_quest_manager.h"
#include "home/hud/in_room_hud.h"
#include "home/input/room_control_modes.h"
#include "home/rooms/location.h"
#include "home/rooms/location_manager.h"
#include "home/screen/in_room_screen.h"
#include "home/screen/location_view.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "pet/model/thoughts.h"
#include "pet/view/pet_view.h"
#include "pet/wishes/pet_interests.h"
#include "quests/messages/messages.h"
#include "quests/quest_line/quest_manager.h"
#include "quests/windows/name_window.h"
#include "script/runtime/agents/scripted_ai.h"
#include "ui/screens/screen_manager.h"
#include "ui/text/l.h"
#include "ui/window_layer.h"

namespace mochi {
namespace {

constexpr char kQuestDecorNotFound[] = "Quest decor not found, decor name = {0}, location_id = {1}";

Ref<Location> CurrentLocation() { return G::engine->location_manager->GetCurrent(); }
QuestManager& Quests() { return *G::engine->quest_manager; }

// The container also remembers the views of decor that was sold or put away.
Ref<StuffView> FindAliveView(const auto& matches) {
  for (const Ref<StuffView>& view : LocationView::Current()->stuff()->GetAllStuffInCurrentLocation()) {
    if (IsAlive(view) && matches(*view->stuff)) return view;
  }
  return nullptr;
}

std::vector<Ref<Stuff>> ShownStuff() {
  std::vector<Ref<Stuff>> shown;
  for (const Ref<StuffView>& view : LocationView::Current()->stuff()->GetAllStuffInCurrentLocation()) {
    if (IsAlive(view)) shown.push_back(view->stuff);
  }
  return shown;
}

Ref<StuffView> FindAliveByQuestId(std::string_view quest_id) {
  return FindAliveView([&](const Stuff& stuff) { return stuff.quest_id == quest_id; });
}

const ConfQuestDecor* FindQuestDecor(const ProtoRoom& room, std::string_view name) {
  const auto found = std::ranges::find(room.decor, name, &ConfQuestDecor::name);
  return found == room.decor.end() ? nullptr : &*found;
}

}  // namespace

Ref<Stuff> DecorToRemove(const std::vector<Ref<Stuff>>& placed, std::string_view quest_id) {
  const auto found = std::ranges::find(placed, quest_id, &Stuff::quest_id);
  return found == placed.end() ? nullptr : *found;
}

Ref<Stuff> DecorToDress(const std::vector<Ref<Stuff>>& placed, std::string_view decor) {
  if (Ref<Stuff> found = DecorToRemove(placed, decor)) return found;
  if (!decor.starts_with('@')) return nullptr;
  const auto proto = Engine::conf().Find<ProtoDecor>(decor);
  if (!proto) return nullptr;
  const auto found = std::ranges::find(placed, proto->id, &Stuff::proto_id);
  return found == placed.end() ? nullptr : *found;
}

Reward RoomExperience(EnumQuestCommandType type, std::string_view target, const Location& room) {
  uint32_t decor = 0;
  if (type == EnumQuestCommandType::PLACE_DECOR) {
    if (const ConfQuestDecor* found = FindQuestDecor(*room.proto(), target)) decor = found->decor_id;
  } else if (type == EnumQuestCommandType::UNCOVER_DECOR) {
    decor = room.DecorUnderCover(target);
  }
  if (decor == 0) return Reward{.amount = 0};
  return Reward{.amount = 0, .unit_id = room.proto()->id, .xp = Engine::conf().Get<ProtoUpgrade>(decor)->xp};
}

REGISTER_COMPONENT(DecorConfig);
REGISTER_COMPONENT(RoomConfig);

void DecorConfig::Describe(Description<DecorConfig>& d) { d.Field("str_id", &DecorConfig::str_id); }
void RoomConfig::Describe(Description<RoomConfig>& d) { d.Field("str_id", &RoomConfig::str_id); }

Routine ShowQuestWindowCommand::OnExecute() {
  if (G::engine->screen_manager->current_screen_id() != EnumGameScreen::IN_ROOM) co_return;
  co_await InRoomScreen::Current()->GetHomeQuestManager()->ShowQuestWindowOnQuestFinish();
  Success();
}

Routine CheckQuestRoomCommand::OnExecute() {
  if (CurrentLocation()->proto()->id != target_room_id) {
    co_await WaitSeconds(1);
    co_await G::game->GoAnotherRoomCommand(target_room_id);
  }
  Success();
}

Routine TurnOffInteractionCommand::OnExecute() {
  G::game->SetControlMode(New<NoReactionControlMode>());
  QuestManager& quests = Quests();
  quests.hud_hide_capture = InRoomHUD::Hide();
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  const auto nothing = New<NoThought>();
  nothing->force = true;
  pet->thoughts->Think(nothing);
  pet->CreateAgent();
  quests.pet_behaviour_capture = pet->GetView()->Ai()->Run(pet->proto()->decor_store_script, "decor store behaviour");
  Success();
  co_await NextFrame();
}

Routine RestoreInteractionCommand::OnExecute() {
  G::game->SetControlMode(New<LookAroundHomeControlMode>());
  QuestManager& quests = Quests();
  quests.hud_hide_capture.Dispose();
  quests.pet_behaviour_capture.Dispose();
  G::engine->pet_manager->pet()->thoughts->Think(nullptr);
  Success();
  co_await NextFrame();
}

Routine GiveTaskRewardCommand::OnExecute() {
  G::engine->rewards->GrantQuestRewardAtOnce(conf_reward);
  Quests().command_queue->Add(
      New<CustomCommand>([reward = conf_reward] { return G::engine->rewards->ShowQuestReward(reward); }));
  Success();
  co_return;
}

Routine UncoverQuestCommand::OnExecute() {
  if (!Game::IsHome()) co_return;
  const Ref<Location> location = CurrentLocation();
  const Ref<CoveredDecor> cover = location->covered_decors->GetCoveredDecor(target);
  if (!cover) co_return Log::Errorf("No cover {0} in {1}", target, location->proto()->strid);
  co_await FocusOnPointCameraInRoomCameraState::FocusOn(cover->owner().position());
  co_await location->covered_decors->UncoverDecorById(target);
  G::engine->rewards->Grant(RoomExperience(EnumQuestCommandType::UNCOVER_DECOR, target, *location));
  Success();
}

Routine PlaceDecorQuestCommand::OnExecute() {
  const Ref<Location> location = CurrentLocation();
  const ProtoRoom& room = *location->proto();
  const ConfQuestDecor* found = FindQuestDecor(room, target);
  if (!found) co_return Log::Errorf(kQuestDecorNotFound, target, room.id);
  const ConfQuestDecor decor = *found;
  const Vec3 place{decor.x, decor.y, decor.z};
  co_await FocusOnPointCameraInRoomCameraState::FocusOn(place);
  const Ref<Stuff> stuff =
      G::engine->stuff->CreateNew(decor.decor_id, decor.name, place, decor.rot, room.id, /*accepted=*/false);
  const Ref<StuffView> view = LocationView::Current()->stuff()->PlaceStuff(stuff);
  co_await PlayAppearanceAnimation(view);
  view->controller->Persist();
  G::engine->rewards->Grant(RoomExperience(EnumQuestCommandType::PLACE_DECOR, target, *location));
  Success();
}

Routine AskCatNameCommand::OnExecute() {
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  const Ref<NameWindow> window = G::windows->GetOrCreateWindow<NameWindow>();
  window->SetTitle(L::T("Name your cat"));
  window->on_success.Subscribe(pet, [pet](const std::string& name) { pet->SetupName(name); });
  window->DisableCloseFeature();
  const ConfGameSettings& settings = *G::engine->settings;
  const auto& names = pet->sex() == EnumSex::MALE ? settings.default_cat_names_m : settings.default_cat_names_f;
  if (!names.empty()) {
    window->SetDefaultName(names[Random::Int(0, static_cast<int32_t>(names.size()))].str());
  }
  window->Show();
  co_await G::windows->WaitForWindowClose<NameWindow>();
  Success();
}

Routine FocusOnDecorCommand::OnExecute() {
  if (const Ref<StuffView> view = FindAliveByQuestId(target)) {
    G::engine->pet_manager->pet()->interests()->AddNewStuffInterest(view);
  }
  Success();
  co_return;
}

Routine ShowMessageCommand::OnExecute() {
  const Ref<HintManager> hints = G::windows->GetHintManager();
  co_await hints->ShowHintAndWait(G::engine->messages->FindByName(message_id));
  hints->HideHint();
  Success();
}

Routine ApplyDecorLookCommand::OnExecute() {
  const Ref<Stuff> dressed = DecorToDress(ShownStuff(), decor);
  const Ref<StuffView> view =
      dressed ? FindAliveView([&](const Stuff& stuff) { return &stuff == dressed.get(); }) : nullptr;
  if (view) {
    view->controller->SetLook(look);
  } else {
    Log::Errorf("No decor {0} to dress in the look {1}; it is skipped", decor, look);
  }
  Success();
  co_return;
}

Routine ApplyFloorLookCommand::OnExecute() {
  CurrentLocation()->SetFloorLook(look, with_fx);
  Success();
  co_return;
}

Routine ApplyWallLookCommand::OnExecute() {
  CurrentLocation()->SetWallLook(look, with_fx);
  Success();
  co_return;
}

Routine RemoveDecorQuestCommand::OnExecute() {
  const ProtoRoom& room = *CurrentLocation()->proto();
  if (!FindQuestDecor(room, target)) co_return Log::Errorf(kQuestDecorNotFound, target, room.id);
  if (const Ref<Stuff> found = DecorToRemove(G::engine->stuff->GetStuffInLocation(room.id), target)) {
    LocationView::Current()->stuff()->RemoveStuff(found);
  } else {
    Log::Errorf("The quest decor {0} is no longer in {1}; it is skipped", target, room.id);
  }
  Success();
}

Routine ReleaseCatAiCommand::OnExecute() {
  Quests().pet_behaviour_capture.Dispose();
  Success();
  co_return;
}

Routine WaitForCatLoseInterestQuestCommand::OnExecute() {
  const Ref<Pet> pet = G::engine->pet_manager->pet();
  for (;;) {
    const Ref<PetInterests> interests = pet->interests();
    const Ref<PetStuffInterest> interest = interests ? interests->stuff() : nullptr;
    if (!interest || !IsAlive(interest->stuff_view) || interest->stuff_view->stuff->quest_id != target) break;
    co_await NextFrame();
  }
  Success();
}

}  // namespace mochi
