#include "economy/rewards/rewards.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "app/save/game_state.h"
#include "app/save/player.h"
#include "app/stocks/stock_util.h"
#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "home/rooms/room_level.h"
#include "home/selection/select_room_window.h"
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
  if (reward.IsEmpty()) return;
  if (reward.unit_id != 0) G::game->GetRoom(reward.unit_id)->AddXP(reward.xp);
  if (reward.proto_id != 0) StockUtil::AddStock(reward.proto_id, static_cast<int32_t>(reward.amount));
  GameState::MarkNeedSave();
}

Routine Rewards::GrantWithWindow(ConfCountable reward) {
  co_await ShowTaskRewardRoutine({reward});
  Grant(reward);
}

Routine Rewards::GrantQuestReward(ConfTaskReward quest_reward) {
  const EnumOnQuestRewardGrant on_grant = quest_reward.on_grant;
  Error::Verify(on_grant == EnumOnQuestRewardGrant::NONE || on_grant == EnumOnQuestRewardGrant::SHOW_MOCHIS_WINDOW,
                "on_grant is out of range: {0}", EnumName(on_grant));
  switch (quest_reward.type) {
    case EnumQuestRewardType::NONE: break;
    case EnumQuestRewardType::ROOM: co_await GrantQuestRoomReward(quest_reward); break;
    case EnumQuestRewardType::DRESS: co_await GrantDressReward(quest_reward); break;
    case EnumQuestRewardType::COUNTABLE:
      Grant(quest_reward.countable_rewards);
      co_await ShowTaskRewardRoutine(quest_reward.countable_rewards);
      break;
    default:
      Error::Throw("There is no code developed to handle quest reward with type = " + EnumName(quest_reward.type));
  }
}

Routine Rewards::GrantQuestRoomReward(ConfTaskReward quest_reward) {
  const Ref<RoomLevel> room = G::game->GetRoom(quest_reward.proto_id);
  room->Unlock();
  room->new_unlock = true;
  G::windows->CloseVisibleStack();
  if (quest_reward.on_grant == EnumOnQuestRewardGrant::SHOW_MOCHIS_WINDOW) {
    co_await ShowMochisWindow();
  } else {
    co_await NextFrame();
  }

  const auto was_given = std::make_shared<bool>(false);
  const auto on_pet_selected = [was_given] {
    *was_given = true;
    G::windows->ShowWindow<SelectRoomWindow>()->HideAllButtons();
  };
  co_await G::engine->pet_manager->GiveNewPet(room, {NoOwner(), on_pet_selected}, /*first_pet=*/false);
  co_await WaitUntil([&] { return *was_given; });
  G::engine->player->location_id = quest_reward.proto_id;
}

// The dress itself is among the countables.
Routine Rewards::GrantDressReward(ConfTaskReward reward) {
  Grant(reward.countable_rewards);
  G::windows->ShowWindow<NowAvailableWindow>(reward.proto_id);
  co_await G::windows->WaitForWindowClose<NowAvailableWindow>();
}

Routine Rewards::ShowTaskRewardRoutine(std::vector<ConfCountable> rewards) {
  G::windows->ShowWindow<QuestRewardWindow>(rewards);
  co_await G::windows->WaitForWindowClose<QuestRewardWindow>();
}

Routine Rewards::ShowMochisWindow() {
  const auto window = G::windows->GetOrCreateWindow<FreeMochisWindow>();
  window->WithText(Engine::conf().Get<ConfLocalizedText>("@granny_texts/free_mochis")->strings).Show();
  co_await WaitWhile([&] { return window->IsVisible(); });
}

}  // namespace mochi
