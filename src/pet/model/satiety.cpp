/*
 * Works out hunger from a stored timestamp instead of counting as time passes, so the count is
 * only as fresh as the last Update or Add.
 */
#include "pet/model/satiety.h"

namespace mochi {

Satiety::Satiety(Ref<ITimeService> clock, ConfRef<ProtoCatNeedsTable> proto, uint32_t satiety_last_step_timestamp,
                 uint32_t satiety_value)
    : clock_(std::move(clock)),
      proto_(std::move(proto)),
      last_step_(satiety_last_step_timestamp),
      value_(std::min(satiety_value, proto_->max_satiety)) {}

uint32_t Satiety::GetRemainingTime() const {
  return TimeLeft(last_step_, uint64_t{value_} * proto_->decrease_interval, clock_->stamp());
}

void Satiety::Update() {
  const uint32_t now = clock_->stamp();
  last_step_ = std::min(last_step_, now);  // The clock may have been set back.
  const uint32_t steps = (now - last_step_) / proto_->decrease_interval;
  if (steps == 0) return;
  // With an interval of 100, a gap of 250 seconds takes 2 steps, and the other 50 seconds are
  // dropped here.
  last_step_ = now;
  Subtract(steps);
}

void Satiety::Add(uint32_t satiety) {
  if (satiety == 0) return;
  // Steps already due must come off the old count, not off the new food.
  Update();
  value_ += std::min(satiety, proto_->max_satiety - value_);
  last_step_ = clock_->stamp();
  OnAdd.Fire();
}

void Satiety::Subtract(uint32_t satiety) {
  if (value_ == 0) return;
  value_ -= std::min(satiety, value_);
  OnSub.Fire();
}

}  // namespace mochi
