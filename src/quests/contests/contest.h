// A timed event that starts by itself once its conditions hold, changes the game while it runs, and ends when its goal
// is reached or its time is over. `Contest` is what every kind shares; a kind fills in the rest.
#pragma once

#include "config/conf_ref.h"
#include "config/contests.h"
#include "data/saved/offer_rows.h"
#include "quests/contests/contest_modifiers.h"

namespace mochi {

class ICondition;
class IHomeScreenModifier;
class IM3Modifier;
class IPetModifier;
class ITimeService;
class Stocks;

class IContest : public Object {
 public:
  virtual EnumContestStatus status() const = 0;
  virtual EnumContestType type() const = 0;
  virtual Ref<ITimeService> clock() const = 0;
  virtual uint32_t start_time() const = 0;
  virtual uint32_t end_time() const = 0;
  virtual uint32_t duration() const = 0;
  virtual uint32_t id() const = 0;
  virtual DataContest Save() const = 0;
  virtual void Load(const DataContest& data, Ref<Stocks> stocks) = 0;
  virtual void Start() = 0;
  virtual void Update() = 0;
  virtual Ref<IHomeScreenModifier> CreateHomeScreenModifier() = 0;
  virtual Ref<IM3Modifier> CreateM3Modifier() = 0;
  virtual Ref<IPetModifier> CreatePetModifier() = 0;
  virtual void Stop() = 0;
};

namespace ContestFactory {

// Throws for a kind that the game does not know.
Ref<IContest> Create(const ConfRef<ConfContest>& conf, Ref<ITimeService> clock);

}  // namespace ContestFactory

class Contest : public IContest {
 public:
  // Only the factory makes contests: it gives each its conditions, which a constructor cannot, as each condition may
  // keep the contest.
  class Made {
    Made() = default;
    friend Ref<IContest> ContestFactory::Create(const ConfRef<ConfContest>& conf, Ref<ITimeService> clock);
  };

  Contest(Made, ConfRef<ConfContest> conf, Ref<ITimeService> time_service);

  EnumContestStatus status() const override { return status_; }
  EnumContestType type() const override { return conf->type; }
  Ref<ITimeService> clock() const override { return clock_; }
  uint32_t start_time() const override { return start_time_; }
  uint32_t end_time() const override { return end_time_; }
  uint32_t duration() const override { return duration_; }
  uint32_t id() const override { return id_; }
  uint32_t start_level() const { return start_level_; }
  bool is_repeated() const { return is_repeated_; }

  DataContest Save() const override;
  void Load(const DataContest& data, Ref<Stocks> stocks) override;
  void Start() override;
  void Update() override;
  void Stop() override { Deactivate(); }

  // A clock that stands before the start has not run out.
  bool IsTimeOver() const;

 protected:
  virtual bool CheckContestOver() const = 0;
  // After the modifiers are gone.
  virtual void OnDeactivate() = 0;
  virtual void SendWinAnalytic() = 0;
  virtual void SendLossAnalytic() = 0;
  // Clears the kind's progress before the contest waits again.
  virtual void RefreshContest() = 0;
  virtual void ShowRewardWindow(const std::vector<ConfCountable>& item_amounts) = 0;
  virtual void ShowTimeIsOverWindow() = 0;

  const ConfRef<ConfContest> conf;

 private:
  friend Ref<IContest> ContestFactory::Create(const ConfRef<ConfContest>& conf, Ref<ITimeService> clock);

  void CreateConditions();
  bool CheckConditions() const;
  void UpdateWaiting();
  void UpdateActive();
  void GiveReward();
  void SetStatusAfterFinishContest();
  void Activate();
  void Deactivate();

  std::vector<IModifierHandler> modifier_remove_handlers_;
  EnumContestStatus status_ = EnumContestStatus::WAITING;
  uint32_t id_ = 0;
  uint32_t start_level_ = 0;
  uint32_t duration_ = 0;
  uint32_t start_time_ = 0;
  uint32_t end_time_ = 0;
  Ref<ITimeService> clock_;
  std::vector<ConfCountable> rewards_;
  bool is_repeated_ = false;
  std::vector<Ref<ICondition>> conditions_;
  Ref<Stocks> stocks_;
};

}  // namespace mochi
