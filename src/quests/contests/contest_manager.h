// The contests of "@contests/contests_table": made, loaded and saved, started, stepped each frame, and reported to
// those that follow their status. Reached as `G::engine->contest_manager`.
#pragma once

#include "config/contests.h"
#include "core/prelude.h"
#include "data/saved/offer_rows.h"

namespace mochi {

class IConfigReader;
class IContest;
class ITimeService;
class Stocks;

class IContestManager : public Object {
 public:
  virtual void Load(const std::vector<DataContest>& data_contests) = 0;
  virtual void Save(std::vector<DataContest>& contests) const = 0;
  virtual void Start() = 0;
  virtual void Update() = 0;
  // A new list, in the manager's order.
  virtual std::vector<Ref<IContest>> GetActiveContests() const = 0;
  virtual bool HasActiveContest(EnumContestType type) const = 0;
  virtual void Stop() = 0;
  // Throws when there is none.
  virtual Ref<IContest> GetContestWithId(uint32_t contest_id) const = 0;

  // Raised after the contest's own effects of the change have run.
  Event<const Ref<IContest>&> on_status_change;
};

class ContestManager : public IContestManager {
 public:
  ContestManager(Ref<IConfigReader> configs, Ref<ITimeService> time, Ref<Stocks> stocks)
      : configs_(std::move(configs)), clock_(std::move(time)), stocks_(std::move(stocks)) {}

  void Load(const std::vector<DataContest>& data_contests) override;
  void Save(std::vector<DataContest>& contests) const override;
  void Start() override;
  void Update() override;
  std::vector<Ref<IContest>> GetActiveContests() const override;
  bool HasActiveContest(EnumContestType type) const override;
  void Stop() override;
  Ref<IContest> GetContestWithId(uint32_t contest_id) const override;

  const std::vector<Ref<IContest>>& contests() const { return contests_; }
  bool is_started() const { return is_started_; }

 private:
  Ref<IConfigReader> configs_;
  std::vector<Ref<IContest>> contests_;
  Ref<ITimeService> clock_;
  Ref<Stocks> stocks_;
  bool is_started_ = false;
};

}  // namespace mochi
