/*
 * Owns the contests and drives them as a group. Load builds the list from the config table and
 * joins each entry with its saved row; Start then lays the modifiers of running contests back on
 * and opens the gate for Update, which does nothing before that. Update steps the contests in
 * table order and reports status changes to subscribers.
 */
#include "quests/contests/contest_manager.h"

#include "config/store/config_reader.h"
#include "quests/contests/contest.h"

namespace mochi {

void ContestManager::Load(const std::vector<DataContest>& data_contests) {
  std::map<uint32_t, DataContest> rows;
  // When two rows carry the same conf_id, the later one wins. Rows whose id is not in the table
  // are not used, and so are absent from the next Save.
  for (const DataContest& row : data_contests) rows.insert_or_assign(row.conf_id, row);

  const auto table = configs_->Get<ConfContestTable>("@contests/contests_table");
  contests_.clear();
  // One by one, so that a contest's conditions find those before it.
  for (const uint32_t conf_id : table->table) {
    const Ref<IContest> contest = ContestFactory::Create(configs_->Get<ConfContest>(conf_id), clock_);
    const auto row = rows.find(conf_id);
    // A contest without a saved row is loaded from a default DataContest, so it too receives the
    // stocks.
    contest->Load(row != rows.end() ? row->second : DataContest{}, stocks_);
    contests_.push_back(contest);
  }
}

void ContestManager::Save(std::vector<DataContest>& contests) const {
  contests.clear();
  for (const Ref<IContest>& contest : contests_) contests.push_back(contest->Save());
}

void ContestManager::Start() {
  for (const Ref<IContest>& contest : contests_) contest->Start();
  is_started_ = true;
}

void ContestManager::Update() {
  if (!is_started_) return;
  // Walks a copy, so a subscriber that changes contests_ during Fire does not invalidate the loop,
  // and the copied Refs keep the contests alive until it ends.
  for (const Ref<IContest>& contest : std::vector(contests_)) {
    const EnumContestStatus status = contest->status();
    contest->Update();
    // A repeating contest that ends goes from active to waiting, which is reported here like any
    // other change.
    if (contest->status() != status) on_status_change.Fire(contest);
  }
}

std::vector<Ref<IContest>> ContestManager::GetActiveContests() const {
  std::vector<Ref<IContest>> active;
  for (const Ref<IContest>& contest : contests_) {
    if (contest->status() == EnumContestStatus::ACTIVE) active.push_back(contest);
  }
  return active;
}

bool ContestManager::HasActiveContest(EnumContestType type) const {
  return std::ranges::any_of(contests_, [type](const Ref<IContest>& contest) {
    return contest->type() == type && contest->status() == EnumContestStatus::ACTIVE;
  });
}

void ContestManager::Stop() {
  // Takes the modifiers off but keeps the statuses, so running contests are still saved as active.
  for (const Ref<IContest>& contest : contests_) contest->Stop();
}

Ref<IContest> ContestManager::GetContestWithId(uint32_t contest_id) const {
  for (const Ref<IContest>& contest : contests_) {
    if (contest->id() == contest_id) return contest;
  }
  throw std::runtime_error(Format("Can't find contest with id: {0}", contest_id));
}

}  // namespace mochi
