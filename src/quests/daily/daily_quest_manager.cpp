/*
 * Settles on load which quest is the current one, and replaces it when its time runs out. Load
 * picks or makes a row, GetQuest has it rebuilt by the loader or drawn by the generator, and
 * SetQuest puts it in place. From there Update drives the quest, whose on_timeout leads to
 * StartNewQuest and back to SetQuest. The loader gets flat row lists and sorts them by the
 * arithmetic of the ids alone. The rest maps reward kinds and task events to products and icons,
 * and shows granted rewards.
 */
#include "quests/daily/daily_quest_manager.h"

#include "app/engine.h"
#include "app/g.h"
#include "app/game.h"
#include "config/daily_quests.h"
#include "config/game_settings.h"
#include "config/store/extensible_configs.h"
#include "core/values.h"
#include "home/hud/hud_buttons.h"
#include "pet/care/pet_window.h"
#include "quests/daily/daily_quest_generator.h"
#include "quests/daily/daily_quest_id.h"
#include "ui/window_layer.h"
#include "ui/windows/splash_notices.h"

namespace mochi {
namespace {

template <class Row>
std::vector<Row> RowsOfQuest(const std::vector<Row>& rows, uint32_t quest_id) {
  std::vector<Row> found;
  for (const Row& row : rows) {
    // Ids are cut to their thousands: 3100 and 3101 both give 3000. The found rows keep the order
    // of the list.
    if (DailyQuestId::GetQuestId(row.id) == quest_id) found.push_back(row);
  }
  return found;
}

DataDailyQuest FreshRow(uint32_t id, bool mandatory) {
  // The player's id is filled in when the quest is saved, and a start of 0 lets the first Update
  // stamp the real one.
  return {
      .player_id = 0, .id = id, .start_stamp = 0, .complete_stamp = 0, .is_mandatory = DbExtensions::ToUint(mandatory)};
}

}  // namespace

DailyQuestLoader::DailyQuestLoader(uint32_t quest_duration, uint32_t mandatory_quest_duration,
                                   Ref<ITimeService> time_service, Ref<DailyQuestGenerator> generator)
    : quest_duration(quest_duration),
      mandatory_quest_duration(mandatory_quest_duration),
      time_service(std::move(time_service)),
      generator(std::move(generator)) {}

Ref<DailyQuest> DailyQuestLoader::Load(const DataDailyQuest& data, const std::vector<DataDailyQuestStage>& stage_rows,
                                       const std::vector<DataDailyQuestTask>& task_rows,
                                       const std::vector<DataDailyQuestReward>& reward_rows) const {
  const auto tasks = CreateTasks(GetAssociatedTasksData(task_rows, data.id), data.is_mandatory == 1);
  const auto rewards = CreateRewards(GetAssociatedRewardsData(reward_rows, data.id));
  // The length comes from the config and not from the row, so a config changed between two runs
  // also moves the end of a running quest.
  const uint32_t duration = data.is_mandatory == 1 ? mandatory_quest_duration : quest_duration;
  return DailyQuest::Create(data, CreateStages(GetAssociatedStagesData(stage_rows, data.id), tasks, rewards), duration,
                            time_service);
}

std::vector<DataDailyQuestStage> DailyQuestLoader::GetAssociatedStagesData(const std::vector<DataDailyQuestStage>& rows,
                                                                           uint32_t quest_id) {
  return RowsOfQuest(rows, quest_id);
}

std::vector<DataDailyQuestTask> DailyQuestLoader::GetAssociatedTasksData(const std::vector<DataDailyQuestTask>& rows,
                                                                         uint32_t quest_id) {
  return RowsOfQuest(rows, quest_id);
}

std::vector<DataDailyQuestReward> DailyQuestLoader::GetAssociatedRewardsData(
    const std::vector<DataDailyQuestReward>& rows, uint32_t quest_id) {
  return RowsOfQuest(rows, quest_id);
}

std::vector<Ref<DailyQuestTask>> DailyQuestLoader::CreateTasks(const std::vector<DataDailyQuestTask>& rows,
                                                               bool mandatory) const {
  std::vector<Ref<DailyQuestTask>> tasks;
  for (const DataDailyQuestTask& row : rows) {
    // Gives the words alone; target and progress come from the row, so a changed template doesn't
    // alter the counts of a quest already drawn. Without a template the task has no text, but it
    // still counts its events.
    const ConfDailyQuestTask* pattern = generator->GetTaskTextOfStage(row.category, mandatory, row.id);
    tasks.push_back(pattern ? New<DailyQuestTask>(*pattern, row.max_progress, row.id, row.current_progress)
                            : New<DailyQuestTask>("", row.category, row.max_progress, row.id, row.current_progress));
  }
  return tasks;
}

std::vector<DailyQuestReward> DailyQuestLoader::CreateRewards(const std::vector<DataDailyQuestReward>& rows) {
  std::vector<DailyQuestReward> rewards;
  for (const DataDailyQuestReward& row : rows)
    rewards.push_back({.category = row.category, .count = row.count, .id = row.id});
  return rewards;
}

std::vector<Ref<DailyQuestStage>> DailyQuestLoader::CreateStages(const std::vector<DataDailyQuestStage>& rows,
                                                                 const std::vector<Ref<DailyQuestTask>>& tasks,
                                                                 const std::vector<DailyQuestReward>& rewards) {
  std::vector<Ref<DailyQuestStage>> stages;
  // The stages come out in row order, which must be their order of play, as the quest activates
  // the first one not completed.
  for (const DataDailyQuestStage& row : rows) {
    stages.push_back(New<DailyQuestStage>(GetAssociatedTasks(tasks, row.id), GetAssociatedRewards(rewards, row.id),
                                          row.id, row.status));
  }
  return stages;
}

std::vector<Ref<DailyQuestTask>> DailyQuestLoader::GetAssociatedTasks(const std::vector<Ref<DailyQuestTask>>& tasks,
                                                                      uint32_t stage_id) {
  std::vector<Ref<DailyQuestTask>> found;
  for (const Ref<DailyQuestTask>& task : tasks) {
    // Task 3205 is cut to 3200 and so belongs to that stage. A task whose stage has no row ends up
    // in none.
    if (DailyQuestId::IsElementBelongsToStage(task->id, stage_id)) found.push_back(task);
  }
  return found;
}

std::vector<DailyQuestReward> DailyQuestLoader::GetAssociatedRewards(const std::vector<DailyQuestReward>& rewards,
                                                                     uint32_t stage_id) {
  std::vector<DailyQuestReward> found;
  for (const DailyQuestReward& reward : rewards) {
    if (DailyQuestId::IsElementBelongsToStage(reward.id, stage_id)) found.push_back(reward);
  }
  return found;
}

// The loader takes this->time_service because the parameter of that name has been moved from by
// then. Members are set up in the order they are declared, so the configs must stand before the
// durations, and those before the generator and the loader.
DailyQuestManager::DailyQuestManager(std::string_view mandatory_conf_str_id, std::string_view conf_str_id,
                                     Ref<ITimeService> time_service)
    : time_service(std::move(time_service)),
      conf(Engine::conf().Get<ConfDailyQuest>(conf_str_id)),
      mandatory_conf(Engine::conf().Get<ConfDailyQuest>(mandatory_conf_str_id)),
      quest_duration(conf->duration),
      mandatory_quest_duration(mandatory_conf->duration),
      quest_generator(New<DailyQuestGenerator>(mandatory_conf, conf, quest_duration, mandatory_quest_duration)),
      quest_loader(
          New<DailyQuestLoader>(quest_duration, mandatory_quest_duration, this->time_service, quest_generator)) {}

void DailyQuestManager::Load(const std::vector<DataDailyQuest>& quests, const std::vector<DataDailyQuestStage>& stages,
                             const std::vector<DataDailyQuestTask>& tasks,
                             const std::vector<DataDailyQuestReward>& rewards) {
  SetQuest(GetQuest(stages, tasks, rewards, GetActualQuestData(quests)));
}

void DailyQuestManager::Save(std::vector<DataDailyQuest>& quests, std::vector<DataDailyQuestStage>& stages,
                             std::vector<DataDailyQuestTask>& tasks, std::vector<DataDailyQuestReward>& rewards) const {
  // Replaces the rows of the current quest alone; those of earlier quests stay, and the next load
  // reads them. Before the first load there is nothing to write.
  if (quest_) quest_->Save(quests, stages, tasks, rewards);
}

void DailyQuestManager::Update() {
  // The quest may time out in this call, which replaces quest_, so nothing after it should rely on
  // the old one.
  if (quest_) quest_->Update(time_service->stamp());
}

DataDailyQuest DailyQuestManager::GetActualQuestData(const std::vector<DataDailyQuest>& quests) const {
  using namespace DailyQuestExtensions;
  const uint32_t now = time_service->stamp();
  // Searched from the end, as a quest's row moves there when it is saved: this finds the mandatory
  // quest saved last.
  const auto last_mandatory = std::ranges::find_if(
      quests.rbegin(), quests.rend(), [](const DataDailyQuest& row) { return DbExtensions::ToBool(row.is_mandatory); });
  const DataDailyQuest m = last_mandatory == quests.rend() ? DataDailyQuest{} : *last_mandatory;
  // A common quest already running after it is the current one, however long the first quest may still last.
  const bool common_follows = std::ranges::any_of(quests, [&](const DataDailyQuest& row) {
    // A higher id means a later quest: with mandatory 1000 done, a started common 2000 takes over,
    // whereas one without a start stamp doesn't.
    return row.is_mandatory == 0 && row.start_stamp != 0 && row.id > m.id;
  });
  // A finished mandatory quest is held against the common duration, an unfinished one, below,
  // against its own.
  if (IsCompleted(m) && (common_follows || IsExpired(m, quest_duration, now))) return GetCommonQuestData(quests, now);
  // A mandatory quest that ran out unfinished is followed by another mandatory one, as in
  // StartNewQuest.
  if (!IsCompleted(m) && IsExpired(m, mandatory_quest_duration, now)) {
    return FreshRow(DailyQuestId::GenerateQuestId(quests), /*mandatory=*/true);
  }
  return m;
}

DataDailyQuest DailyQuestManager::GetCommonQuestData(const std::vector<DataDailyQuest>& quests, uint32_t now) const {
  // Takes the first common row that isn't expired, in list order, and tests its start afterwards:
  // if that one has no start stamp, a new quest is made.
  const auto found = std::ranges::find_if(quests, [&](const DataDailyQuest& row) {
    return row.is_mandatory == 0 && !DailyQuestExtensions::IsExpired(row, quest_duration, now);
  });
  if (found != quests.end() && found->start_stamp != 0) return *found;
  return FreshRow(DailyQuestId::GenerateQuestId(quests), /*mandatory=*/false);
}

Ref<DailyQuest> DailyQuestManager::GetQuest(const std::vector<DataDailyQuestStage>& stages,
                                            const std::vector<DataDailyQuestTask>& tasks,
                                            const std::vector<DataDailyQuestReward>& rewards,
                                            const DataDailyQuest& data) const {
  // Both ways use the same row, so a generated quest keeps the id and the kind chosen for it.
  if (!NeedToGenerateQuest(data)) return quest_loader->Load(data, stages, tasks, rewards);
  MochiButton::SetNotification(true);
  return quest_generator->Generate(data, time_service);
}

void DailyQuestManager::SetQuest(Ref<DailyQuest> quest) {
  // The new quest is in place before the old one is dealt with, and the local Ref keeps the old
  // one alive until the block ends.
  if (const Ref<DailyQuest> old = std::exchange(quest_, std::move(quest))) {
    // Without these two steps the replaced quest could still start another one, and its tasks
    // would go on counting the same events as the new ones.
    old->on_timeout.Unsubscribe(this, &DailyQuestManager::StartNewQuest);
    old->Deactivate();
  }
  quest_->on_timeout.Subscribe(this, &DailyQuestManager::StartNewQuest);
}

void DailyQuestManager::StartNewQuest() {
  // Read before SetQuest replaces quest_. Mandatory quest 1000 left unfinished gives mandatory
  // 2000; once completed, or after a common quest, the next is common.
  const bool mandatory = quest_->IsMandatory() && quest_->complete_stamp == 0;
  SetQuest(quest_generator->Generate(FreshRow(DailyQuestId::GenerateQuestId(quest_->id), mandatory), time_service));
  MochiButton::SetNotification(true);
}

uint32_t DailyQuestExtensions::GetRewardProtoId(EnumDailyQuestReward category) {
  // The kind may come from a saved row, so a value without a case throws with its number. A new
  // kind needs a case here and in GetRewardIconPath, which works the same way.
  switch (category) {
    case EnumDailyQuestReward::GOLD: return G::engine->settings->money;
    case EnumDailyQuestReward::DIAMOND: return G::engine->settings->diamonds;
    case EnumDailyQuestReward::INFINITE_LIVES_30M: return Engine::conf().GetIdBy("@match_three/lives/30m");
    case EnumDailyQuestReward::STARTER_BOMB_BOOSTER: return Engine::conf().GetIdBy("@match_three/boosters/bombs");
    case EnumDailyQuestReward::STARTER_RAINBOW_BOOSTER: return Engine::conf().GetIdBy("@match_three/boosters/charge");
  }
  throw std::out_of_range(Format("category: {0}", static_cast<int32_t>(category)));
}

std::string DailyQuestExtensions::GetRewardIconPath(EnumDailyQuestReward reward_category) {
  switch (reward_category) {
    case EnumDailyQuestReward::GOLD: return "windows/pet/icons/Gold";
    case EnumDailyQuestReward::DIAMOND: return "windows/pet/icons/Diamond";
    case EnumDailyQuestReward::INFINITE_LIVES_30M: return "windows/pet/icons/InfiniteLives";
    case EnumDailyQuestReward::STARTER_BOMB_BOOSTER: return "windows/pet/icons/BombBooster";
    case EnumDailyQuestReward::STARTER_RAINBOW_BOOSTER: return "windows/pet/icons/RainbowBooster";
  }
  throw std::out_of_range(Format("reward_category: {0}", static_cast<int32_t>(reward_category)));
}

std::string DailyQuestExtensions::GetTaskIconPath(EnumEventType category) {
  using enum EnumEventType;
  static constexpr std::pair<EnumEventType, std::string_view> kPaths[] = {
      {M3_WIN, "windows/pet/icons/M3Win"},
      {CAT_FEED, "windows/pet/icons/CatFeed"},
      {CAT_CARESS, "windows/pet/icons/CatCaress"},
      {BUY_DRESS, "windows/pet/icons/BuyDress"},
      {RAINBOW_CREATE, "windows/pet/icons/RainbowBooster"},
      {BOMB_1_CREATE, "windows/pet/icons/Bomb1"},
      {BOMB_2_CREATE, "windows/pet/icons/Bomb2"},
      {BOMB_3_CREATE, "windows/pet/icons/Bomb3"},
      {SIMPLE_CHIP_DESTROY, "windows/pet/icons/chips/SimpleChipDestroy"},
      {MAKE_PHOTO, "windows/pet/icons/MakePhoto"},
      {RED_CHIP_DESTROY, "windows/pet/icons/chips/RedChipDestroy"},
      {GREEN_CHIP_DESTROY, "windows/pet/icons/chips/GreenChipDestroy"},
      {LIGHT_BLUE_CHIP_DESTROY, "windows/pet/icons/chips/LightBlueChipDestroy"},
      {YELLOW_CHIP_DESTROY, "windows/pet/icons/chips/YellowChipDestroy"},
      {BLUE_CHIP_DESTROY, "windows/pet/icons/chips/BlueChipDestroy"},
      {ORANGE_CHIP_DESTROY, "windows/pet/icons/chips/OrangeChipDestroy"},
      {WHITE_CHIP_DESTROY, "windows/pet/icons/chips/WhiteChipDestroy"},
      {PINK_CHIP_DESTROY, "windows/pet/icons/chips/PinkChipDestroy"},
      {CHIP_1_PACK_DESTROY, "windows/pet/icons/packs/Pack1ChipDestroy"},
      {CHIP_2_PACK_DESTROY, "windows/pet/icons/packs/Pack2ChipDestroy"},
      {CHIP_3_PACK_DESTROY, "windows/pet/icons/packs/Pack3ChipDestroy"},
      {CHIP_4_PACK_DESTROY, "windows/pet/icons/packs/Pack4ChipDestroy"},
      {DIZEZOVER_PHOTO, "windows/pet/icons/DizezoverPhoto"},
  };
  // A kind missing from the table throws instead of giving an empty path. MAX_FEED isn't in it:
  // feeding tasks keep CAT_FEED as their category.
  const auto found = std::ranges::find(kPaths, category, &std::pair<EnumEventType, std::string_view>::first);
  if (found == std::end(kPaths)) throw std::out_of_range(Format("category: {0}", static_cast<int32_t>(category)));
  return std::string(found->second);
}

Routine DailyRewardCommand::OnExecute() {
  // Away from home the window is just left out; the rewards are granted by the stage, not here.
  if (!Game::IsHome()) co_return;
  const Ref<QuestRewardWindow> window = G::windows->GetOrCreateWindow<QuestRewardWindow>();
  window->Show(rewards);
  // Only a pet window that is open: an unshown one would stand in the way of other windows.
  window->on_after_close.Subscribe(NoOwner(), [] {
    // Runs once the reward window has closed and asks for the manager at that moment, so the panel
    // gets the quest that is current then.
    if (const Ref<PetWindow> pet_window = G::windows->GetWindow<PetWindow>(); pet_window && pet_window->IsVisible()) {
      pet_window->UpdateDailyPanel(G::engine->daily_quest_manager);
    }
  });
}

}  // namespace mochi
