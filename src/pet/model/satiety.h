// How well fed a pet is: a count that food raises, and that time lowers by one in each interval.
#pragma once

#include "config/conf_ref.h"
#include "config/pets.h"
#include "core/time_service.h"

namespace mochi {

class Satiety : public Object {
 public:
  // Throws for a table whose interval is 0.
  Satiety(Ref<ITimeService> clock, ConfRef<ProtoCatNeedsTable> proto, uint32_t satiety_last_step_timestamp,
          uint32_t satiety_value);

  uint32_t satiety_value() const { return value_; }
  uint32_t satiety_last_step_timestamp() const { return last_step_; }
  bool IsHungry() const { return value_ == 0; }
  // Seconds until it is hungry.
  uint32_t GetRemainingTime() const;
  // As much as lasts until the daily quest ends.
  uint32_t GetMaxFoodSatiety() const;

  // Takes the steps that are due. What is left of an interval is then forgiven.
  void Update();
  void Add(uint32_t satiety);
  void ResetSatiety() { Subtract(value_); }

  Event<> OnAdd;
  Event<> OnSub;

 private:
  void Subtract(uint32_t satiety);

  Ref<ITimeService> clock_;
  ConfRef<ProtoCatNeedsTable> proto_;
  uint32_t last_step_;
  uint32_t value_;
};

}  // namespace mochi
