/*
 * Gives out rewards and runs the windows that present them. Countable rewards go to the stocks and
 * experience goes to a room, while a quest reward is handled by its type: first the grant, then
 * the matching window. A room's reward also leads to the choice of a new cat, a step that can be
 * left unfinished and is offered again by ResumeKittenAdoption. The windows are awaited in
 * routines, so each step starts when the one before it has closed.
 */
#include "economy/rewards/rewards.h"

#include "app/commands/command.h"
#include "app/commands/command_queue.h"
#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/homes.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "home/rooms/room_level.h"
#include "home/selection/select_room_window.h"
#include "pet/adoption/pets_view.h"
#include "pet/model/pet.h"
#include "pet/model/pet_manager.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_notices.h"
#include "ui/windows/story_windows.h"

namespace mochi {

std::vector<Reward> Reward::CountableListToRewardList(const std::vector<ConfCountable>& list) {
  std::vector<Reward> rewards;
  for (const ConfCountable& countable : list) rewards.push_back(From(countable));
  return rewards;
}

void Rewards::Grant(const Reward& reward) {
  // An empty reward leaves before the save is requested.
  if (reward.IsEmpty()) return;
  // The two checks are independent: a reward that names both a room and a stock gives experience
  // and items together.
  if (reward.unit_id != 0) G::game->GetRoom(reward.unit_id)->AddXP(reward.xp);
  if (reward.proto_id != 0) StockUtil::AddStock(reward.proto_id, reward.amount);
  GameState::MarkNeedSave();
}

Routine Rewards::GrantWithWindow(ConfCountable reward) {
  // Here the window comes first, so the stock does not change until the player has closed it.
  co_await ShowTaskRewardRoutine({reward});
  Grant(reward);
}

Routine Rewards::GrantQuestReward(ConfTaskReward quest_reward) {
  // Unlike GrantWithWindow, this grants before anything is shown, so leaving the game during the
  // windows does not lose the reward. The parameter is a copy because the routine outlives the
  // call that started it.
  GrantQuestRewardAtOnce(quest_reward);
  co_await ShowQuestReward(quest_reward);
}

void Rewards::GrantQuestRewardAtOnce(const ConfTaskReward& quest_reward) {
  const EnumOnQuestRewardGrant on_grant = quest_reward.on_grant;
  // Checked before the switch, so a bad value stops the reward with nothing granted.
  Error::Verify(on_grant == EnumOnQuestRewardGrant::NONE || on_grant == EnumOnQuestRewardGrant::SHOW_MOCHIS_WINDOW,
                "on_grant is out of range: {0}", EnumName(on_grant));
  switch (quest_reward.type) {
    case EnumQuestRewardType::NONE: break;
    case EnumQuestRewardType::ROOM: {
      const Ref<RoomLevel> room = G::game->GetRoom(quest_reward.proto_id);
      room->Unlock();
      // Set apart from the unlocking, and set again by ResumeKittenAdoption when the adoption was
      // not finished.
      room->new_unlock = true;
      break;
    }
    // The dress itself is among the countables.
    case EnumQuestRewardType::DRESS:
    // A dress shares this branch, so its proto_id is used only to announce it in ShowQuestReward.
    case EnumQuestRewardType::COUNTABLE: Grant(quest_reward.countable_rewards); break;
    default:
      Error::Throw("There is no code developed to handle quest reward with type = " + EnumName(quest_reward.type));
  }
}

Routine Rewards::ShowQuestReward(ConfTaskReward quest_reward) {
  switch (quest_reward.type) {
    case EnumQuestRewardType::ROOM: co_await ShowQuestRoomReward(quest_reward); break;
    case EnumQuestRewardType::DRESS:
      G::windows->ShowWindow<NowAvailableWindow>(quest_reward.proto_id);
      co_await G::windows->WaitForWindowClose<NowAvailableWindow>();
      break;
    case EnumQuestRewardType::COUNTABLE: co_await ShowTaskRewardRoutine(quest_reward.countable_rewards); break;
    // Types without a window end quietly here; GrantQuestRewardAtOnce is the one that rejects an
    // unknown type.
    default: break;
  }
}

namespace {

// Tells whether the adoption for a room is done, from the pets themselves and not from a separate
// flag. Both the first offer and the resumed one rely on it to avoid giving a second cat.
bool HasCatOfItsOwn(uint32_t room_id) {
  return std::ranges::any_of(G::engine->pet_manager->pets(),
                             [&](const Ref<Pet>& pet) { return pet->room_id == room_id; });
}

}  // namespace

Routine Rewards::ShowQuestRoomReward(ConfTaskReward quest_reward) {
  const Ref<RoomLevel> room = G::game->GetRoom(quest_reward.proto_id);
  if (HasCatOfItsOwn(room->proto->id)) co_return;
  // Clears the windows already open, so that the choice of a cat does not start behind them.
  G::windows->CloseVisibleStack();
  if (quest_reward.on_grant == EnumOnQuestRewardGrant::SHOW_MOCHIS_WINDOW) {
    co_await ShowMochisWindow();
  } else {
    co_await NextFrame();
  }

  // Shared with the callback, which has no owner and may still be held after this routine's frame
  // is gone. A plain local captured by reference would then dangle.
  const auto was_given = std::make_shared<bool>(false);
  const auto on_pet_selected = [was_given] {
    *was_given = true;
    G::windows->ShowWindow<SelectRoomWindow>()->HideAllButtons();
  };
  co_await G::engine->pet_manager->GiveNewPet(room, {NoOwner(), on_pet_selected}, /*first_pet=*/false);
  // The routine above may end before a pet is selected, so the flag decides when to go on. The
  // player's location moves to the new room only after that.
  co_await WaitUntil([&] { return *was_given; });
  G::engine->player->location_id = quest_reward.proto_id;
  GameState::MarkNeedSave();
}

void Rewards::ResumeKittenAdoption(const ConfTaskReward& quest_reward) {
  if (quest_reward.type != EnumQuestRewardType::ROOM) return;
  const Ref<RoomLevel> room = G::game->GetRoom(quest_reward.proto_id);
  // The adoption resumes only for a room that exists, is opened and has no cat yet.
  if (!room || !room->opened || HasCatOfItsOwn(room->proto->id)) return;
  // With no rows to choose from, the player would be led to an empty choice.
  if (PetsView::AvailableRows(*G::engine->pet_manager).empty()) return;
  Log::Info("The kitten of " + room->proto->strid + " was not chosen yet: it is offered again");
  room->new_unlock = true;  // Nor was the opening of its card seen.
  G::engine->StartRoutine(ResumeWhenAtHome(quest_reward));
}

// Queued only then, as the commands that bring the game home come before.
Routine Rewards::ResumeWhenAtHome(ConfTaskReward quest_reward) {
  // Waits until three things hold at once: the game is at home, the command queue is empty and no
  // window is visible.
  co_await WaitUntil([] { return Game::IsHome() && G::engine->cmd->IsEmpty() && !G::windows->HasAnyVisible(); });
  // The command holds its own copy of the reward, as it may run after this routine has ended.
  // ShowQuestReward then checks the room for a cat once more, so one adopted in the meantime is
  // not followed by another.
  G::engine->cmd->Add(New<CustomCommand>([quest_reward] { return G::engine->rewards->ShowQuestReward(quest_reward); }));
}

Routine Rewards::ShowTaskRewardRoutine(std::vector<ConfCountable> rewards) {
  G::windows->ShowWindow<QuestRewardWindow>(rewards);
  // Returns to the caller after the window has closed, which is what delays the grant in
  // GrantWithWindow.
  co_await G::windows->WaitForWindowClose<QuestRewardWindow>();
}

Routine Rewards::ShowMochisWindow() {
  // Fetched without being shown, because the text has to be set before Show.
  const auto window = G::windows->GetOrCreateWindow<FreeMochisWindow>();
  window->WithText(Engine::conf().Get<ConfLocalizedText>("@granny_texts/free_mochis")->strings).Show();
  co_await WaitWhile([&] { return window->IsVisible(); });
}

}  // namespace mochi
