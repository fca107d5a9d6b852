#include "m3/flow/lives/lives.h"

#include "app/save/player.h"
#include "app/stocks/stocks.h"
#include "core/time_service.h"

namespace mochi {

void Lives::Start(ConfRef<ConfLives> conf, uint32_t lives_proto_id) {
  conf_ = std::move(conf);
  lives_proto_id_ = lives_proto_id;
  seen_ = storage_->GetLastSessionStamp();
  modifiable_max_lives = New<ModifiableValue<uint32_t>>(conf_->max);
  stocks_->OnChange.Subscribe(this, &Lives::OnStockChange);
  Update();
}

void Lives::Stop() { stocks_->OnChange.Unsubscribe(this, &Lives::OnStockChange); }

// Catching up drops the part of an interval that has passed.
void Lives::Update() {
  if (!conf_) return;
  KeepUnlimitedPlayToWhatIsLeft();
  const uint32_t now = clock_->stamp(), last = storage_->GetLastLifeRegenTime();
  if (last == 0) return RegenerateLives(GetMaxLives());
  // A clock that was set back earns nothing.
  if (now < last) return storage_->SetLastLifeRegenTime(now);
  if (!IsNotMax()) return;
  // Counted at once, as a config's maximum and a stamp far in the past would otherwise cost a change for each life.
  const uint32_t missing = GetMaxLives() - GetAmount();
  const uint32_t regen = conf_->regen_time;
  const uint32_t grown = regen == 0 ? missing : std::min((now - last) / regen, missing);
  if (grown > 0) RegenerateLives(grown);
}

uint32_t Lives::GetAmount() const { return stocks_->GetAmount(lives_proto_id_); }

uint32_t Lives::SecondsUntilNextLife() const {
  return IsNotMax() ? TimeLeft(storage_->GetLastLifeRegenTime(), conf_->regen_time, clock_->stamp()) : 0;
}

// Until Update moves the end, a clock set back shows the time that was left at the latest moment known, and no more.
bool Lives::IsInfiniteLifeActive() const {
  return std::max(seen_, clock_->stamp()) <= storage_->GetInfiniteLifeUntil();
}

uint32_t Lives::GetInfiniteLifeDuration() const {
  const uint32_t until = storage_->GetInfiniteLifeUntil();
  return TimeLeft(seen_, until - std::min(until, seen_), clock_->stamp());
}

// The save holds only the end of unlimited play, which a clock set back would put further away than what was bought.
// So the end moves back with the clock, by as much as it went back from the latest moment known (this run's, or the
// last save's): the player keeps the time that was left then, and gets no more.
void Lives::KeepUnlimitedPlayToWhatIsLeft() {
  const uint32_t now = clock_->stamp();
  if (now < seen_) {
    const uint32_t until = storage_->GetInfiniteLifeUntil();
    if (until >= now) storage_->SetInfiniteLifeUntil(until >= seen_ ? now + GetInfiniteLifeDuration() : 0);
  }
  seen_ = now;
}

void Lives::PayForStartM3() {
  if (IsInfiniteLifeActive()) return;
  Error::Verify(GetAmount() > 0, "Unable pay for m3 start because there is no one life accepted for player");
  if (GetAmount() == GetMaxLives()) storage_->SetLastLifeRegenTime(clock_->stamp());
  Add(-1);
}

void Lives::OnVictoryM3() {
  if (!IsInfiniteLifeActive()) RestoreLives(1);
}

void Lives::RestoreToMax() {
  if (IsNotMax()) Add(GetMaxLives() - GetAmount());
}

void Lives::RestoreLives(uint32_t count) {
  if (int64_t{GetAmount()} + count <= GetMaxLives()) Add(count);
}

void Lives::RemoveLivesOverflow() {
  if (GetAmount() > GetMaxLives()) Add(int64_t{GetMaxLives()} - GetAmount());
}

void Lives::Add(int64_t count) { stocks_->Add(lives_proto_id_, count); }

void Lives::RegenerateLives(uint32_t count) {
  Add(count);
  storage_->SetLastLifeRegenTime(clock_->stamp());
}

// Items of infinite life are used up as they arrive.
void Lives::OnStockChange(Stock& stock) {
  const auto item = stock.proto.As<ProtoInfiniteLife>();
  const uint32_t count = stock.GetAmount();
  if (!item || count == 0) return;
  KeepUnlimitedPlayToWhatIsLeft();
  const uint32_t from = std::max(storage_->GetInfiniteLifeUntil(), clock_->stamp());
  storage_->SetInfiniteLifeUntil(ToInt<uint32_t>(from + static_cast<double>(item->duration) * count));
  stock.Add(-int64_t{count});
  if (IsNotMax()) RegenerateLives(GetMaxLives() - GetAmount());
}

}  // namespace mochi
